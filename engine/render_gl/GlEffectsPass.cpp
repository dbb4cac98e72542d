/*
 * Builds world-space triangles on the CPU for a draw list's trails and particle sprites and draws
 * them blended. AddStrip and AddSprites append to one shared vertex list, then pass the index they
 * started from to CloseRun, which records the slice and its blend mode; Draw uploads the list once
 * and walks the slices. Nothing is sorted by depth, so batches blend in the order they are listed,
 * trails before sprites. Draw relies on the caller for framebuffer, viewport and depth test.
 */
#include "engine/render_gl/GlEffectsPass.h"

#include "engine/render_gl/GlApi.h"
#include "engine/render_gl/GlShaders.h"

#include <glm/gtc/type_ptr.hpp>

#include <cstddef>

namespace sf
{
namespace
{

constexpr GLuint kEffectPosition = 0;
constexpr GLuint kEffectColor = 1;
constexpr GLuint kEffectCorner = 2;

// The corner value is interpolated over each triangle and the fragment shader fades by its length:
// full up to 0.55, half at 0.775, nothing from 1. A sprite's quad corners have length 1.41 and are
// discarded, which makes it round; a strip keeps x at 0, so it fades only across its width.
constexpr const char* kEffectVertexSource = R"(
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec4 a_color;
layout(location = 2) in vec2 a_corner;
uniform mat4 u_viewProjection;
out vec4 v_color;
out vec2 v_corner;
void main()
{
    v_color = a_color;
    v_corner = a_corner;
    gl_Position = u_viewProjection * vec4(a_position, 1.0);
}
)";

// Soft round sprites and soft-edged strips without a texture: alpha falls off toward the rim.
constexpr const char* kEffectFragmentSource = R"(
in vec4 v_color;
in vec2 v_corner;
out vec4 o_color;
void main()
{
    float fade = 1.0 - smoothstep(0.55, 1.0, length(v_corner));
    if (fade <= 0.0)
        discard;
    o_color = vec4(v_color.rgb, v_color.a * fade);
}
)";

} // namespace

GlEffectsPass::GlEffectsPass(const GlApi& gl, bool gles) : _gl(&gl)
{
    // Built before the other GL objects: a constructor that throws never reaches the destructor,
    // so a shader failure here leaves no array or buffer behind.
    _program = BuildProgram(gl, gles, kEffectVertexSource, kEffectFragmentSource, "effects");
    _viewProjection = gl.GetUniformLocation(_program, "u_viewProjection");
    gl.GenVertexArrays(1, &_vertexArray);
    gl.BindVertexArray(_vertexArray);
    gl.GenBuffers(1, &_vertexBuffer);
    // Must be bound before the attribute pointers are set, since each pointer records the array
    // buffer bound at that moment.
    gl.BindBuffer(GL_ARRAY_BUFFER, _vertexBuffer);
    const auto stride = static_cast<GLsizei>(sizeof(Vertex));
    gl.EnableVertexAttribArray(kEffectPosition);
    gl.VertexAttribPointer(kEffectPosition, 3, GL_FLOAT, GL_FALSE, stride,
                           reinterpret_cast<const void*>(offsetof(Vertex, position)));
    gl.EnableVertexAttribArray(kEffectColor);
    gl.VertexAttribPointer(kEffectColor, 4, GL_FLOAT, GL_FALSE, stride,
                           reinterpret_cast<const void*>(offsetof(Vertex, color)));
    gl.EnableVertexAttribArray(kEffectCorner);
    gl.VertexAttribPointer(kEffectCorner, 2, GL_FLOAT, GL_FALSE, stride,
                           reinterpret_cast<const void*>(offsetof(Vertex, corner)));
    gl.BindVertexArray(0);
}

GlEffectsPass::~GlEffectsPass()
{
    _gl->DeleteVertexArrays(1, &_vertexArray);
    _gl->DeleteBuffers(1, &_vertexBuffer);
    _gl->DeleteProgram(_program);
}

// Called once a batch's vertices are in, with the list's size from before. With a last run of 0 to
// 12 and six new vertices of the same blend, the run grows to 18; a batch that added nothing
// leaves no run.
void GlEffectsPass::CloseRun(std::size_t first, eBlendMode blend)
{
    const std::size_t count = _vertices.size() - first;
    if (count == 0)
        return;
    // Systems next to each other with the same blend share a call.
    if (!_runs.empty() && _runs.back().blend == blend && _runs.back().first + _runs.back().count == first)
        _runs.back().count += count;
    else
        _runs.push_back(Run{first, count, blend});
}

