/*
 * Renders a world into an offscreen picture of the display's resolution, then scales that onto the
 * window. Render gathers a draw list and runs the cameras that draw into textures, then the
 * screen's cameras, then the UI; DrawCameras prepares target and shadows for each camera, and
 * DrawCamera draws meshes, sea and effects. Meshes and render textures get GPU copies on first
 * use, kept in maps by address with a weak link to the source, and dropped at the end of a frame
 * once the source is gone. All steps share one GL state, so their order matters.
 */
#include "engine/render_gl/GlRenderer.h"

#include "engine/core/DebugEx.h"
#include "engine/platform/Display.h"
#include "engine/platform/Image.h"
#include "engine/platform/SdlWindow.h"
#include "engine/render/Mesh.h"
#include "engine/render/RenderGather.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/ViewCulling.h"
#include "engine/render_gl/GlApi.h"
#include "engine/render_gl/GlEffectsPass.h"
#include "engine/render_gl/GlShaders.h"
#include "engine/render_gl/GlShadowPass.h"
#include "engine/render_gl/GlUIPass.h"
#include "engine/render_gl/GlWaterPass.h"

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

namespace sf
{
namespace
{

// Interleaved layout of the mesh vertex buffer; Upload fills it and describes it to GL by these
// offsets, so a new field needs an attribute pointer there too.
struct PackedVertex
{
    glm::vec3 position;
    glm::vec3 normal;
    glm::vec4 color;
};

// Plain function that GlApi::Load can call with an untyped argument; the pointer must really be an
// SdlWindow.
void* LoadFromWindow(const char* name, void* window)
{
    return static_cast<SdlWindow*>(window)->GetGlProcAddress(name);
}

// The largest rectangle of `source`'s shape that fits `window`, centred: x, y, width, height.
glm::ivec4 FitKeepingShape(glm::ivec2 source, glm::ivec2 window)
{
    // The tighter axis decides. A 1920 x 1080 picture in a 1280 x 1024 window gets min(0.667,
    // 0.948), so 1280 x 720, placed 152 pixels from the bottom.
    const double scale = std::min(static_cast<double>(window.x) / source.x, static_cast<double>(window.y) / source.y);
    const int width = std::max(1, static_cast<int>(source.x * scale + 0.5));
    const int height = std::max(1, static_cast<int>(source.y * scale + 0.5));
    return {(window.x - width) / 2, (window.y - height) / 2, width, height};
}

// `size` times `scale`, at least one pixel a side.
glm::ivec2 ScaledSize(glm::ivec2 size, float scale)
{
    // Returning the very same size lets Render see by comparison that no separate world target is
    // needed. At 0.75, 1280 x 720 becomes 960 x 540.
    if (scale >= 1.0f)
        return size;
    return glm::max(glm::ivec2(1), glm::ivec2(glm::round(glm::vec2(size) * scale)));
}

// Releases and forgets each GPU copy whose source the game has let go.
template <typename Map, typename ReleaseFn> void DropExpired(Map& copies, ReleaseFn release)
{
    for (auto it = copies.begin(); it != copies.end();)
    {
        if (it->second.source.expired())
        {
            // Release first: the entry holds the GL names, and after the erase nothing could
            // delete them. The erase also yields the next iterator, which is why only the other
            // branch advances.
            release(it->second);
            it = copies.erase(it);
        }
        else
        {
            ++it;
        }
    }
}

} // namespace

GlRenderer::GlRenderer(SdlWindow& window) : _window(&window), _gl(std::make_unique<GlApi>())
{
    if (!window.hasGlContext())
        throw std::runtime_error("the GL renderer needs a window with an OpenGL context");
    _gl->Load(&LoadFromWindow, &window);
    _lit = std::make_unique<GlColorProgram>(
        BuildColorProgram(*_gl, true, window.glesContext(), ProfileOf(eRenderQuality::High).shadowTaps));
    // The destructor does not run when a constructor throws, and freeing a GlColorProgram's memory
    // does not delete its GL program, so both catch blocks delete by hand what was built so far.
    try
    {
        _unlit = std::make_unique<GlColorProgram>(BuildColorProgram(*_gl, false, window.glesContext(), 0));
        // The UI pass looks up a render texture's GL name through this renderer, so it must not
        // outlive it.
        _uiPass = std::make_unique<GlUIPass>(
            *_gl, window.glesContext(), [this](const RenderTexture& texture) { return RenderTargetTexture(texture); });
    }
    catch (...)
    {
        _gl->DeleteProgram(_lit->id);
        if (_unlit)
            _gl->DeleteProgram(_unlit->id);
        throw;
    }
    try
    {
        _effects = std::make_unique<GlEffectsPass>(*_gl, window.glesContext());
        _water = std::make_unique<GlWaterPass>(*_gl, window.glesContext());
        _shadows = std::make_unique<GlShadowPass>(*_gl, window.glesContext());
    }
    catch (...)
    {
        _gl->DeleteProgram(_lit->id);
        _gl->DeleteProgram(_unlit->id);
        throw;
    }
}

// Passes are reset explicitly while _gl is still there, because a pass such as the effects one
// deletes its GL objects through it.
GlRenderer::~GlRenderer()
{
    _uiPass.reset();
    for (auto& [key, mesh] : _meshes)
        Release(mesh);
    for (auto& [key, target] : _renderTargets)
        Release(target);
    ReleaseTarget(_screen);
    ReleaseTarget(_world);
    _effects.reset();
    _water.reset();
    _shadows.reset();
    _gl->DeleteProgram(_lit->id);
    _gl->DeleteProgram(_unlit->id);
}

void GlRenderer::EnsureTarget(OffscreenTarget& target, glm::ivec2 size)
{
    // Keeps the buffers while the size holds, so calling this each frame costs nothing until the
    // resolution or quality changes.
    if (size == target.size && target.framebuffer != 0)
        return;
    ReleaseTarget(target);
    GlApi& gl = *_gl;
    gl.GenFramebuffers(1, &target.framebuffer);
    gl.BindFramebuffer(GL_FRAMEBUFFER, target.framebuffer);
    // Renderbuffers suffice, as these pictures are only blitted and read back, not sampled as
    // textures.
    gl.GenRenderbuffers(1, &target.colorBuffer);
    gl.BindRenderbuffer(GL_RENDERBUFFER, target.colorBuffer);
    gl.RenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, size.x, size.y);
    gl.FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, target.colorBuffer);
    gl.GenRenderbuffers(1, &target.depthBuffer);
    gl.BindRenderbuffer(GL_RENDERBUFFER, target.depthBuffer);
    gl.RenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, size.x, size.y);
    gl.FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, target.depthBuffer);
    const GLenum status = gl.CheckFramebufferStatus(GL_FRAMEBUFFER);
    if (status != GL_FRAMEBUFFER_COMPLETE)
    {
        ReleaseTarget(target);
        throw std::runtime_error("the driver refuses a " + std::to_string(size.x) + " x " + std::to_string(size.y) +
                                 " render target (status " + std::to_string(status) + ")");
    }
    // Set only once the framebuffer is complete; a refused target has been released and stays
    // empty, so the next call tries again.
    target.size = size;
}

