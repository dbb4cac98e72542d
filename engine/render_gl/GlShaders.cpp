/*
 * Builds the GLSL programs that colour the world's meshes, and offers the same compile-and-link
 * path to passes that bring their own sources. The shader text is kept without a version line.
 * BuildProgram picks the desktop or GLES header, compiles both stages behind it, links them and
 * hands back a program id that the caller owns. BuildColorProgram chooses the lit or unlit
 * fragment stage, puts the shadow lookup in front of the lit one, and then records the uniform
 * locations. A compile or link failure throws with the driver's log, after the GL objects made so
 * far are deleted.
 */
#include "engine/render_gl/GlShaders.h"

#include <stdexcept>
#include <string>

namespace sf
{
namespace
{

constexpr const char* kDesktopHeader = "#version 330 core\n";
// GLSL ES gives fragment shaders no default float precision, so a GLES fragment stage that
// declares a float does not compile without the second statement.
constexpr const char* kGlesHeader = "#version 300 es\nprecision mediump float;\n";

// Both colour programs share this stage. The attribute locations must match kPositionAttribute,
// kNormalAttribute and kColorAttribute. v_shadow is left in the light's clip space, and
// SunVisibility does the divide and the move to 0..1. v_normal is not unit length after
// interpolation, so the lit stage normalizes it.
constexpr const char* kVertexSource = R"(
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec3 a_normal;
layout(location = 2) in vec4 a_color;
uniform mat4 u_model;
uniform mat4 u_viewProjection;
uniform mat3 u_normalMatrix;
uniform mat4 u_lightViewProjection;
out vec3 v_normal;
out vec4 v_color;
out vec3 v_world;
out vec4 v_shadow;
void main()
{
    v_normal = u_normalMatrix * a_normal;
    v_color = a_color;
    vec4 world = u_model * vec4(a_position, 1.0);
    v_world = world.xyz;
    v_shadow = u_lightViewProjection * world;
    gl_Position = u_viewProjection * world;
}
)";

// Calls SunVisibility without declaring it, so SunVisibilitySource must come first in the text.
// u_haze holds the start and end distances. With 100 and 300, a fragment 200 away is half haze
// colour. An end not beyond the start turns haze off, which also keeps smoothstep from edges where
// its result is undefined. Light and haze leave alpha alone.
constexpr const char* kLitFragmentSource = R"(
in vec3 v_normal;
in vec4 v_color;
in vec3 v_world;
in vec4 v_shadow;
uniform vec4 u_color;
uniform vec3 u_lightDirection;
uniform vec3 u_lightColor;
uniform vec3 u_ambient;
uniform vec3 u_cameraPosition;
uniform vec3 u_hazeColor;
uniform vec2 u_haze;
out vec4 o_color;
void main()
{
    vec3 normal = normalize(v_normal);
    float facing = dot(normal, -u_lightDirection);
    // Faces turned from the sun are in their own shade already; only lit faces ask the map.
    float diffuse = facing > 0.0 ? facing * SunVisibility(v_shadow, facing) : 0.0;
    vec4 base = v_color * u_color;
    vec3 color = base.rgb * (u_ambient + u_lightColor * diffuse);
    if (u_haze.y > u_haze.x)
        color = mix(color, u_hazeColor, smoothstep(u_haze.x, u_haze.y, length(u_cameraPosition - v_world)));
    o_color = vec4(color, base.a);
}
)";

constexpr const char* kUnlitFragmentSource = R"(
in vec3 v_normal;
in vec4 v_color;
uniform vec4 u_color;
out vec4 o_color;
void main()
{
    o_color = v_color * u_color;
}
)";

// Returns a shader object the caller must delete.
GLuint Compile(const GlApi& gl, GLenum stage, const char* header, const char* body)
{
    // The header is passed as the first string because #version has to come before everything else
    // in the joined source. The null lengths tell GL that both strings are null-terminated.
    const GLuint shader = gl.CreateShader(stage);
    const char* sources[] = {header, body};
    gl.ShaderSource(shader, 2, sources, nullptr);
    gl.CompileShader(shader);
    GLint ok = GL_FALSE;
    gl.GetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok != GL_TRUE)
    {
        // Zero-filled, so the message still ends properly if the driver writes no log; a log
        // longer than the buffer is cut short.
        char log[2048] = {};
        gl.GetShaderInfoLog(shader, sizeof(log), nullptr, log);
        gl.DeleteShader(shader);
        throw std::runtime_error(std::string(stage == GL_VERTEX_SHADER ? "vertex" : "fragment") +
                                 " shader does not compile: " + log);
    }
    return shader;
}

} // namespace

