#pragma once
// The renderer's two colour programs, lit (directional light with shadows, ambient and haze) and unlit. Their sources
// keep to what GLSL 3.30 and GLSL ES 3.00 share; only the first lines differ.

#include "engine/render_gl/GlApi.h"

#include <string>

namespace sf
{

struct GlColorProgram
{
    GLuint id = 0;
    GLint model = -1;
    GLint viewProjection = -1;
    GLint normalMatrix = -1;
    GLint color = -1;
    GLint lightDirection = -1; // -1 in the unlit program
    GLint lightColor = -1;
    GLint ambient = -1;
    GLint lightViewProjection = -1;
    GLint shadowMap = -1; // the rest -1 in the unlit program
    GLint shadowStrength = -1;
    GLint cameraPosition = -1;
    GLint hazeColor = -1;
    GLint haze = -1;
};

// The texture unit the sun's shadow map is bound to while the world draws.
inline constexpr int kShadowMapUnit = 1;
// GLSL `float SunVisibility(vec4 shadowPosition, float facing)` and its uniforms, for fragment shaders that
// receive shadows: put it before the shader's own source. `shadowTaps` is 0 (no shadows), 1 (hard edges) or 4
// (softened).
std::string SunVisibilitySource(int shadowTaps);

// Vertex attribute slots both programs read.
inline constexpr GLuint kPositionAttribute = 0;
inline constexpr GLuint kNormalAttribute = 1;
inline constexpr GLuint kColorAttribute = 2;

// Throws std::runtime_error with the compiler's or linker's log.
GlColorProgram BuildColorProgram(const GlApi& gl, bool lit, bool gles, int shadowTaps);
// Compiles and links a program from sources written for both GLSL 3.30 and GLSL ES 3.00 (the version line is
// added here). Throws std::runtime_error naming `what` with the compiler's or linker's log.
GLuint BuildProgram(const GlApi& gl, bool gles, const char* vertexSource, const char* fragmentSource, const char* what);

} // namespace sf
