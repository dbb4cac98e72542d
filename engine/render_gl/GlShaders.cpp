#include "engine/render_gl/GlShaders.h"

#include <stdexcept>
#include <string>

namespace sf
{
namespace
{

constexpr const char* kDesktopHeader = "#version 330 core\n";
constexpr const char* kGlesHeader = "#version 300 es\nprecision mediump float;\n";

constexpr const char* kVertexSource = R"(
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec3 a_normal;
layout(location = 2) in vec4 a_color;
uniform mat4 u_model;
uniform mat4 u_viewProjection;
uniform mat3 u_normalMatrix;
out vec3 v_normal;
out vec4 v_color;
void main()
{
    v_normal = u_normalMatrix * a_normal;
    v_color = a_color;
    gl_Position = u_viewProjection * (u_model * vec4(a_position, 1.0));
}
)";

constexpr const char* kLitFragmentSource = R"(
in vec3 v_normal;
in vec4 v_color;
uniform vec4 u_color;
uniform vec3 u_lightDirection;
uniform vec3 u_lightColor;
uniform vec3 u_ambient;
out vec4 o_color;
void main()
{
    vec3 normal = normalize(v_normal);
    float diffuse = max(dot(normal, -u_lightDirection), 0.0);
    vec4 base = v_color * u_color;
    o_color = vec4(base.rgb * (u_ambient + u_lightColor * diffuse), base.a);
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

GLuint Compile(const GlApi& gl, GLenum stage, const char* header, const char* body)
{
    const GLuint shader = gl.CreateShader(stage);
    const char* sources[] = {header, body};
    gl.ShaderSource(shader, 2, sources, nullptr);
    gl.CompileShader(shader);
    GLint ok = GL_FALSE;
    gl.GetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok != GL_TRUE)
    {
        char log[2048] = {};
        gl.GetShaderInfoLog(shader, sizeof(log), nullptr, log);
        gl.DeleteShader(shader);
        throw std::runtime_error(std::string(stage == GL_VERTEX_SHADER ? "vertex" : "fragment") +
                                 " shader does not compile: " + log);
    }
    return shader;
}

} // namespace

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
        gl.DeleteShader(vertex);
        throw;
    }
    const GLuint program = gl.CreateProgram();
    gl.AttachShader(program, vertex);
    gl.AttachShader(program, fragment);
    gl.LinkProgram(program);
    // Linked programs keep what they need; the shader objects can go.
    gl.DeleteShader(vertex);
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

GlColorProgram BuildColorProgram(const GlApi& gl, bool lit, bool gles)
{
    GlColorProgram program;
    program.id = BuildProgram(gl, gles, kVertexSource, lit ? kLitFragmentSource : kUnlitFragmentSource, "colour");
    program.model = gl.GetUniformLocation(program.id, "u_model");
    program.viewProjection = gl.GetUniformLocation(program.id, "u_viewProjection");
    program.normalMatrix = gl.GetUniformLocation(program.id, "u_normalMatrix");
    program.color = gl.GetUniformLocation(program.id, "u_color");
    program.lightDirection = gl.GetUniformLocation(program.id, "u_lightDirection");
    program.lightColor = gl.GetUniformLocation(program.id, "u_lightColor");
    program.ambient = gl.GetUniformLocation(program.id, "u_ambient");
    return program;
}

} // namespace sf