void GlEffectsPass::AddSprites(const DrawList& list, const EffectBatch& batch, const glm::vec3& right,
                               const glm::vec3& up)
{
    const std::size_t first = _vertices.size();
    for (std::size_t i = batch.first; i < batch.first + batch.count; ++i)
    {
        const ParticleSprite& sprite = list.sprites[i];
        // Half the size each way from the centre, so a sprite of size 2 spans 2 units.
        const glm::vec3 r = right * (sprite.size * 0.5f);
        const glm::vec3 u = up * (sprite.size * 0.5f);
        const Vertex a{sprite.position - r - u, sprite.color, {-1, -1}};
        const Vertex b{sprite.position + r - u, sprite.color, {1, -1}};
        const Vertex c{sprite.position + r + u, sprite.color, {1, 1}};
        const Vertex d{sprite.position - r + u, sprite.color, {-1, 1}};
        _vertices.insert(_vertices.end(), {a, b, c, a, c, d});
    }
    CloseRun(first, batch.blend);
}

void GlEffectsPass::AddStrip(const DrawList& list, const EffectBatch& batch, const glm::vec3& eye,
                             const glm::vec3& right)
{
    const std::size_t first = _vertices.size();
    // Half-width offset at a point, perpendicular to both the trail and the line to the eye. The
    // direction runs from the previous to the next point, clamped to the batch so that a
    // neighbouring trail's points never bend this one's ends.
    auto side = [&](std::size_t i)
    {
        const std::size_t previous = i > batch.first ? i - 1 : i;
        const std::size_t next = i + 1 < batch.first + batch.count ? i + 1 : i;
        const glm::vec3& p = list.trailPoints[i].position;
        const glm::vec3 across =
            glm::cross(list.trailPoints[next].position - list.trailPoints[previous].position, eye - p);
        const float length = glm::length(across);
        // Seen end-on the strip has no side of its own; the camera's right keeps it visible.
        return (length > 1e-6f ? across / length : right) * (list.trailPoints[i].width * 0.5f);
    };
    glm::vec3 sideA = side(batch.first);
    for (std::size_t i = batch.first; i + 1 < batch.first + batch.count; ++i)
    {
        const TrailPoint& p = list.trailPoints[i];
        const TrailPoint& q = list.trailPoints[i + 1];
        const glm::vec3 sideB = side(i + 1);
        const Vertex a{p.position - sideA, p.color, {0, -1}};
        const Vertex b{p.position + sideA, p.color, {0, 1}};
        const Vertex c{q.position + sideB, q.color, {0, 1}};
        const Vertex d{q.position - sideB, q.color, {0, -1}};
        _vertices.insert(_vertices.end(), {a, b, c, a, c, d});
        // Adjoining quads reuse the same offset at their common point, so the strip has no cracks
        // at its bends.
        sideA = sideB;
    }
    CloseRun(first, batch.blend);
}

void GlEffectsPass::Draw(const DrawList& list, const CameraView& camera)
{
    _lastDrawCalls = 0;
    if (list.particleSystems.empty() && list.trails.empty())
        return;
    _vertices.clear();
    _runs.clear();
    // The view matrix's rows are the camera's axes in world space.
    const glm::vec3 right(camera.view[0][0], camera.view[1][0], camera.view[2][0]);
    const glm::vec3 up(camera.view[0][1], camera.view[1][1], camera.view[2][1]);
    const glm::vec3 eye(glm::inverse(camera.view)[3]);
    for (const EffectBatch& trail : list.trails)
        AddStrip(list, trail, eye, right);
    for (const EffectBatch& system : list.particleSystems)
        AddSprites(list, system, right, up);
    if (_vertices.empty())
        return;

    const GlApi& gl = *_gl;
    gl.UseProgram(_program);
    const glm::mat4 viewProjection = camera.projection * camera.view;
    gl.UniformMatrix4fv(_viewProjection, 1, GL_FALSE, glm::value_ptr(viewProjection));
    gl.BindVertexArray(_vertexArray);
    gl.BindBuffer(GL_ARRAY_BUFFER, _vertexBuffer);
    gl.BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(_vertices.size() * sizeof(Vertex)), _vertices.data(),
                  GL_STREAM_DRAW);
    gl.Enable(GL_BLEND);
    // Overlapping sprites must not hide each other, so they leave the depth buffer as the meshes
    // made it.
    gl.DepthMask(GL_FALSE);
    // A strip's winding depends on its direction of travel, and mirrored cameras reverse it, so
    // culling would drop visible faces.
    gl.Disable(GL_CULL_FACE);
    for (const Run& run : _runs)
    {
        gl.BlendFunc(GL_SRC_ALPHA, run.blend == eBlendMode::Additive ? GL_ONE : GL_ONE_MINUS_SRC_ALPHA);
        gl.DrawArrays(GL_TRIANGLES, static_cast<GLint>(run.first), static_cast<GLsizei>(run.count));
        ++_lastDrawCalls;
    }
    // The next camera counts on these: its meshes need culling and no blending, and a depth clear
    // does nothing while depth writes are off.
    gl.Enable(GL_CULL_FACE);
    gl.DepthMask(GL_TRUE);
    gl.Disable(GL_BLEND);
    gl.BindVertexArray(0);
}

} // namespace sf