// Accepts a target that was never made or only partly made, skipping names that are 0. Afterwards
// framebuffer 0 marks it as absent, which Render tests to choose where the world goes.
void GlRenderer::ReleaseTarget(OffscreenTarget& target)
{
    if (target.framebuffer != 0)
        _gl->DeleteFramebuffers(1, &target.framebuffer);
    if (target.colorBuffer != 0)
        _gl->DeleteRenderbuffers(1, &target.colorBuffer);
    if (target.depthBuffer != 0)
        _gl->DeleteRenderbuffers(1, &target.depthBuffer);
    target = OffscreenTarget{};
}

// Gives the GPU copy of a mesh, making it on first use. Only the address and the source's life are
// checked, so a mesh whose contents change after its upload keeps its old copy.
const GlRenderer::GpuMesh& GlRenderer::Upload(const std::shared_ptr<const Mesh>& mesh)
{
    auto it = _meshes.find(mesh.get());
    if (it != _meshes.end())
    {
        // The same address may now hold a different mesh: trust the entry only while its mesh lives.
        if (!it->second.source.expired())
            return it->second;
        Release(it->second);
        _meshes.erase(it);
    }
    std::vector<PackedVertex> vertices(mesh->vertexCount());
    // Positions, normals and colours are read by the same index, so all three must hold
    // vertexCount() entries.
    for (std::size_t i = 0; i < vertices.size(); ++i)
        vertices[i] = {mesh->positions[i], mesh->normals[i], mesh->colors[i]};

    GlApi& gl = *_gl;
    GpuMesh gpu;
    gpu.source = mesh;
    gpu.indexCount = static_cast<int>(mesh->indices.size());
    if (!mesh->positions.empty())
    {
        // The box starts at a real vertex, not at zero: a mesh spanning x from 5 to 7 would
        // otherwise get a box from 0 to 7 and be culled too late.
        gpu.low = gpu.high = mesh->positions[0];
        for (const glm::vec3& p : mesh->positions)
        {
            gpu.low = glm::min(gpu.low, p);
            gpu.high = glm::max(gpu.high, p);
        }
    }
    gl.GenVertexArrays(1, &gpu.vertexArray);
    gl.BindVertexArray(gpu.vertexArray);
    gl.GenBuffers(1, &gpu.vertexBuffer);
    gl.BindBuffer(GL_ARRAY_BUFFER, gpu.vertexBuffer);
    gl.BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(PackedVertex)), vertices.data(),
                  GL_STATIC_DRAW);
    gl.GenBuffers(1, &gpu.indexBuffer);
    // The vertex array remembers this binding, so it must be bound already, and drawing later
    // needs only the vertex array.
    gl.BindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu.indexBuffer);
    gl.BufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh->indices.size() * sizeof(std::uint32_t)),
                  mesh->indices.data(), GL_STATIC_DRAW);
    const auto stride = static_cast<GLsizei>(sizeof(PackedVertex));
    gl.EnableVertexAttribArray(kPositionAttribute);
    gl.VertexAttribPointer(kPositionAttribute, 3, GL_FLOAT, GL_FALSE, stride,
                           reinterpret_cast<const void*>(offsetof(PackedVertex, position)));
    gl.EnableVertexAttribArray(kNormalAttribute);
    gl.VertexAttribPointer(kNormalAttribute, 3, GL_FLOAT, GL_FALSE, stride,
                           reinterpret_cast<const void*>(offsetof(PackedVertex, normal)));
    gl.EnableVertexAttribArray(kColorAttribute);
    gl.VertexAttribPointer(kColorAttribute, 4, GL_FLOAT, GL_FALSE, stride,
                           reinterpret_cast<const void*>(offsetof(PackedVertex, color)));
    // Unbound so that a later index buffer binding cannot change this mesh's vertex array.
    gl.BindVertexArray(0);
    return _meshes.emplace(mesh.get(), gpu).first->second;
}