namespace
{

// The taps are chosen when the program is built, not by a uniform: a software rasteriser runs both sides of
// a branch, so a map lookup behind `if` costs the same as one taken.
constexpr const char* kSunVisibilityBody = R"(
uniform highp sampler2DShadow u_shadowMap;
uniform float u_shadowStrength;
// 1 where the sun reaches, down to 1 - strength in full shadow. `facing` (the cosine to the sun) steepens
// the bias on slopes, so faces do not shadow themselves.
float SunVisibility(vec4 shadowPosition, float facing)
{
#if SHADOW_TAPS == 0
    return 1.0;
#else
    if (u_shadowStrength <= 0.0)
        return 1.0;
    vec3 p = shadowPosition.xyz / shadowPosition.w * 0.5 + 0.5;
    if (p.x <= 0.0 || p.x >= 1.0 || p.y <= 0.0 || p.y >= 1.0 || p.z >= 1.0)
        return 1.0;
    float bias = mix(0.004, 0.0008, clamp(facing, 0.0, 1.0));
#if SHADOW_TAPS == 1
    return 1.0 - u_shadowStrength * (1.0 - texture(u_shadowMap, vec3(p.xy, p.z - bias)));
#else
    vec2 texel = 1.0 / vec2(textureSize(u_shadowMap, 0));
    float seen = 0.0;
    seen += texture(u_shadowMap, vec3(p.xy + vec2(-0.7, -0.7) * texel, p.z - bias));
    seen += texture(u_shadowMap, vec3(p.xy + vec2(0.7, -0.7) * texel, p.z - bias));
    seen += texture(u_shadowMap, vec3(p.xy + vec2(-0.7, 0.7) * texel, p.z - bias));
    seen += texture(u_shadowMap, vec3(p.xy + vec2(0.7, 0.7) * texel, p.z - bias));
    return 1.0 - u_shadowStrength * (1.0 - seen * 0.25);
#endif
#endif
}
)";

} // namespace

// The tap count becomes a #define, so each count needs a program of its own. Other values round
// down to a supported one: 3 gives 1, 9 gives 4 and -2 gives 0.
std::string SunVisibilitySource(int shadowTaps)
{
    return "#define SHADOW_TAPS " +
           std::to_string(shadowTaps >= 4  ? 4
                          : shadowTaps > 0 ? 1
                                           : 0) +
           "\n" + kSunVisibilityBody;
}

GLuint BuildProgram(const GlApi& gl, bool gles, const char* vertexSource, const char* fragmentSource, const char* what)
{
    const char* header = gles ? kGlesHeader : kDesktopHeader;
    const GLuint vertex = Compile(gl, GL_VERTEX_SHADER, header, vertexSource);
    GLuint fragment = 0;
    try
    {
        fragment = Compile(gl, GL_FRAGMENT_SHADER, header, fragmentSource);
    }
    catch (...)
    {
        // The fragment stage threw before a program existed, so nothing else would free the vertex
        // shader.
        gl.DeleteShader(vertex);
        throw;
    }
    const GLuint program = gl.CreateProgram();
    gl.AttachShader(program, vertex);
    gl.AttachShader(program, fragment);
    gl.LinkProgram(program);
    // Linked programs keep what they need; the shader objects can go.
    gl.DeleteShader(vertex);
    // Deletion is only flagged while a shader is attached, so both shaders go when the program
    // itself is deleted, including on the failed link below.
    gl.DeleteShader(fragment);
    GLint ok = GL_FALSE;
    gl.GetProgramiv(program, GL_LINK_STATUS, &ok);
    if (ok != GL_TRUE)
    {
        char log[2048] = {};
        gl.GetProgramInfoLog(program, sizeof(log), nullptr, log);
        gl.DeleteProgram(program);
        throw std::runtime_error(std::string(what) + " program does not link: " + log);
    }
    return program;
}

GlColorProgram BuildColorProgram(const GlApi& gl, bool lit, bool gles, int shadowTaps)
{
    GlColorProgram program;
    // GLSL needs a function declared before its first call, hence the order. The unlit program
    // ignores this string, so shadowTaps has no effect on it.
    const std::string litSource = SunVisibilitySource(shadowTaps) + kLitFragmentSource;
    program.id = BuildProgram(gl, gles, kVertexSource, lit ? litSource.c_str() : kUnlitFragmentSource, "colour");
    // A name the linked program does not use gives -1, and GL silently ignores uniform calls on
    // -1. The same list of lookups therefore serves both the lit and the unlit program.
    program.model = gl.GetUniformLocation(program.id, "u_model");
    program.viewProjection = gl.GetUniformLocation(program.id, "u_viewProjection");
    program.normalMatrix = gl.GetUniformLocation(program.id, "u_normalMatrix");
    program.color = gl.GetUniformLocation(program.id, "u_color");
    program.lightDirection = gl.GetUniformLocation(program.id, "u_lightDirection");
    program.lightColor = gl.GetUniformLocation(program.id, "u_lightColor");
    program.ambient = gl.GetUniformLocation(program.id, "u_ambient");
    program.lightViewProjection = gl.GetUniformLocation(program.id, "u_lightViewProjection");
    program.shadowMap = gl.GetUniformLocation(program.id, "u_shadowMap");
    program.shadowStrength = gl.GetUniformLocation(program.id, "u_shadowStrength");
    program.cameraPosition = gl.GetUniformLocation(program.id, "u_cameraPosition");
    program.hazeColor = gl.GetUniformLocation(program.id, "u_hazeColor");
    program.haze = gl.GetUniformLocation(program.id, "u_haze");
    return program;
}

} // namespace sf
