/*
 * Draws the sea as one flat grid that the vertex shader lifts into waves, cut into chunks that are
 * culled and drawn one by one. The constructor links a program without shadow lookups and one with
 * them, then builds the grid; the two setters rebuild the shadowed program or the grid later. Each
 * frame Draw centres the grid near the point the camera looks at, picks the contacts that fit the
 * shader, and gives every visible chunk the cheaper program it can use and its own short contact
 * list. The box tests that decide this err toward yes, so a chunk may do needless work but loses
 * no foam or shadow.
 */
#include "engine/render_gl/GlWaterPass.h"

#include "engine/render/ViewCulling.h"
#include "engine/render_gl/GlApi.h"
#include "engine/render_gl/GlShaders.h"
#include "engine/render_gl/GlShadowPass.h"

#include <glm/gtc/type_ptr.hpp>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace sf
{
namespace
{

// Must equal the layout location of a_grid in the vertex shader, since SetGridSide describes the
// vertices under this number.
constexpr GLuint kGridAttribute = 0;
// How far the grid reaches from its centre; at 128 vertices a side cells are about 1.5 m under the camera.
constexpr float kGridReach = 320.0f;
// The even part of Stretch, which sets the cell size at the centre: a step of 2/127 in grid
// coordinates times 320 * 0.3 gives about 1.5 m.
constexpr float kNearShare = 0.3f;
// The grid follows the camera in whole steps, so the waves do not crawl over it as the camera glides.
constexpr float kGridStep = 3.0f;
// Cells per side of a chunk: small enough near the camera that most chunks meet no island or hull, few
// enough that the chunks' draw calls stay cheap.
constexpr int kChunkCells = 8;

// Each wave packs its direction times wave number in xy, its angular speed in z and its height in
// w. The crest value is 1 where all three waves peak together, and it shrinks with the same fade
// as the height, so the calm water far out gets no crest foam.
constexpr const char* kWaterVertexSource = R"(
precision highp float;
layout(location = 0) in vec2 a_grid;
uniform mat4 u_viewProjection;
uniform vec2 u_gridCentre;
uniform float u_level;
uniform float u_time;
uniform vec4 u_waves[3];
uniform mat4 u_lightViewProjection;
out vec3 v_world;
out vec4 v_shadow;
out float v_crest;
void main()
{
    vec2 p = u_gridCentre + a_grid;
    float height = 0.0;
    float most = 0.0;
    for (int i = 0; i < 3; ++i)
    {
        height += u_waves[i].w * sin(dot(u_waves[i].xy, p) + u_waves[i].z * u_time);
        most += u_waves[i].w;
    }
    // Far out the grid is too coarse to carry waves: the sea calms toward the horizon instead of jagging.
    height *= 1.0 - smoothstep(90.0, 180.0, length(a_grid));
    v_crest = most > 0.0 ? height / most : 0.0;
    v_world = vec3(p.x, u_level + height, p.y);
    v_shadow = u_lightViewProjection * vec4(v_world, 1.0);
    gl_Position = u_viewProjection * vec4(v_world, 1.0);
}
)";

// SunVisibility is not defined here; Link puts its source in front. For a contact, k is 1 on the
// ellipse's edge: with radii 10 and 5, a point 20 m out along the axis has k = 2 and lies 20 * (1
// - 1/2) = 10 m outside. Inside the edge the distance is negative, so the shallows are full there.
// The axis must have unit length for these to be metres, and the width tests keep smoothstep from
// getting two equal edges, which GLSL leaves undefined.
constexpr const char* kWaterFragmentSource = R"(
precision highp float;
in vec3 v_world;
in vec4 v_shadow;
in float v_crest;
uniform vec3 u_cameraPosition;
uniform vec3 u_lightDirection;
uniform vec3 u_lightColor;
uniform vec3 u_ambient;
uniform vec3 u_deepColor;
uniform vec3 u_shallowColor;
uniform vec3 u_foamColor;
uniform vec3 u_hazeColor;
uniform vec2 u_haze;
uniform float u_glint;
uniform float u_time;
uniform int u_contactCount;
// As many as GlWaterPass::kMaxContacts.
uniform vec4 u_contactPlace[32];
uniform vec4 u_contactShape[32];
out vec4 o_color;
void main()
{
    // One normal per facet, from the triangle's own slope: the sea is low-poly like the ships on it.
    vec3 normal = normalize(cross(dFdy(v_world), dFdx(v_world)));
    if (normal.y < 0.0)
        normal = -normal;

    float shallow = 0.0;
    float foam = 0.0;
    for (int i = 0; i < u_contactCount; ++i)
    {
        vec2 offset = v_world.xz - u_contactPlace[i].xy;
        vec2 axis = u_contactPlace[i].zw;
        vec2 local = vec2(dot(offset, axis), dot(offset, vec2(-axis.y, axis.x)));
        vec4 shape = u_contactShape[i];
        float k = length(local / shape.xy);
        // Metres beyond the edge along the line from the centre.
        float outside = length(local) * (1.0 - 1.0 / max(k, 0.001));
        if (shape.z > 0.0)
            shallow = max(shallow, 1.0 - smoothstep(0.0, shape.z, outside));
        if (shape.w > 0.0)
        {
            // A broken ring that breathes toward the shore, never a solid halo.
            float band = 1.0 - smoothstep(0.0, shape.w, outside);
            float angle = atan(local.y, local.x);
            float ripple = 0.5 + 0.5 * sin(outside * 3.1 - u_time * 1.6 + angle * 7.0) *
                                     sin(angle * 11.0 + u_time * 0.7 + outside);
            foam = max(foam, smoothstep(0.35, 0.75, band * band * (0.3 + 0.7 * ripple)));
        }
    }
    float crest = smoothstep(0.82, 1.0, v_crest) * 0.3;

    vec3 toEye = normalize(u_cameraPosition - v_world);
    vec3 base = mix(u_deepColor, u_shallowColor, shallow);
    float facing = max(dot(normal, -u_lightDirection), 0.0);
    float sun = SunVisibility(v_shadow, facing);
    vec3 color = base * (u_ambient + u_lightColor * facing * sun);
    // At grazing angles water mirrors the sky.
    float fresnel = pow(1.0 - max(dot(normal, toEye), 0.0), 4.0);
    color = mix(color, u_hazeColor, fresnel * 0.45);
    vec3 halfway = normalize(toEye - u_lightDirection);
    color += u_lightColor * pow(max(dot(normal, halfway), 0.0), 80.0) * u_glint * sun;
    color = mix(color, u_foamColor * min(u_ambient + u_lightColor, vec3(1.0)), clamp(foam * 0.85 + crest, 0.0, 1.0));
    float distance = length(u_cameraPosition - v_world);
    color = mix(color, u_hazeColor, smoothstep(u_haze.x, u_haze.y, distance));
    o_color = vec4(color, 1.0);
}
)";