void GlRenderer::Release(GpuMesh& mesh)
{
    _gl->DeleteVertexArrays(1, &mesh.vertexArray);
    _gl->DeleteBuffers(1, &mesh.vertexBuffer);
    _gl->DeleteBuffers(1, &mesh.indexBuffer);
    mesh = GpuMesh{};
}

void GlRenderer::DropUnusedMeshes()
{
    DropExpired(_meshes, [this](GpuMesh& mesh) { Release(mesh); });
}

void GlRenderer::Render(const World& world)
{
    const glm::ivec2 size = Display::Get().resolution();
    // The aspect ratio comes from the display resolution, not the window; PresentToWindow adds
    // bars where the two shapes differ.
    GatherDrawList(world, static_cast<float>(size.x) / static_cast<float>(size.y), _drawList);
    EnsureTarget(_screen, size);
    const glm::ivec2 worldSize = ScaledSize(size, ProfileOf(quality()).worldScale);
    if (worldSize != size)
        EnsureTarget(_world, worldSize);
    else
        ReleaseTarget(_world);
    // At full scale _world was just released, so its framebuffer is 0 and the cameras draw
    // straight into _screen.
    const OffscreenTarget& worldTarget = _world.framebuffer != 0 ? _world : _screen;

    GlApi& gl = *_gl;
    // Set anew each frame, since PresentToWindow turns the depth test off at the end of the one
    // before.
    gl.Enable(GL_DEPTH_TEST);
    gl.DepthFunc(GL_LESS);
    gl.Enable(GL_CULL_FACE);
    gl.CullFace(GL_BACK);
    _frameDrawCalls = 0;
    // Textures first, so that this frame's UI shows this frame's pictures.
    DrawCameras(_drawList, true, worldTarget);
    for (const DrawList& scope : _drawList.scopes)
        DrawCameras(scope, true, worldTarget);

    const auto clear = [&gl](const OffscreenTarget& target)
    {
        gl.BindFramebuffer(GL_FRAMEBUFFER, target.framebuffer);
        gl.Viewport(0, 0, target.size.x, target.size.y);
        // A clear obeys the depth mask, so depth writes must be on or the old depth would stay.
        gl.DepthMask(GL_TRUE);
        // A frame with no camera shows black, never the last frame's picture.
        gl.ClearColor(0.0f, 0.0f, 0.0f, 1.0f);
        gl.Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    };
    clear(_screen);
    if (&worldTarget != &_screen)
        clear(worldTarget);
    DrawCameras(_drawList, false, worldTarget);
    for (const DrawList& scope : _drawList.scopes)
        DrawCameras(scope, false, worldTarget);
    gl.BindVertexArray(0);
    gl.UseProgram(0);
    if (&worldTarget != &_screen)
    {
        // Enlarges the world before the UI is drawn, so the UI keeps full resolution. Linear
        // filtering is allowed here because only colour is copied.
        gl.BindFramebuffer(GL_READ_FRAMEBUFFER, worldTarget.framebuffer);
        gl.BindFramebuffer(GL_DRAW_FRAMEBUFFER, _screen.framebuffer);
        gl.BlitFramebuffer(0, 0, worldSize.x, worldSize.y, 0, 0, size.x, size.y, GL_COLOR_BUFFER_BIT, GL_LINEAR);
    }
    gl.BindFramebuffer(GL_FRAMEBUFFER, _screen.framebuffer);
    gl.Viewport(0, 0, size.x, size.y);
    _lastUIDrawCalls = _uiPass->Draw(world, size.x, size.y);

    // Both of these read _screen, so they come after the UI. The GPU copies are dropped last, when
    // nothing in this frame will look them up again.
    WriteScreenshots();
    PresentToWindow();
    DropUnusedMeshes();
    DropUnusedRenderTargets();
    std::size_t cameras = _drawList.cameras.size();
    std::size_t items = _drawList.items.size();
    for (const DrawList& scope : _drawList.scopes)
    {
        cameras += scope.cameras.size();
        items += scope.items.size();
    }
    CountFrame(cameras, items, _frameDrawCalls + _lastUIDrawCalls);
}

