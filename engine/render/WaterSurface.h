#pragma once
// The sea: an endless animated surface at its object's height, coloured deep far from land and shallow near
// it, with foam where it meets an island or a hull and haze toward the horizon. The waves are looks only:
// ships and shots still meet a flat sea at the same height.

#include "engine/core/Component.h"

#include <glm/glm.hpp>

namespace sf
{

struct DrawList;
class LoadContext;
class World;

class WaterSurface final : public Component
{
public:
    static void RegisterType(TypeBuilder<WaterSurface>& type);

    // The enabled sea of `world`, for things that float on it; null where there is none (the simulator).
    static const WaterSurface* Of(const World& world);

    const glm::vec3& deepColor() const { return _deepColor; }
    const glm::vec3& shallowColor() const { return _shallowColor; }
    const glm::vec3& foamColor() const { return _foamColor; }
    const glm::vec3& hazeColor() const { return _hazeColor; }
    float waveHeight() const { return _waveHeight; }
    float waveLength() const { return _waveLength; }
    float waveSpeed() const { return _waveSpeed; }
    float hazeStart() const { return _hazeStart; }
    float hazeEnd() const { return _hazeEnd; }
    float glint() const { return _glint; }

    // The height of the waves at a world point and time: what the renderer draws, for floating things.
    float HeightAt(glm::vec2 point, float time) const;

    // Puts this sea into the frame's list; the first active one wins.
    void Gather(DrawList& out, float time) const;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    static void CheckHazeOnceRead(WaterSurface& sea, LoadContext& ctx);

    glm::vec3 _deepColor{0.07f, 0.27f, 0.45f};
    glm::vec3 _shallowColor{0.22f, 0.62f, 0.66f};
    glm::vec3 _foamColor{0.92f, 0.96f, 0.98f};
    glm::vec3 _hazeColor{0.62f, 0.78f, 0.9f};
    float _waveHeight = 0.25f;
    float _waveLength = 14.0f;
    float _waveSpeed = 1.6f;
    float _hazeStart = 90.0f;
    float _hazeEnd = 260.0f;
    float _glint = 0.6f;
};

// Where the sea meets something: the water inside `shallowWidth` metres of its edge reads shallow, and foam
// rings it out to `foamWidth`. The edge is an ellipse of `radius` in the object's x and z, turned and scaled
// with it: an island's shore or a hull's waterline.
class WaterContact final : public Component
{
public:
    static void RegisterType(TypeBuilder<WaterContact>& type);

    const glm::vec2& radius() const { return _radius; }
    float shallowWidth() const { return _shallowWidth; }
    float foamWidth() const { return _foamWidth; }

    void Gather(DrawList& out) const;

private:
    glm::vec2 _radius{1.0f, 1.0f};
    float _shallowWidth = 0.0f;
    float _foamWidth = 1.0f;
};

} // namespace sf
