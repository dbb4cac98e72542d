/*
 * Draws the world's UI over whatever framebuffer is bound, as textured and tinted triangles. Each
 * Draw asks the UISystem for a fresh list, uploads its vertices and indices whole, and then runs
 * the commands in order, so later ones cover earlier ones. Texture turns a command's texture id
 * into a GL texture, either from a cache of uploaded images or through the lookup for pictures the
 * cameras drew. Draw sets neither framebuffer nor viewport, so the caller must have both ready for
 * the size it passes.
 */
#include "engine/render_gl/GlUIPass.h"

#include "engine/render_gl/GlApi.h"
#include "engine/render_gl/GlShaders.h"
#include "engine/ui/UISystem.h"
#include "engine/ui/UITextureStore.h"

#include <glm/gtc/type_ptr.hpp>

#include <cstddef>

namespace sf
{
namespace
{
// Only the first two components of u_screen are read: the UI screen's width and height. On a 1920
// by 1080 screen, the point (960, 270) lands at (0, 0.5) in clip space.
constexpr const char* kVertexSource = R"(
layout(location = 0) in vec2 a_position;
layout(location = 1) in vec2 a_uv;
layout(location = 2) in vec4 a_color;
uniform vec4 u_screen;
out vec2 v_uv;
out vec4 v_color;
void main()
{
    // Pixels with +y down to clip space.
    gl_Position = vec4(a_position.x / u_screen.x * 2.0 - 1.0, 1.0 - a_position.y / u_screen.y * 2.0, 0.0, 1.0);
    v_uv = a_uv;
    v_color = a_color;
}
)";

// u_premultiplied is set to 0 or 1, so mix acts as a switch. White at alpha 0.5 stays (1, 1, 1,
// 0.5) for an ordinary image and becomes (0.5, 0.5, 0.5, 0.5) for a premultiplied one.
constexpr const char* kFragmentSource = R"(
in vec2 v_uv;
in vec4 v_color;
uniform sampler2D u_texture;
uniform float u_premultiplied;
out vec4 o_color;
void main()
{
    // A premultiplied texture takes the tint's alpha into its colour as well.
    vec4 tint = mix(v_color, vec4(v_color.rgb * v_color.a, v_color.a), u_premultiplied);
    o_color = texture(u_texture, v_uv) * tint;
}
)";
} // namespace

GlUIPass::GlUIPass(GlApi& gl, bool gles, RenderTextureLookup renderTextures)
    : _gl(&gl), _renderTextures(std::move(renderTextures))
{
    // Built before the buffers because it can throw, and the destructor does not run for a
    // half-constructed object.
    _program = BuildProgram(gl, gles, kVertexSource, kFragmentSource, "UI");
    _screenUniform = gl.GetUniformLocation(_program, "u_screen");
    _textureUniform = gl.GetUniformLocation(_program, "u_texture");
    _premultipliedUniform = gl.GetUniformLocation(_program, "u_premultiplied");
    gl.GenVertexArrays(1, &_vertexArray);
    gl.GenBuffers(1, &_vertexBuffer);
    gl.GenBuffers(1, &_indexBuffer);
    gl.BindVertexArray(_vertexArray);
    gl.BindBuffer(GL_ARRAY_BUFFER, _vertexBuffer);
    // Bound while the vertex array is bound, so the array remembers it. The vertex buffer is
    // remembered through the attribute pointers set below, which is why it must be bound before
    // them.
    gl.BindBuffer(GL_ELEMENT_ARRAY_BUFFER, _indexBuffer);
    gl.EnableVertexAttribArray(0);
    gl.VertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(UIVertex),
                           reinterpret_cast<void*>(offsetof(UIVertex, position)));
    gl.EnableVertexAttribArray(1);
    gl.VertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(UIVertex), reinterpret_cast<void*>(offsetof(UIVertex, uv)));
    gl.EnableVertexAttribArray(2);
    // Colour bytes are normalized, so 255 reaches the shader as 1.0.
    gl.VertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(UIVertex),
                           reinterpret_cast<void*>(offsetof(UIVertex, color)));
    gl.BindVertexArray(0);
}

GlUIPass::~GlUIPass()
{
    // Only uploaded images are in this map. Ids from the render texture lookup belong to their
    // owner and are not deleted here.
    for (auto& [id, texture] : _textures)
        _gl->DeleteTextures(1, &texture.id);
    _gl->DeleteBuffers(1, &_vertexBuffer);
    _gl->DeleteBuffers(1, &_indexBuffer);
    _gl->DeleteVertexArrays(1, &_vertexArray);
    _gl->DeleteProgram(_program);
}