// Grid coordinate (-1 to 1) to metres from the centre: even steps near it, stretching fast toward the edge.
float Stretch(float u)
{
    const float a = std::abs(u);
    // The fourth power hardly counts near the centre and takes over at the rim: 0.5 gives 320 *
    // (0.15 + 0.04375) = 62 m, and 1 gives the full 320 m. The sign is put back last, so both
    // halves mirror each other.
    return std::copysign(kGridReach * (kNearShare * a + (1.0f - kNearShare) * a * a * a * a), u);
}

bool CircleMeetsBox(glm::vec2 centre, float radius, glm::vec2 boxMin, glm::vec2 boxMax)
{
    // Clamping the centre into the box gives the box's nearest point. A centre inside the box
    // leaves a gap of zero, so it meets the box at any radius, and a circle that just touches
    // counts too.
    const glm::vec2 gap = centre - glm::clamp(centre, boxMin, boxMax);
    return glm::dot(gap, gap) <= radius * radius;
}

} // namespace

glm::vec2 SeaLookPoint(const CameraView& camera, float level)
{
    const glm::mat4 toWorld = glm::inverse(camera.view);
    const glm::vec3 eye = toWorld[3];
    // The third column is the view's +z axis in world space, which is the way this camera looks.
    const glm::vec3 forward = glm::normalize(glm::vec3(toWorld[2]));
    glm::vec2 point{eye.x, eye.z};
    // A gaze less than about 3 degrees below the horizon would meet the sea very far off or not at
    // all, so the point stays under the eye.
    if (forward.y < -0.05f)
    {
        // Distance along the gaze to the sea's plane, held to 80 m so that the fine middle of the
        // grid stays near the camera. From 30 m up with forward.y = -0.6 it is 50 m; with -0.1 it
        // would be 300 m and is cut to 80 m.
        const float along = std::min((eye.y - level) / -forward.y, kGridReach * 0.25f);
        point += glm::vec2(forward.x, forward.z) * along;
    }
    return point;
}

