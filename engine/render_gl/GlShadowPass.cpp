#include "engine/render_gl/GlShadowPass.h"

#include "engine/render/Mesh.h"
#include "engine/render/ViewCulling.h"
#include "engine/render_gl/GlApi.h"
#include "engine/render_gl/GlShaders.h"
#include "engine/render_gl/GlWaterPass.h"

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

namespace sf
{
namespace
{

// Metres of sea around the camera's look point that get shadows, and how far above it the sun's eye sits.
constexpr float kShadowReach = 70.0f;
constexpr float kSunDistance = 150.0f;

constexpr const char* kDepthVertexSource = R"(
layout(location = 0) in vec3 a_position;
uniform mat4 u_model;
uniform mat4 u_viewProjection;
void main()
{
    gl_Position = u_viewProjection * (u_model * vec4(a_position, 1.0));
}
)";

constexpr const char* kDepthFragmentSource = R"(
void main()
{
}
)";

// A map of one texel stands in when there are no shadows, so the programs always have one to sample.
int MapSize(eRenderQuality quality)
{
    return std::max(1, ProfileOf(quality).shadowMapSize);
}

} // namespace

GlShadowPass::GlShadowPass(const GlApi& gl, bool gles) : _gl(&gl)
{
    _program = BuildProgram(gl, gles, kDepthVertexSource, kDepthFragmentSource, "shadow");
    _model = gl.GetUniformLocation(_program, "u_model");
    _viewProjection = gl.GetUniformLocation(_program, "u_viewProjection");
    try
    {
        Allocate(MapSize(_quality));
    }
    catch (...)
    {
        gl.DeleteProgram(_program);
        throw;
    }
}

GlShadowPass::~GlShadowPass()
{
    Release();
    _gl->DeleteProgram(_program);
}

void GlShadowPass::SetQuality(eRenderQuality quality)
{
    if (quality == _quality)
        return;
    _quality = quality;
    Allocate(MapSize(quality));
    _drawnFrame = -1;
}

void GlShadowPass::Allocate(int size)
{
    Release();
    const GlApi& gl = *_gl;
    gl.GenTextures(1, &_depthTexture);
    gl.BindTexture(GL_TEXTURE_2D, _depthTexture);
    gl.TexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, size, size, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT, nullptr);
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // Linear filtering of the comparison gives a softened edge for free where the driver supports it.
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    gl.BindTexture(GL_TEXTURE_2D, 0);

    gl.GenFramebuffers(1, &_framebuffer);
    gl.BindFramebuffer(GL_FRAMEBUFFER, _framebuffer);
    gl.FramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, _depthTexture, 0);
    const GLenum none = GL_NONE;
    gl.DrawBuffers(1, &none);
    gl.ReadBuffer(GL_NONE);
    const GLenum status = gl.CheckFramebufferStatus(GL_FRAMEBUFFER);
    gl.BindFramebuffer(GL_FRAMEBUFFER, 0);
    if (status != GL_FRAMEBUFFER_COMPLETE)
    {
        Release();
        throw std::runtime_error("the driver refuses a " + std::to_string(size) + " square shadow map (status " +
                                 std::to_string(status) + ")");
    }
    _size = size;
}

void GlShadowPass::Release()
{
    if (_framebuffer != 0)
        _gl->DeleteFramebuffers(1, &_framebuffer);
    if (_depthTexture != 0)
        _gl->DeleteTextures(1, &_depthTexture);
    _framebuffer = _depthTexture = 0;
    _size = 0;
}