// Draws those cameras of one list that go to textures, or those that go to the screen, depending
// on `offscreen`; Render calls it once for each kind. `shadowed` lasts for one call, so each list
// gets its own shadow map.
void GlRenderer::DrawCameras(const DrawList& list, bool offscreen, const OffscreenTarget& screen)
{
    GlApi& gl = *_gl;
    bool shadowed = false;
    for (const CameraView& camera : list.cameras)
    {
        if ((camera.target != nullptr) != offscreen)
            continue;
        // One shadow map for the screen's cameras of a list, from the first that draws. Pictures drawn into
        // textures are small previews: another map for each of them would cost more than it shows.
        if (offscreen)
        {
            // Footprints left by an earlier list must not shade the sea in this picture. The map
            // is still bound, because the lit program's sampler points at its unit even when
            // shadows are skipped.
            _shadowFootprints.clear();
            _shadows->Skip();
            _shadows->BindMap(kShadowMapUnit);
        }
        else if (!shadowed)
        {
            // The first callback gives an item's box in mesh space, the second draws it with
            // whatever program the shadow pass has set. Both go through Upload, so a mesh first
            // seen here is uploaded here.
            _shadows->Render(
                list, camera, frameCount(),
                [&](const DrawItem& item)
                {
                    const GpuMesh& mesh = Upload(item.mesh);
                    return GlShadowPass::MeshBox{mesh.low, mesh.high};
                },
                [&](const DrawItem& item)
                {
                    const GpuMesh& mesh = Upload(item.mesh);
                    gl.BindVertexArray(mesh.vertexArray);
                    gl.DrawElements(GL_TRIANGLES, mesh.indexCount, GL_UNSIGNED_INT, nullptr);
                });
            _shadows->BindMap(kShadowMapUnit);
            // Comes after the shadow pass has rendered, as it reads that pass's strength.
            FindShadowFootprints(list);
            shadowed = true;
        }
        if (!offscreen)
        {
            // Bound for each camera and after the shadow step, so that no framebuffer or viewport
            // set earlier decides where this camera draws.
            gl.BindFramebuffer(GL_FRAMEBUFFER, screen.framebuffer);
            gl.Viewport(0, 0, screen.size.x, screen.size.y);
            // Our world is left-handed (+z forward), so outward faces appear clockwise on screen.
            gl.FrontFace(GL_CW);
            DrawCamera(list, camera);
            continue;
        }
        // May create the texture and bind framebuffers while doing so, hence the binding
        // afterwards.
        GpuRenderTarget& target = RenderTarget(camera.target);
        gl.BindFramebuffer(GL_FRAMEBUFFER, target.framebuffer);
        gl.Viewport(0, 0, target.size.x, target.size.y);
        gl.DepthMask(GL_TRUE);
        // Several cameras may share a texture in one frame; only the first wipes it, and later
        // ones add to its picture. A frame number of 0 or more also tells DrawnTarget that the
        // texture has been drawn.
        if (target.clearedFrame != frameCount())
        {
            // Transparent where nothing is drawn, so the UI shows what lies under the picture.
            gl.ClearColor(0.0f, 0.0f, 0.0f, 0.0f);
            gl.Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
            target.clearedFrame = frameCount();
        }
        // Drawn upside down, so that the texture's first row is the picture's top as in every UI image;
        // flipping turns the faces' winding round too.
        CameraView flipped = camera;
        // Multiplied on the left, so it acts after the projection: a point at height 0.5 in clip
        // space lands at -0.5.
        flipped.projection = glm::scale(glm::mat4(1.0f), glm::vec3(1.0f, -1.0f, 1.0f)) * camera.projection;
        gl.FrontFace(GL_CCW);
        DrawCamera(list, flipped);
        // Back to the winding that unflipped drawing expects.
        gl.FrontFace(GL_CW);
        camera.target->MarkDrawn();
    }
}

