#pragma once
// A point of view the renderer draws the world from, looking along its transform's forward (+z) with +y up.
// Cameras draw in order of depth, lowest first, each over the picture of the ones before. A camera with a
// target texture draws into that texture instead of the screen, at the texture's shape.

#include "engine/core/Component.h"

#include <glm/glm.hpp>

#include <memory>

namespace sf
{

class RenderTexture;

class Camera final : public Component
{
public:
    static void RegisterType(TypeBuilder<Camera>& type);

    // Vertical, in degrees.
    float fieldOfView() const { return _fieldOfView; }
    float nearClip() const { return _nearClip; }
    float farClip() const { return _farClip; }
    // Alpha 0 keeps the picture of the cameras drawn before (an overlay); otherwise the colour replaces it.
    const glm::vec4& clearColor() const { return _clearColor; }
    int depth() const { return _depth; }

    // Throw std::invalid_argument for values that make no projection.
    void SetFieldOfView(float degrees);
    void SetClipPlanes(float nearClip, float farClip);
    void SetClearColor(const glm::vec4& color) { _clearColor = color; }
    void SetDepth(int depth) { _depth = depth; }

    // Null: the screen.
    const std::shared_ptr<RenderTexture>& targetTexture() const { return _targetTexture; }
    void SetTargetTexture(std::shared_ptr<RenderTexture> texture) { _targetTexture = std::move(texture); }
    // The shape the camera draws at: its texture's, else `screenAspect`.
    float AspectFor(float screenAspect) const;

    // Whether the clip planes make a projection (content may author a far plane nearer than the near one).
    bool HasValidClipPlanes() const { return _nearClip > 0.0f && _farClip > _nearClip; }
    // World to view space; view space keeps +z forward and +y up.
    glm::mat4 ViewMatrix() const;
    // View space to clip space for `aspect` = width / height, depth -1 at the near plane, +1 at the far.
    glm::mat4 ProjectionMatrix(float aspect) const;

protected:
    void Awake() override;

private:
    float _fieldOfView = 60.0f;
    float _nearClip = 0.1f;
    float _farClip = 1000.0f;
    glm::vec4 _clearColor{0.19f, 0.30f, 0.47f, 1.0f};
    int _depth = 0;
    std::shared_ptr<RenderTexture> _targetTexture;
};

} // namespace sf