bool ContactReaches(const WaterContactSetup& contact, glm::vec2 boxMin, glm::vec2 boxMax)
{
    // The shader's shallows and foam end this far beyond the edge, and the edge is never further from the
    // centre than the longer radius.
    const float reach =
        std::max(contact.radius.x, contact.radius.y) + std::max(contact.shallowWidth, contact.foamWidth);
    // The contact's axis is ignored: radii 10 and 4 with widths 6 and 3 test as a circle of 16 m,
    // so a long thin hull may also be handed to chunks beside it.
    return CircleMeetsBox(contact.centre, reach, boxMin, boxMax);
}

bool ShadowMayFall(std::span<const glm::vec3> footprints, glm::vec2 boxMin, glm::vec2 boxMax)
{
    // No footprints means no shadow anywhere, and Draw then uses the program without lookups for
    // the whole sea.
    return std::any_of(footprints.begin(), footprints.end(),
                       [&](const glm::vec3& footprint) {
                           return CircleMeetsBox({footprint.x, footprint.y}, footprint.z, boxMin, boxMax);
                       });
}

void GlWaterPass::SetShadowTaps(int shadowTaps)
{
    // The count starts at -1, so the constructor's first call always gets past this test.
    if (shadowTaps == _shadowTaps)
        return;
    // Linking comes before the old program is deleted: if it throws, the old program and its tap
    // count stay in use together. Zero taps leave an empty program with id 0, which Draw reads as
    // no shadowed program.
    const Program shaded = shadowTaps > 0 ? Link(shadowTaps) : Program{};
    if (_shaded.id != 0)
        _gl->DeleteProgram(_shaded.id);
    _shaded = shaded;
    _shadowTaps = shadowTaps;
}

GlWaterPass::Program GlWaterPass::Link(int shadowTaps) const
{
    const GlApi& gl = *_gl;
    // The shadow function has to stand before the water source, because GLSL needs it declared
    // before main calls it.
    const std::string fragment = SunVisibilitySource(shadowTaps) + kWaterFragmentSource;
    Program program;
    program.id = BuildProgram(gl, _gles, kWaterVertexSource, fragment.c_str(), "water");
    // A uniform the linked shader does not use comes back as -1, and GL ignores writes to -1. That
    // lets one set of uniform calls in Draw serve both programs.
    auto uniform = [&](const char* name) { return gl.GetUniformLocation(program.id, name); };
    program.viewProjection = uniform("u_viewProjection");
    program.gridCentre = uniform("u_gridCentre");
    program.level = uniform("u_level");
    program.time = uniform("u_time");
    program.waves = uniform("u_waves");
    program.cameraPosition = uniform("u_cameraPosition");
    program.lightDirection = uniform("u_lightDirection");
    program.lightColor = uniform("u_lightColor");
    program.ambient = uniform("u_ambient");
    program.deepColor = uniform("u_deepColor");
    program.shallowColor = uniform("u_shallowColor");
    program.foamColor = uniform("u_foamColor");
    program.hazeColor = uniform("u_hazeColor");
    program.haze = uniform("u_haze");
    program.glint = uniform("u_glint");
    program.contactCount = uniform("u_contactCount");
    program.contactPlace = uniform("u_contactPlace");
    program.contactShape = uniform("u_contactShape");
    program.lightViewProjection = uniform("u_lightViewProjection");
    program.shadowMap = uniform("u_shadowMap");
    program.shadowStrength = uniform("u_shadowStrength");
    return program;
}