void GlRenderer::DrawCamera(const DrawList& list, const CameraView& camera)
{
    GlApi& gl = *_gl;
    // Depth is cleared for each camera, so a later one draws over the earlier ones whatever their
    // distances. Colour is cleared only if the clear colour has some alpha; with alpha 0 the
    // camera is laid over the existing picture.
    GLbitfield clear = GL_DEPTH_BUFFER_BIT;
    if (camera.clearColor.a > 0.0f)
    {
        gl.ClearColor(camera.clearColor.r, camera.clearColor.g, camera.clearColor.b, camera.clearColor.a);
        clear |= GL_COLOR_BUFFER_BIT;
    }
    gl.Clear(clear);

    const glm::vec3 eye = glm::inverse(camera.view)[3];
    const WaterSetup& water = list.water;
    const glm::vec2 haze = water.present ? glm::vec2(water.hazeStart, water.hazeEnd) : glm::vec2(0.0f);
    const glm::mat4 viewProjection = camera.projection * camera.view;
    const LightSetup& light = list.light;
    // One walk through the items per program, so the program changes once rather than per item.
    // Each item is drawn in the walk that matches its unlit flag; only the lit program gets light,
    // shadow and haze values.
    for (const GlColorProgram* program : {_lit.get(), _unlit.get()})
    {
        gl.UseProgram(program->id);
        gl.UniformMatrix4fv(program->viewProjection, 1, GL_FALSE, glm::value_ptr(viewProjection));
        if (program == _lit.get())
        {
            gl.Uniform3fv(program->lightDirection, 1, glm::value_ptr(light.direction));
            gl.Uniform3fv(program->lightColor, 1, glm::value_ptr(light.color));
            gl.Uniform3fv(program->ambient, 1, glm::value_ptr(light.ambient));
            gl.UniformMatrix4fv(program->lightViewProjection, 1, GL_FALSE,
                                glm::value_ptr(_shadows->lightViewProjection()));
            gl.Uniform1i(program->shadowMap, kShadowMapUnit);
            gl.Uniform1f(program->shadowStrength, _shadows->strength());
            gl.Uniform3fv(program->cameraPosition, 1, glm::value_ptr(eye));
            gl.Uniform3fv(program->hazeColor, 1, glm::value_ptr(water.hazeColor));
            gl.Uniform2fv(program->haze, 1, glm::value_ptr(haze));
        }
        const bool unlitPass = program == _unlit.get();
        for (const DrawItem& item : list.items)
        {
            if (item.unlit != unlitPass || item.mesh->empty())
                continue;
            const GpuMesh& mesh = Upload(item.mesh);
            // Tests the mesh-space box against this camera's view, using the full matrix from mesh
            // to clip space, and saves the uniforms and the draw for items out of sight.
            if (BoxOutsideView(viewProjection * item.model, mesh.low, mesh.high))
                continue;
            // The inverse transpose keeps normals perpendicular under uneven scaling. Scaled by 2
            // along x, a slope along (1, -1, 0) becomes (2, -1, 0) and its normal (1, 1, 0)
            // becomes (0.5, 1, 0), still at a right angle.
            const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(item.model)));
            gl.UniformMatrix4fv(program->model, 1, GL_FALSE, glm::value_ptr(item.model));
            gl.UniformMatrix3fv(program->normalMatrix, 1, GL_FALSE, glm::value_ptr(normalMatrix));
            gl.Uniform4fv(program->color, 1, glm::value_ptr(item.color));
            // Bound after Upload, which leaves no vertex array bound when it has to create one.
            gl.BindVertexArray(mesh.vertexArray);
            gl.DrawElements(GL_TRIANGLES, mesh.indexCount, GL_UNSIGNED_INT, nullptr);
            ++_frameDrawCalls;
        }
    }
    // The sea after the meshes: the depth test then skips its costly pixels under hulls and islands.
    _water->Draw(list, camera, *_shadows, _shadowFootprints);
    _frameDrawCalls += static_cast<std::size_t>(_water->lastDrawCalls());
    // Effects go last: they write no depth, so a mesh or sea drawn later would paint over them.
    _effects->Draw(list, camera);
    _frameDrawCalls += static_cast<std::size_t>(_effects->lastDrawCalls());
}