void GlShadowPass::Render(const DrawList& list, const CameraView& camera, std::int64_t frame,
                          const std::function<MeshBox(const DrawItem&)>& boxOf,
                          const std::function<void(const DrawItem&)>& drawMesh)
{
    if (frame != _frame)
    {
        _rendersLastFrame = frame == _frame + 1 ? _rendersThisFrame : 0;
        _rendersThisFrame = 0;
        _frame = frame;
    }
    ++_rendersThisFrame;
    _lastCasterCount = 0;
    const GlApi& gl = *_gl;
    const glm::vec3 sun = list.light.direction;
    const bool lit = glm::length(list.light.color) > 0.0f && glm::length(sun) > 0.0f;
    const RenderQualityProfile profile = ProfileOf(_quality);
    if (profile.shadowMapSize <= 0 || !lit)
    {
        _strength = 0.0f;
        _drawnFrame = -1;
        return;
    }

    const float level = list.water.present ? list.water.level : 0.0f;
    // Whole texels of the map, so the shadows' edges hold still while the camera glides.
    const float texel = 2.0f * kShadowReach / static_cast<float>(_size);
    const glm::vec2 look = glm::round(SeaLookPoint(camera, level) / texel) * texel;

    // The map of the frame before serves again while it shows this list's sea from the same sun: casters
    // then lag a frame, which a moving hull's shadow hides at the qualities that allow it. An empty map is
    // never kept: finding that nothing casts costs no drawing, and a caster coming in shows at once.
    constexpr float kLookDrift = kShadowReach * 0.05f;
    if (_drawnFrame >= 0 && _drawnStrength > 0.0f && frame > _drawnFrame &&
        frame - _drawnFrame < profile.shadowInterval && _rendersThisFrame == 1 && _rendersLastFrame == 1 &&
        sun == _drawnSun && glm::length(look - _drawnLook) <= kLookDrift)
    {
        _strength = _drawnStrength;
        return;
    }

    const glm::vec3 centre{look.x, level, look.y};
    const glm::vec3 towardSun = -glm::normalize(sun);
    const glm::vec3 up = std::abs(towardSun.y) > 0.99f ? glm::vec3(0.0f, 0.0f, 1.0f) : glm::vec3(0.0f, 1.0f, 0.0f);
    const glm::mat4 view = glm::lookAtRH(centre + towardSun * kSunDistance, centre, up);
    const glm::mat4 projection =
        glm::orthoRH_NO(-kShadowReach, kShadowReach, -kShadowReach, kShadowReach, 1.0f, kSunDistance * 2.0f);
    _lightViewProjection = projection * view;

    // Only what lies inside the sun's box can write to the map.
    _casters.clear();
    for (const DrawItem& item : list.items)
    {
        if (item.unlit || item.mesh->empty())
            continue;
        const MeshBox box = boxOf(item);
        if (!BoxOutsideView(_lightViewProjection * item.model, box.low, box.high))
            _casters.push_back(&item);
    }
    _drawnFrame = frame;
    _drawnSun = sun;
    _drawnLook = look;
    if (_casters.empty())
    {
        // An empty map darkens nothing: the programs skip it instead of clearing and sampling one.
        _strength = _drawnStrength = 0.0f;
        return;
    }
    _strength = _drawnStrength = 1.0f;
    _lastCasterCount = static_cast<int>(_casters.size());
    gl.BindFramebuffer(GL_FRAMEBUFFER, _framebuffer);
    gl.Viewport(0, 0, _size, _size);
    // Without the test GL writes no depth at all.
    gl.Enable(GL_DEPTH_TEST);
    gl.DepthFunc(GL_LESS);
    gl.DepthMask(GL_TRUE);
    gl.Clear(GL_DEPTH_BUFFER_BIT);
    gl.UseProgram(_program);
    gl.UniformMatrix4fv(_viewProjection, 1, GL_FALSE, glm::value_ptr(_lightViewProjection));
    // Both faces: thin sails and flat decks must cast too.
    gl.Disable(GL_CULL_FACE);
    for (const DrawItem* item : _casters)
    {
        gl.UniformMatrix4fv(_model, 1, GL_FALSE, glm::value_ptr(item->model));
        drawMesh(*item);
    }
    gl.Enable(GL_CULL_FACE);
}

void GlShadowPass::BindMap(int unit) const
{
    _gl->ActiveTexture(GL_TEXTURE0 + static_cast<GLenum>(unit));
    _gl->BindTexture(GL_TEXTURE_2D, _depthTexture);
    _gl->ActiveTexture(GL_TEXTURE0);
}

} // namespace sf
