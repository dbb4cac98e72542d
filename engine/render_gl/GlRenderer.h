#pragma once
// The windowed renderer: draws the world's cameras with OpenGL 3.3 core (or GLES 3) into an offscreen
// target at Display's resolution (or a smaller one the quality asks for, scaled up under the full-size UI),
// writes the screenshots asked for, then scales the picture into the window keeping its shape (bars where
// the window's shape differs). Cameras with a target texture draw first, into GPU textures of their own that
// the UI then shows.

#include "engine/platform/Image.h"
#include "engine/render/DrawList.h"
#include "engine/render/IRenderer.h"

#include <glm/vec2.hpp>

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

namespace sf
{

class SdlWindow;
struct GlApi;
struct GlColorProgram;
class GlEffectsPass;
class GlUIPass;
class GlWaterPass;
class GlShadowPass;
struct Mesh;
class RenderTexture;

class GlRenderer final : public IRenderer
{
public:
    // The window's GL context must be current and outlive the renderer. Throws std::runtime_error saying
    // what the driver lacks.
    explicit GlRenderer(SdlWindow& window);
    ~GlRenderer() override;
    GlRenderer(const GlRenderer&) = delete;
    GlRenderer& operator=(const GlRenderer&) = delete;

    void Render(const World& world) override;
    void SetQuality(eRenderQuality quality) override;
    eRenderQuality quality() const override;
    std::string deviceName() const override;

    // Meshes uploaded and still in use somewhere; a mesh freed by the game leaves the cache next frame.
    std::size_t cachedMeshCount() const { return _meshes.size(); }
    // Particle and trail draw calls of the last camera drawn.
    int lastEffectDrawCalls() const;
    // Meshes drawn into the sun's map in the last frame: 0 when none cast into its view, or the map of the
    // frame before served again.
    int lastShadowCasterCount() const;
    // The UI's draw calls in the last frame.
    std::size_t lastUIDrawCallCount() const { return _lastUIDrawCalls; }
    // The size the screen's cameras drew the world at in the last frame.
    glm::ivec2 lastWorldSize() const { return _world.framebuffer != 0 ? _world.size : _screen.size; }
    // Render textures with GPU storage; one whose last holder let go leaves next frame.
    std::size_t renderTargetCount() const { return _renderTargets.size(); }
    // What the last frame drew into `texture`, rows top to bottom; empty when nothing drew into it yet.
    Image ReadRenderTexture(const RenderTexture& texture) const;

private:
    struct GpuMesh
    {
        std::weak_ptr<const Mesh> source;
        unsigned int vertexArray = 0;
        unsigned int vertexBuffer = 0;
        unsigned int indexBuffer = 0;
        int indexCount = 0;
        // The box round the mesh's vertices, in its own space.
        glm::vec3 low{0.0f};
        glm::vec3 high{0.0f};
    };

    struct GpuRenderTarget
    {
        std::weak_ptr<RenderTexture> source;
        glm::ivec2 size{0, 0};
        unsigned int framebuffer = 0;
        unsigned int colorTexture = 0;
        unsigned int depthBuffer = 0;
        std::int64_t clearedFrame = -1;
    };

    // A colour and depth picture the GPU draws into.
    struct OffscreenTarget
    {
        unsigned int framebuffer = 0;
        unsigned int colorBuffer = 0;
        unsigned int depthBuffer = 0;
        glm::ivec2 size{0, 0};
    };

    void EnsureTarget(OffscreenTarget& target, glm::ivec2 size);
    void ReleaseTarget(OffscreenTarget& target);
    const GpuMesh& Upload(const std::shared_ptr<const Mesh>& mesh);
    void Release(GpuMesh& mesh);
    void DropUnusedMeshes();
    GpuRenderTarget& RenderTarget(const std::shared_ptr<RenderTexture>& texture);
    void Release(GpuRenderTarget& target);
    void DropUnusedRenderTargets();
    // The texture's GPU copy once drawn into; null before its first drawing or once its source is gone.
    const GpuRenderTarget* DrawnTarget(const RenderTexture& texture) const;
    // The GPU texture the UI shows for `texture`; 0 before anything drew into it.
    unsigned int RenderTargetTexture(const RenderTexture& texture) const;
    // Draws the cameras of `list` that draw into textures (`offscreen`) or those that draw to the screen.
    void DrawCameras(const DrawList& list, bool offscreen, const OffscreenTarget& screen);
    void DrawCamera(const DrawList& list, const CameraView& camera);
    // Where on the sea the shadows of `list`'s lit meshes may fall, for the sea to ask the map only there.
    void FindShadowFootprints(const DrawList& list);
    void WriteScreenshots();
    void PresentToWindow();

    SdlWindow* _window;
    std::unique_ptr<GlApi> _gl;
    std::unique_ptr<GlColorProgram> _lit;
    std::unique_ptr<GlColorProgram> _unlit;
    std::unique_ptr<GlEffectsPass> _effects;
    std::unique_ptr<GlUIPass> _uiPass;
    std::unique_ptr<GlWaterPass> _water;
    std::unique_ptr<GlShadowPass> _shadows;
    std::size_t _lastUIDrawCalls = 0;
    // Meshes and effects drawn so far this frame, over every camera.
    std::size_t _frameDrawCalls = 0;
    // The frame at Display's size, and the world's smaller picture when the quality scales it down.
    OffscreenTarget _screen;
    OffscreenTarget _world;
    std::unordered_map<const Mesh*, GpuMesh> _meshes;
    std::unordered_map<const RenderTexture*, GpuRenderTarget> _renderTargets;
    DrawList _drawList;
    std::vector<glm::vec3> _shadowFootprints;
};

} // namespace sf