// Lists circles on the sea (x, z, radius) that together enclose the casters' shadows, for the
// water pass. With no shadow strength or no water the list stays empty.
void GlRenderer::FindShadowFootprints(const DrawList& list)
{
    _shadowFootprints.clear();
    if (_shadows->strength() <= 0.0f || !list.water.present)
        return;
    const glm::vec3 sun = glm::normalize(list.light.direction);
    // The direction points the way the light travels, so y is negative for a sun overhead. The
    // limit of -0.1 is a sun about 5.7 degrees up; it keeps the slant below 10 and the division
    // below away from zero.
    if (sun.y > -0.1f)
    {
        // A sun this low casts shadows too long to bound: the whole sea may be shaded.
        _shadowFootprints.emplace_back(0.0f, 0.0f, std::numeric_limits<float>::max());
        return;
    }
    // How far a shadow moves across the sea per metre of height; the waves' rise and fall moves it too.
    const glm::vec2 across = glm::vec2(sun.x, sun.z) / -sun.y;
    // For a direction of (0.6, -0.8, 0), a caster's shadow moves 0.75 along x for each metre of
    // height, and the slant is 0.75.
    const float slant = glm::length(across);
    float swell = 0.0f;
    // Magnitudes are summed, as if all waves peaked at once, which gives the largest rise or fall.
    for (const glm::vec4& wave : list.water.waves)
        swell += std::abs(wave.w);
    // The softened edge and the depth bias reach a little beyond the caster's outline.
    constexpr float kEdge = 1.0f;
    for (const DrawItem& item : list.items)
    {
        if (item.unlit || item.mesh->empty())
            continue;
        // The caster's box in the world, then a circle round its shadow: the box's plan moved along the sun
        // by its middle's height, widened by the slant of its top and bottom.
        const GpuMesh& mesh = Upload(item.mesh);
        // Starts inside out, so the first corner sets both bounds.
        glm::vec3 low{std::numeric_limits<float>::max()};
        glm::vec3 high{std::numeric_limits<float>::lowest()};
        for (int corner = 0; corner < 8; ++corner)
        {
            // The three bits of `corner` pick low or high per axis: 5 is binary 101, so high x,
            // low y, high z. All eight are needed because a rotation can make any of them the
            // outermost.
            const glm::vec3 local{corner & 1 ? mesh.high.x : mesh.low.x, corner & 2 ? mesh.high.y : mesh.low.y,
                                  corner & 4 ? mesh.high.z : mesh.low.z};
            const glm::vec3 world = item.model * glm::vec4(local, 1.0f);
            low = glm::min(low, world);
            high = glm::max(high, world);
        }
        const glm::vec3 middle = (low + high) * 0.5f;
        const glm::vec2 spot = glm::vec2(middle.x, middle.z) + across * (middle.y - list.water.level);
        // With a plan of 6 by 8, a height of 4, a slant of 0.75 and a swell of 0.4, this is 5 +
        // 1.5 + 0.3 + 1 = 7.8.
        const float radius = glm::length(glm::vec2(high.x - low.x, high.z - low.z)) * 0.5f +
                             (high.y - low.y) * 0.5f * slant + swell * slant + kEdge;
        _shadowFootprints.emplace_back(spot.x, spot.y, radius);
    }
}