// Returns 0 when there is nothing to show, and Draw then skips the command. May leave a different
// texture bound on the active unit.
unsigned int GlUIPass::Texture(const UITextureStore& store, int textureId, bool& outPremultiplied)
{
    outPremultiplied = false;
    const UITexture* source = store.Find(textureId);
    if (source == nullptr)
        return 0;
    if (source->isRenderTexture)
    {
        // The lock keeps the picture alive during the lookup; one already destroyed gives 0.
        const std::shared_ptr<const RenderTexture> picture = source->renderTexture.lock();
        outPremultiplied = true;
        return picture && _renderTextures ? _renderTextures(*picture) : 0;
    }
    if (source->image.empty())
        return 0;
    GpuTexture& texture = _textures[textureId];
    GlApi& gl = *_gl;
    if (texture.id == 0)
        gl.GenTextures(1, &texture.id);
    gl.BindTexture(GL_TEXTURE_2D, texture.id);
    // Pixels and wrap mode are sent only when the version differs, so a change to either in the
    // store shows up only with a new version.
    if (texture.version != source->version)
    {
        // Rows top to bottom, so v = 0 is the picture's top row, as the draw list expects.
        gl.PixelStorei(GL_UNPACK_ALIGNMENT, 1);
        gl.TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, source->image.width, source->image.height, 0, GL_RGBA,
                      GL_UNSIGNED_BYTE, source->image.rgba.data());
        // Only level 0 is uploaded. GL's default minifying filter expects mipmaps and would leave
        // the texture incomplete.
        gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        const GLint wrap = source->repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
        gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
        gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
        texture.version = source->version;
    }
    return texture.id;
}

// Returns the number of draw calls issued, without the skipped commands. With no UI or an empty
// list it returns before touching GL state.
std::size_t GlUIPass::Draw(const World& world, int targetWidth, int targetHeight)
{
    UISystem* ui = UISystem::Find(world);
    if (ui == nullptr)
        return 0;
    ui->BuildDrawList(_list);
    if (_list.commands.empty())
        return 0;

    GlApi& gl = *_gl;
    gl.Disable(GL_DEPTH_TEST);
    gl.Disable(GL_CULL_FACE);
    gl.Enable(GL_BLEND);
    // Alpha has its own factors so that drawing over an opaque target keeps it opaque: source 0.5
    // over 1 gives 0.5 + 0.5 = 1, where GL_SRC_ALPHA would give 0.75.
    gl.BlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    gl.UseProgram(_program);
    const glm::vec4 screen(_list.screenSize, 0.0f, 0.0f);
    gl.Uniform4fv(_screenUniform, 1, glm::value_ptr(screen));
    gl.Uniform1i(_textureUniform, 0);
    gl.ActiveTexture(GL_TEXTURE0);
    gl.BindVertexArray(_vertexArray);
    gl.BindBuffer(GL_ARRAY_BUFFER, _vertexBuffer);
    gl.BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(_list.vertices.size() * sizeof(UIVertex)),
                  _list.vertices.data(), GL_STREAM_DRAW);
    gl.BindBuffer(GL_ELEMENT_ARRAY_BUFFER, _indexBuffer);
    gl.BufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(_list.indices.size() * sizeof(std::uint32_t)),
                  _list.indices.data(), GL_STREAM_DRAW);

    // The list is laid out for the UI's screen; it fills the target whatever its size.
    const float sx = static_cast<float>(targetWidth) / std::max(1.0f, _list.screenSize.x);
    // These scales serve the clip rectangles only, since the vertex shader already maps positions
    // by the UI's screen size. The lower bound of 1 avoids dividing by zero.
    const float sy = static_cast<float>(targetHeight) / std::max(1.0f, _list.screenSize.y);
    std::size_t calls = 0;
    bool blendingPremultiplied = false;
    // A uniform keeps its value between frames, so it is reset to agree with blendingPremultiplied
    // and the blend factors set above.
    gl.Uniform1f(_premultipliedUniform, 0.0f);
    for (const UIDrawCommand& command : _list.commands)
    {
        bool premultiplied = false;
        const unsigned int texture = Texture(ui->textures(), command.textureId, premultiplied);
        if (texture == 0)
            continue;
        if (premultiplied != blendingPremultiplied)
        {
            // A camera's picture over a cleared, transparent texture already holds colour × alpha.
            gl.BlendFuncSeparate(premultiplied ? GL_ONE : GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE,
                                 GL_ONE_MINUS_SRC_ALPHA);
            gl.Uniform1f(_premultipliedUniform, premultiplied ? 1.0f : 0.0f);
            blendingPremultiplied = premultiplied;
        }
        // Must follow Texture, which may have bound another texture or, for a render texture, need
        // not have bound one.
        gl.BindTexture(GL_TEXTURE_2D, texture);
        if (command.clipped)
        {
            // With a target 720 high and a UI screen 1080 high, a clip from y 150 to 450 becomes
            // about 100 to 300, so the scissor starts at row 420 and is 200 high.
            gl.Enable(GL_SCISSOR_TEST);
            // GL counts scissor rows from the bottom.
            gl.Scissor(static_cast<GLint>(command.clip.min.x * sx),
                       static_cast<GLint>(static_cast<float>(targetHeight) - command.clip.max.y * sy),
                       static_cast<GLsizei>(command.clip.width() * sx),
                       static_cast<GLsizei>(command.clip.height() * sy));
        }
        else
        {
            gl.Disable(GL_SCISSOR_TEST);
        }
        // With an index buffer bound, the last argument is a byte offset: firstIndex 6 starts at
        // byte 24.
        gl.DrawElements(
            GL_TRIANGLES, static_cast<GLsizei>(command.indexCount), GL_UNSIGNED_INT,
            reinterpret_cast<void*>(static_cast<std::uintptr_t>(command.firstIndex) * sizeof(std::uint32_t)));
        ++calls;
    }
    // The last command may have left the scissor on, and it would also cut later draws and clears.
    // Depth testing and culling stay off, so a pass that needs them must enable them itself.
    gl.Disable(GL_SCISSOR_TEST);
    gl.Disable(GL_BLEND);
    gl.BindVertexArray(0);
    gl.UseProgram(0);
    return calls;
}

} // namespace sf
