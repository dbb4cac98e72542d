#pragma once
// The sun's shadows: before the cameras draw, every lit mesh is drawn from the sun into a depth map over the
// square of sea the main camera looks at; the lit and water programs then darken what that map says the sun
// cannot see. Quality picks the map's size and whether it is drawn at all.

#include "engine/render/DrawList.h"
#include "engine/render/RenderQuality.h"

#include <functional>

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

    // Draws the map for `camera` (leaves the framebuffer and viewport for the caller to set again).
    // `drawMesh` binds and draws one item's mesh.
    void Render(const DrawList& list, const CameraView& camera, const std::function<void(const DrawItem&)>& drawMesh);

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
};

} // namespace sf