GlWaterPass::GlWaterPass(const GlApi& gl, bool gles) : _gl(&gl), _gles(gles)
{
    _unshaded = Link(0);
    // A constructor that throws does not run its destructor, so the program already linked has to
    // be released by hand here.
    try
    {
        SetShadowTaps(ProfileOf(eRenderQuality::High).shadowTaps);
    }
    catch (...)
    {
        gl.DeleteProgram(_unshaded.id);
        throw;
    }

    SetGridSide(ProfileOf(eRenderQuality::High).seaGridSide);
}

// The side must be at least 2, since the grid coordinates divide by side - 1.
void GlWaterPass::SetGridSide(int side)
{
    if (side == _gridSide)
        return;
    // Also sets the side back to 0, so if building fails part way, the next call does not take the
    // old side for a finished grid.
    ReleaseGrid();
    const GlApi& gl = *_gl;
    std::vector<glm::vec2> vertices;
    vertices.reserve(side * side);
    for (int row = 0; row < side; ++row)
        for (int column = 0; column < side; ++column)
        {
            // Maps the first column to -1 and the last to 1, so the outermost vertices lie exactly
            // at the grid's reach.
            const float u = -1.0f + 2.0f * static_cast<float>(column) / (side - 1);
            const float v = -1.0f + 2.0f * static_cast<float>(row) / (side - 1);
            vertices.emplace_back(Stretch(u), Stretch(v));
        }
    // Triangles are stored chunk by chunk, so each chunk draws on its own with only the contacts that reach it.
    std::vector<std::uint32_t> indices;
    // Two triangles, so six indices, for each cell; 128 vertices a side make 127 * 127 cells and
    // 96774 indices.
    indices.reserve(static_cast<std::size_t>(side - 1) * (side - 1) * 6);
    const auto stride = static_cast<std::uint32_t>(side);
    // A chunk must start before the last vertex row, or it would hold no cells. With 128 vertices
    // the starts run from 0 to 120, giving 16 chunks a side, the last one 7 cells deep.
    for (int chunkRow = 0; chunkRow + 1 < side; chunkRow += kChunkCells)
        for (int chunkColumn = 0; chunkColumn + 1 < side; chunkColumn += kChunkCells)
        {
            const int lastRow = std::min(chunkRow + kChunkCells, side - 1);
            const int lastColumn = std::min(chunkColumn + kChunkCells, side - 1);
            Chunk chunk;
            chunk.firstIndex = indices.size();
            // Stretch grows steadily, so the first and last vertex of a chunk are its true
            // corners. Neighbouring chunks share their border vertices, which leaves no gap
            // between them.
            chunk.min = vertices[static_cast<std::size_t>(chunkRow * side + chunkColumn)];
            chunk.max = vertices[static_cast<std::size_t>(lastRow * side + lastColumn)];
            for (int row = chunkRow; row < lastRow; ++row)
                for (int column = chunkColumn; column < lastColumn; ++column)
                {
                    const auto corner = static_cast<std::uint32_t>(row * side + column);
                    // Clockwise seen from above, as our outward faces are.
                    indices.insert(indices.end(), {corner, corner + stride, corner + 1, corner + 1, corner + stride,
                                                   corner + stride + 1});
                }
            chunk.indexCount = static_cast<int>(indices.size() - chunk.firstIndex);
            _chunks.push_back(chunk);
        }

    gl.GenVertexArrays(1, &_vertexArray);
    gl.BindVertexArray(_vertexArray);
    gl.GenBuffers(1, &_vertexBuffer);
    gl.BindBuffer(GL_ARRAY_BUFFER, _vertexBuffer);
    gl.BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(glm::vec2)), vertices.data(),
                  GL_STATIC_DRAW);
    gl.GenBuffers(1, &_indexBuffer);
    // The vertex array object remembers this binding, so it has to happen while that object is
    // bound; Draw then binds the vertex array alone.
    gl.BindBuffer(GL_ELEMENT_ARRAY_BUFFER, _indexBuffer);
    gl.BufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(std::uint32_t)),
                  indices.data(), GL_STATIC_DRAW);
    gl.EnableVertexAttribArray(kGridAttribute);
    // Takes its data from the buffer bound to GL_ARRAY_BUFFER at this moment, so the vertex buffer
    // must still be bound.
    gl.VertexAttribPointer(kGridAttribute, 2, GL_FLOAT, GL_FALSE, static_cast<GLsizei>(sizeof(glm::vec2)), nullptr);
    gl.BindVertexArray(0);
    _gridSide = side;
}