GlRenderer::GpuRenderTarget& GlRenderer::RenderTarget(const std::shared_ptr<RenderTexture>& texture)
{
    auto it = _renderTargets.find(texture.get());
    if (it != _renderTargets.end())
    {
        // As with meshes, the address may now belong to another texture.
        const std::shared_ptr<RenderTexture> source = it->second.source.lock();
        // An expired source locks to null and so never equals the texture asked for. A changed
        // size also fails the test, and the GPU copy is then rebuilt at the new size with its old
        // picture gone.
        if (source == texture && it->second.size == texture->size())
            return it->second;
        Release(it->second);
        _renderTargets.erase(it);
    }
    GlApi& gl = *_gl;
    GpuRenderTarget target;
    target.source = texture;
    target.size = texture->size();
    gl.GenTextures(1, &target.colorTexture);
    gl.BindTexture(GL_TEXTURE_2D, target.colorTexture);
    gl.TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, target.size.x, target.size.y, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    // Without clamping, linear filtering at the border would mix in texels from the opposite edge.
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    gl.BindTexture(GL_TEXTURE_2D, 0);
    gl.GenFramebuffers(1, &target.framebuffer);
    gl.BindFramebuffer(GL_FRAMEBUFFER, target.framebuffer);
    gl.FramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, target.colorTexture, 0);
    gl.GenRenderbuffers(1, &target.depthBuffer);
    gl.BindRenderbuffer(GL_RENDERBUFFER, target.depthBuffer);
    gl.RenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, target.size.x, target.size.y);
    gl.FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, target.depthBuffer);
    const GLenum status = gl.CheckFramebufferStatus(GL_FRAMEBUFFER);
    if (status != GL_FRAMEBUFFER_COMPLETE)
    {
        // The target is still a local here, not in the map, so its GL objects must be deleted
        // before the throw.
        Release(target);
        throw std::runtime_error("the driver refuses a " + std::to_string(texture->width()) + " x " +
                                 std::to_string(texture->height()) + " render texture (status " +
                                 std::to_string(status) + ")");
    }
    return _renderTargets.emplace(texture.get(), target).first->second;
}

void GlRenderer::Release(GpuRenderTarget& target)
{
    if (target.framebuffer != 0)
        _gl->DeleteFramebuffers(1, &target.framebuffer);
    if (target.colorTexture != 0)
        _gl->DeleteTextures(1, &target.colorTexture);
    if (target.depthBuffer != 0)
        _gl->DeleteRenderbuffers(1, &target.depthBuffer);
    target = GpuRenderTarget{};
}

void GlRenderer::DropUnusedRenderTargets()
{
    DropExpired(_renderTargets, [this](GpuRenderTarget& target) { Release(target); });
}

// Finds a texture's GPU copy only if its source still lives and some camera has drawn into it; a
// negative clearedFrame means none has. It creates nothing, unlike RenderTarget.
const GlRenderer::GpuRenderTarget* GlRenderer::DrawnTarget(const RenderTexture& texture) const
{
    auto it = _renderTargets.find(&texture);
    if (it == _renderTargets.end() || it->second.source.expired() || it->second.clearedFrame < 0)
        return nullptr;
    return &it->second;
}

unsigned int GlRenderer::RenderTargetTexture(const RenderTexture& texture) const
{
    const GpuRenderTarget* target = DrawnTarget(texture);
    // Zero is GL's name for no texture, so a caller can tell that there is no picture yet.
    return target != nullptr ? target->colorTexture : 0;
}

Image GlRenderer::ReadRenderTexture(const RenderTexture& texture) const
{
    const GpuRenderTarget* drawn = DrawnTarget(texture);
    // A texture without a picture gives a default Image, not an error.
    if (drawn == nullptr)
        return {};
    const GpuRenderTarget& target = *drawn;
    Image image;
    image.width = target.size.x;
    image.height = target.size.y;
    // Widened before multiplying, so that a large picture's byte count is not computed in int.
    image.rgba.resize(static_cast<std::size_t>(image.width) * image.height * 4);
    GlApi& gl = *_gl;
    gl.BindFramebuffer(GL_READ_FRAMEBUFFER, target.framebuffer);
    gl.PixelStorei(GL_PACK_ALIGNMENT, 1);
    // Drawn upside down, so GL's bottom row is already the picture's top.
    gl.ReadPixels(0, 0, image.width, image.height, GL_RGBA, GL_UNSIGNED_BYTE, image.rgba.data());
    gl.BindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    return image;
}

