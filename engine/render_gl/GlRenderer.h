#pragma once
// The windowed renderer: draws the world's cameras with OpenGL 3.3 core (or GLES 3) into an offscreen
// target at Display's resolution, writes the screenshots asked for, then scales the picture into the window
// keeping its shape (bars where the window's shape differs).

#include "engine/render/DrawList.h"
#include "engine/render/IRenderer.h"

#include <glm/vec2.hpp>

#include <memory>
#include <unordered_map>

namespace sf
{

class SdlWindow;
struct GlApi;
struct GlColorProgram;
class GlEffectsPass;
class GlUIPass;
struct Mesh;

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

    // Meshes uploaded and still in use somewhere; a mesh freed by the game leaves the cache next frame.
    std::size_t cachedMeshCount() const { return _meshes.size(); }
    // Particle and trail draw calls of the last camera drawn.
    int lastEffectDrawCalls() const;
    // The UI's draw calls in the last frame.
    std::size_t lastUIDrawCallCount() const { return _lastUIDrawCalls; }

private:
    struct GpuMesh
    {
        std::weak_ptr<const Mesh> source;
        unsigned int vertexArray = 0;
        unsigned int vertexBuffer = 0;
        unsigned int indexBuffer = 0;
        int indexCount = 0;
    };

    void EnsureTarget(glm::ivec2 size);
    void ReleaseTarget();
    const GpuMesh& Upload(const std::shared_ptr<const Mesh>& mesh);
    void Release(GpuMesh& mesh);
    void DropUnusedMeshes();
    void DrawCamera(const CameraView& camera);
    void WriteScreenshots();
    void PresentToWindow();

    SdlWindow* _window;
    std::unique_ptr<GlApi> _gl;
    std::unique_ptr<GlColorProgram> _lit;
    std::unique_ptr<GlColorProgram> _unlit;
    std::unique_ptr<GlEffectsPass> _effects;
    std::unique_ptr<GlUIPass> _uiPass;
    std::size_t _lastUIDrawCalls = 0;
    // Meshes and effects drawn so far this frame, over every camera.
    std::size_t _frameDrawCalls = 0;
    unsigned int _framebuffer = 0;
    unsigned int _colorBuffer = 0;
    unsigned int _depthBuffer = 0;
    glm::ivec2 _targetSize{0, 0};
    std::unordered_map<const Mesh*, GpuMesh> _meshes;
    DrawList _drawList;
};

} // namespace sf