void GlWaterPass::ReleaseGrid()
{
    if (_vertexArray != 0)
        _gl->DeleteVertexArrays(1, &_vertexArray);
    if (_vertexBuffer != 0)
        _gl->DeleteBuffers(1, &_vertexBuffer);
    if (_indexBuffer != 0)
        _gl->DeleteBuffers(1, &_indexBuffer);
    // Zeroed ids make a second release harmless, and the chunks must go too because SetGridSide
    // appends to the list.
    _vertexArray = _vertexBuffer = _indexBuffer = 0;
    _chunks.clear();
    _gridSide = 0;
}

GlWaterPass::~GlWaterPass()
{
    // The GlApi is held by pointer, so it must outlive this pass, and the GL context must still be
    // current here.
    ReleaseGrid();
    _gl->DeleteProgram(_unshaded.id);
    if (_shaded.id != 0)
        _gl->DeleteProgram(_shaded.id);
}

void GlWaterPass::Draw(const DrawList& list, const CameraView& camera, const GlShadowPass& shadows,
                       std::span<const glm::vec3> shadowFootprints)
{
    const WaterSetup& water = list.water;
    // Cleared before the early return, so a frame without a sea reports no draw calls.
    _lastDrawCalls = 0;
    if (!water.present)
        return;
    const GlApi& gl = *_gl;
    const glm::mat4 viewProjection = camera.projection * camera.view;
    const glm::vec3 eye = glm::inverse(camera.view)[3];
    // A look point at x = 100.4 is 33.47 steps and snaps to 99. Everything below adds this centre
    // to the chunks' own bounds to get world positions.
    const glm::vec2 centre = glm::round(SeaLookPoint(camera, water.level) / kGridStep) * kGridStep;

    // The nearest contacts to where the camera looks, when there are more than the shader holds; the shader
    // takes the strongest of them, so their order is free and a frame that fits sorts nothing.
    std::vector<const WaterContactSetup*>& contacts = _contacts;
    // The pointers lead into this frame's draw list and mean nothing after the call, so the list
    // is refilled each time.
    contacts.clear();
    for (const WaterContactSetup& contact : list.waterContacts)
        contacts.push_back(&contact);
    const std::size_t count = std::min<std::size_t>(contacts.size(), kMaxContacts);
    if (contacts.size() > count)
    {
        // Measured to the contact's edge, not its centre: an island of radius 50 m at 70 m counts
        // as 20 m and comes before a hull of radius 5 m at 30 m, which counts as 25 m.
        const auto reach = [&](const WaterContactSetup* c)
        { return glm::length(c->centre - centre) - std::max(c->radius.x, c->radius.y); };
        std::partial_sort(contacts.begin(), contacts.begin() + static_cast<std::ptrdiff_t>(count), contacts.end(),
                          [&](const WaterContactSetup* a, const WaterContactSetup* b) { return reach(a) < reach(b); });
    }
    const glm::vec2 haze{water.hazeStart, water.hazeEnd};
    // Uniform values belong to a program, not to the context, so each program used this frame
    // needs the full set.
    const auto setUp = [&](const Program& program)
    {
        gl.UseProgram(program.id);
        gl.UniformMatrix4fv(program.viewProjection, 1, GL_FALSE, glm::value_ptr(viewProjection));
        gl.Uniform2fv(program.gridCentre, 1, glm::value_ptr(centre));
        gl.Uniform1f(program.level, water.level);
        gl.Uniform1f(program.time, water.time);
        gl.Uniform4fv(program.waves, 3, glm::value_ptr(water.waves[0]));
        gl.Uniform3fv(program.cameraPosition, 1, glm::value_ptr(eye));
        gl.Uniform3fv(program.lightDirection, 1, glm::value_ptr(list.light.direction));
        gl.Uniform3fv(program.lightColor, 1, glm::value_ptr(list.light.color));
        gl.Uniform3fv(program.ambient, 1, glm::value_ptr(list.light.ambient));
        gl.Uniform3fv(program.deepColor, 1, glm::value_ptr(water.deepColor));
        gl.Uniform3fv(program.shallowColor, 1, glm::value_ptr(water.shallowColor));
        gl.Uniform3fv(program.foamColor, 1, glm::value_ptr(water.foamColor));
        gl.Uniform3fv(program.hazeColor, 1, glm::value_ptr(water.hazeColor));
        gl.Uniform2fv(program.haze, 1, glm::value_ptr(haze));
        gl.Uniform1f(program.glint, water.glint);
        gl.UniformMatrix4fv(program.lightViewProjection, 1, GL_FALSE, glm::value_ptr(shadows.lightViewProjection()));
        // The sampler receives a texture unit number; the shadow map itself has to be bound to
        // that unit already.
        gl.Uniform1i(program.shadowMap, kShadowMapUnit);
        gl.Uniform1f(program.shadowStrength, shadows.strength());
    };
    const bool shadowed = _shaded.id != 0 && shadows.strength() > 0.0f;
    if (shadowed)
        setUp(_shaded);
    // Set up last so that it is the program in use when the loop starts, as `current` claims. In
    // the other order the first chunks without shadow would draw with the shadowed program.
    setUp(_unshaded);
    const Program* current = &_unshaded;
    // The waves can at most add up: heights 0.3, 0.2 and 0.1 keep the surface within 0.6 m of the
    // level, which bounds each chunk's box for culling.
    float swell = 0.0f;
    for (const glm::vec4& wave : water.waves)
        swell += std::abs(wave.w);
    // One sheet seen from above: no side of it is a back.
    gl.Disable(GL_CULL_FACE);
    gl.BindVertexArray(_vertexArray);
    // The contact loop is most of a fragment's cost: each chunk asks only for the contacts that reach it.
    std::array<glm::vec4, kMaxContacts> place{};
    std::array<glm::vec4, kMaxContacts> shape{};
    for (const Chunk& chunk : _chunks)
    {
        // Chunks out of the view cost the driver their vertices and triangles all the same.
        if (BoxOutsideView(viewProjection, {centre.x + chunk.min.x, water.level - swell, centre.y + chunk.min.y},
                           {centre.x + chunk.max.x, water.level + swell, centre.y + chunk.max.y}))
            continue;
        ++_lastDrawCalls;
        // Map lookups are the other large cost: a chunk no shadow can reach draws without them.
        const Program& program =
            shadowed && ShadowMayFall(shadowFootprints, centre + chunk.min, centre + chunk.max) ? _shaded : _unshaded;
        if (&program != current)
        {
            gl.UseProgram(program.id);
            current = &program;
        }
        GLsizei reaching = 0;
        for (std::size_t i = 0; i < count; ++i)
        {
            const WaterContactSetup& contact = *contacts[i];
            if (!ContactReaches(contact, centre + chunk.min, centre + chunk.max))
                continue;
            // The packing must match the shader: centre and axis in one vector, both radii,
            // shallow width and foam width in the other.
            place[reaching] = {contact.centre, contact.axis};
            shape[reaching] = {contact.radius, contact.shallowWidth, contact.foamWidth};
            ++reaching;
        }
        // Sent even when it is 0, or the program would keep the count of the last chunk it drew.
        gl.Uniform1i(program.contactCount, reaching);
        if (reaching > 0)
        {
            gl.Uniform4fv(program.contactPlace, reaching, glm::value_ptr(place[0]));
            gl.Uniform4fv(program.contactShape, reaching, glm::value_ptr(shape[0]));
        }
        // GL wants the start as a byte offset into the bound index buffer, hence the index count
        // times the size of an index.
        gl.DrawElements(GL_TRIANGLES, chunk.indexCount, GL_UNSIGNED_INT,
                        reinterpret_cast<const void*>(chunk.firstIndex * sizeof(std::uint32_t)));
    }
    gl.BindVertexArray(0);
    // Turned back on for the passes that follow, which rely on culling being the normal state.
    gl.Enable(GL_CULL_FACE);
}

} // namespace sf