// Compares shadow taps with the quality still held by the shadow pass, so that pass must be
// updated last. The lit program is rebuilt only when the taps differ.
void GlRenderer::SetQuality(eRenderQuality quality)
{
    const int taps = ProfileOf(quality).shadowTaps;
    if (taps != ProfileOf(_shadows->quality()).shadowTaps)
    {
        GlColorProgram lit = BuildColorProgram(*_gl, true, _window->glesContext(), taps);
        // The old program is deleted only after the new one is built, so a failed build leaves the
        // renderer as it was.
        _gl->DeleteProgram(_lit->id);
        *_lit = lit;
    }
    _water->SetShadowTaps(taps);
    _water->SetGridSide(ProfileOf(quality).seaGridSide);
    _shadows->SetQuality(quality);
}

std::string GlRenderer::deviceName() const
{
    const auto* name = reinterpret_cast<const char*>(_gl->GetString(GL_RENDERER));
    // Constructing a string from a null pointer is not allowed, so a missing name becomes an empty
    // string.
    return name != nullptr ? name : "";
}

eRenderQuality GlRenderer::quality() const
{
    // The shadow pass holds the only copy of the setting; Render reads it here for the world's
    // scale.
    return _shadows->quality();
}

int GlRenderer::lastShadowCasterCount() const
{
    return _shadows->lastCasterCount();
}

int GlRenderer::lastEffectDrawCalls() const
{
    return _effects->lastDrawCalls();
}

void GlRenderer::WriteScreenshots()
{
    const std::vector<std::string> paths = Display::Get().TakeScreenshotRequests();
    // Reading pixels back makes the CPU wait for the GPU, so frames without a request skip it.
    if (paths.empty())
        return;
    GlApi& gl = *_gl;
    Image image;
    image.width = _screen.size.x;
    image.height = _screen.size.y;
    image.rgba.resize(static_cast<std::size_t>(image.width) * image.height * 4);
    gl.BindFramebuffer(GL_READ_FRAMEBUFFER, _screen.framebuffer);
    gl.PixelStorei(GL_PACK_ALIGNMENT, 1);
    gl.ReadPixels(0, 0, image.width, image.height, GL_RGBA, GL_UNSIGNED_BYTE, image.rgba.data());
    // GL's rows run bottom to top, a PNG's top to bottom; the screen shows no transparency, nor does the file.
    const std::size_t rowBytes = static_cast<std::size_t>(image.width) * 4;
    std::vector<std::uint8_t> row(rowBytes);
    // Swaps rows from both ends towards the middle. With 5 rows, 0 swaps with 4 and 1 with 3, and
    // row 2 stays.
    for (int y = 0; y < image.height / 2; ++y)
    {
        std::uint8_t* top = image.rgba.data() + y * rowBytes;
        std::uint8_t* bottom = image.rgba.data() + (image.height - 1 - y) * rowBytes;
        std::memcpy(row.data(), top, rowBytes);
        std::memcpy(top, bottom, rowBytes);
        std::memcpy(bottom, row.data(), rowBytes);
    }
    // Alpha is each pixel's fourth byte, hence the start at 3.
    for (std::size_t i = 3; i < image.rgba.size(); i += 4)
        image.rgba[i] = 255;
    // One picture serves all the paths; a failed write is logged and the others still go ahead.
    for (const std::string& path : paths)
    {
        std::string error;
        if (!WritePng(path, image, error))
            DebugEx::LogError("Platform", "Screenshot " + path + " not written: " + error);
    }
}

void GlRenderer::PresentToWindow()
{
    const glm::ivec2 windowSize = _window->size();
    GlApi& gl = *_gl;
    // Bound before the early return, so drawing is directed at the window's framebuffer even when
    // there is nothing to show.
    gl.BindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    if (windowSize.x <= 0 || windowSize.y <= 0)
        return; // minimised: nothing to show, the offscreen picture (and its screenshots) still stand
    gl.Viewport(0, 0, windowSize.x, windowSize.y);
    gl.Disable(GL_DEPTH_TEST);
    gl.ClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    // Blackens the whole window first, which leaves the bars beside the fitted picture black.
    gl.Clear(GL_COLOR_BUFFER_BIT);
    gl.BindFramebuffer(GL_READ_FRAMEBUFFER, _screen.framebuffer);
    const glm::ivec4 fit = FitKeepingShape(_screen.size, windowSize);
    // A blit takes opposite corners, not a width and height, so the size is added to the offset.
    gl.BlitFramebuffer(0, 0, _screen.size.x, _screen.size.y, fit.x, fit.y, fit.x + fit.z, fit.y + fit.w,
                       GL_COLOR_BUFFER_BIT, GL_LINEAR);
    gl.BindFramebuffer(GL_FRAMEBUFFER, 0);
}

} // namespace sf
