#pragma once
// The sun's shadows: before the cameras draw, the lit meshes inside the sun's view are drawn from the sun into
// a depth map over the square of sea the main camera looks at; the lit and water programs then darken what
// that map says the sun cannot see. Quality picks the map's size, whether it is drawn at all and how many
// frames one map serves.

#include "engine/render/DrawList.h"
#include "engine/render/RenderQuality.h"

#include <cstdint>
#include <functional>
#include <vector>

namespace sf
{

struct GlApi;

class GlShadowPass
{
public:
    // Throws std::runtime_error with the compiler's log or what the driver refuses.
    GlShadowPass(const GlApi& gl, bool gles);
    ~GlShadowPass();
    GlShadowPass(const GlShadowPass&) = delete;
    GlShadowPass& operator=(const GlShadowPass&) = delete;

    void SetQuality(eRenderQuality quality);
    eRenderQuality quality() const { return _quality; }

    // The box round an item's mesh in its own space.
    struct MeshBox
    {
        glm::vec3 low{0.0f};
        glm::vec3 high{0.0f};
    };

    // Draws the map for `camera` in frame `frame` (may leave the framebuffer and viewport for the caller to
    // set again). `boxOf` gives an item's mesh bounds; `drawMesh` binds and draws one item's mesh. With no
    // caster in the sun's view nothing is drawn and the programs skip the map; a quality that lets one map
    // serve several frames keeps the last while the sun's view of the sea has not moved.
    void Render(const DrawList& list, const CameraView& camera, std::int64_t frame,
                const std::function<MeshBox(const DrawItem&)>& boxOf,
                const std::function<void(const DrawItem&)>& drawMesh);
    // Meshes drawn into the map by the last Render; 0 when it kept the map it had.
    int lastCasterCount() const { return _lastCasterCount; }

    // Until the next Render, the programs receive no shadows (a preview drawn into a texture).
    void Skip() { _strength = 0.0f; }

    // For the programs that receive shadows: binds the map to `unit` and gives what to set.
    void BindMap(int unit) const;
    const glm::mat4& lightViewProjection() const { return _lightViewProjection; }
    // 0 when shadows are off: the programs then skip the map.
    float strength() const { return _strength; }

private:
    void Allocate(int size);
    void Release();

    const GlApi* _gl;
    eRenderQuality _quality = eRenderQuality::High;
    unsigned int _program = 0;
    int _model = -1;
    int _viewProjection = -1;
    unsigned int _framebuffer = 0;
    unsigned int _depthTexture = 0;
    int _size = 0;
    glm::mat4 _lightViewProjection{1.0f};
    float _strength = 0.0f;
    int _lastCasterCount = 0;
    // What the map holds: the frame it was drawn in, for which sun and look point, and how many maps the
    // frame before this one drew (a frame with several lists leaves the map holding only the last).
    std::int64_t _drawnFrame = -1;
    std::int64_t _frame = -1;
    int _rendersThisFrame = 0;
    int _rendersLastFrame = 0;
    glm::vec3 _drawnSun{0.0f};
    glm::vec2 _drawnLook{0.0f};
    float _drawnStrength = 0.0f;
    // Kept between frames so finding the casters allocates nothing.
    std::vector<const DrawItem*> _casters;
};

} // namespace sf
