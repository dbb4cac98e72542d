/*
 * One list of functions drives the whole table: each row names a pointer type and a function, and
 * GlApi expands the list into one null pointer per row. Load has to succeed before any GL call
 * goes through the table, because until then there is nothing to call. The GL header supplies
 * types and constants, and it declares linkable prototypes only when GL_GLEXT_PROTOTYPES is
 * defined, which is why the pointers are enough to build without a GL library. A function the
 * renderer newly needs gets a row here instead of a member written by hand.
 */
#pragma once
// The OpenGL entry points the renderer uses, looked up through the window's loader at start-up: the same
// code then runs on desktop GL 3.3 core and on GLES 3, with no GL library linked at build time.
// Only engine/render_gl includes this.

#include <GL/glcorearb.h>

#include <string>

namespace sf
{

// Each row is the pointer type from the GL header and the function's name without its "gl" prefix.
// A row has to exist in both GL 3.3 core and GLES 3, since one absent function makes Load fail:
// DrawBuffers is in both, while the singular glDrawBuffer is desktop only. Every row but the last
// ends in a backslash, and a // comment between rows would swallow the rows after it, because
// lines are joined before comments are removed. A repeated name does not compile, as it would
// declare the same member twice.
#define SF_GL_FUNCTIONS(X)                                                                                             \
    X(PFNGLGETSTRINGPROC, GetString)                                                                                   \
    X(PFNGLGETERRORPROC, GetError)                                                                                     \
    X(PFNGLENABLEPROC, Enable)                                                                                         \
    X(PFNGLDISABLEPROC, Disable)                                                                                       \
    X(PFNGLCULLFACEPROC, CullFace)                                                                                     \
    X(PFNGLFRONTFACEPROC, FrontFace)                                                                                   \
    X(PFNGLDEPTHFUNCPROC, DepthFunc)                                                                                   \
    X(PFNGLDEPTHMASKPROC, DepthMask)                                                                                   \
    X(PFNGLBLENDFUNCPROC, BlendFunc)                                                                                   \
    X(PFNGLVIEWPORTPROC, Viewport)                                                                                     \
    X(PFNGLCLEARCOLORPROC, ClearColor)                                                                                 \
    X(PFNGLCLEARPROC, Clear)                                                                                           \
    X(PFNGLPIXELSTOREIPROC, PixelStorei)                                                                               \
    X(PFNGLREADPIXELSPROC, ReadPixels)                                                                                 \
    X(PFNGLCREATESHADERPROC, CreateShader)                                                                             \
    X(PFNGLSHADERSOURCEPROC, ShaderSource)                                                                             \
    X(PFNGLCOMPILESHADERPROC, CompileShader)                                                                           \
    X(PFNGLGETSHADERIVPROC, GetShaderiv)                                                                               \
    X(PFNGLGETSHADERINFOLOGPROC, GetShaderInfoLog)                                                                     \
    X(PFNGLDELETESHADERPROC, DeleteShader)                                                                             \
    X(PFNGLCREATEPROGRAMPROC, CreateProgram)                                                                           \
    X(PFNGLATTACHSHADERPROC, AttachShader)                                                                             \
    X(PFNGLLINKPROGRAMPROC, LinkProgram)                                                                               \
    X(PFNGLGETPROGRAMIVPROC, GetProgramiv)                                                                             \
    X(PFNGLGETPROGRAMINFOLOGPROC, GetProgramInfoLog)                                                                   \
    X(PFNGLDELETEPROGRAMPROC, DeleteProgram)                                                                           \
    X(PFNGLUSEPROGRAMPROC, UseProgram)                                                                                 \
    X(PFNGLGETUNIFORMLOCATIONPROC, GetUniformLocation)                                                                 \
    X(PFNGLUNIFORMMATRIX4FVPROC, UniformMatrix4fv)                                                                     \
    X(PFNGLUNIFORMMATRIX3FVPROC, UniformMatrix3fv)                                                                     \
    X(PFNGLUNIFORM4FVPROC, Uniform4fv)                                                                                 \
    X(PFNGLUNIFORM3FVPROC, Uniform3fv)                                                                                 \
    X(PFNGLGENVERTEXARRAYSPROC, GenVertexArrays)                                                                       \
    X(PFNGLBINDVERTEXARRAYPROC, BindVertexArray)                                                                       \
    X(PFNGLDELETEVERTEXARRAYSPROC, DeleteVertexArrays)                                                                 \
    X(PFNGLGENBUFFERSPROC, GenBuffers)                                                                                 \
    X(PFNGLBINDBUFFERPROC, BindBuffer)                                                                                 \
    X(PFNGLBUFFERDATAPROC, BufferData)                                                                                 \
    X(PFNGLDELETEBUFFERSPROC, DeleteBuffers)                                                                           \
    X(PFNGLENABLEVERTEXATTRIBARRAYPROC, EnableVertexAttribArray)                                                       \
    X(PFNGLVERTEXATTRIBPOINTERPROC, VertexAttribPointer)                                                               \
    X(PFNGLDRAWELEMENTSPROC, DrawElements)                                                                             \
    X(PFNGLDRAWARRAYSPROC, DrawArrays)                                                                                 \
    X(PFNGLGENFRAMEBUFFERSPROC, GenFramebuffers)                                                                       \
    X(PFNGLBINDFRAMEBUFFERPROC, BindFramebuffer)                                                                       \
    X(PFNGLDELETEFRAMEBUFFERSPROC, DeleteFramebuffers)                                                                 \
    X(PFNGLCHECKFRAMEBUFFERSTATUSPROC, CheckFramebufferStatus)                                                         \
    X(PFNGLFRAMEBUFFERRENDERBUFFERPROC, FramebufferRenderbuffer)                                                       \
    X(PFNGLGENRENDERBUFFERSPROC, GenRenderbuffers)                                                                     \
    X(PFNGLBINDRENDERBUFFERPROC, BindRenderbuffer)                                                                     \
    X(PFNGLRENDERBUFFERSTORAGEPROC, RenderbufferStorage)                                                               \
    X(PFNGLDELETERENDERBUFFERSPROC, DeleteRenderbuffers)                                                               \
    X(PFNGLBLITFRAMEBUFFERPROC, BlitFramebuffer)                                                                       \
    X(PFNGLGENTEXTURESPROC, GenTextures)                                                                               \
    X(PFNGLDELETETEXTURESPROC, DeleteTextures)                                                                         \
    X(PFNGLBINDTEXTUREPROC, BindTexture)                                                                               \
    X(PFNGLTEXIMAGE2DPROC, TexImage2D)                                                                                 \
    X(PFNGLTEXPARAMETERIPROC, TexParameteri)                                                                           \
    X(PFNGLACTIVETEXTUREPROC, ActiveTexture)                                                                           \
    X(PFNGLUNIFORM1IPROC, Uniform1i)                                                                                   \
    X(PFNGLUNIFORM1FPROC, Uniform1f)                                                                                   \
    X(PFNGLFRAMEBUFFERTEXTURE2DPROC, FramebufferTexture2D)                                                             \
    X(PFNGLDRAWBUFFERSPROC, DrawBuffers)                                                                               \
    X(PFNGLREADBUFFERPROC, ReadBuffer)                                                                                 \
    X(PFNGLUNIFORM2FVPROC, Uniform2fv)                                                                                 \
    X(PFNGLBLENDFUNCSEPARATEPROC, BlendFuncSeparate)                                                                   \
    X(PFNGLSCISSORPROC, Scissor)

// The table holds addresses only and owns no GL object, so copying it is cheap and destroying it
// releases nothing. GL calls act on the context current on the calling thread, so one must be
// current whenever a member is used, and on some platforms, Windows among them, the looked-up
// addresses may also depend on that context; make it current before Load. The loader is a plain
// function pointer, which a lambda with captures cannot convert to, so any state it needs has to
// travel through the separate `context` pointer.
struct GlApi
{
// Turns a row into a member: X(PFNGLENABLEPROC, Enable) becomes "PFNGLENABLEPROC Enable =
// nullptr;". The semicolon is part of the macro because the rows have no separators between them.
// The header's pointer types also carry the platform's calling convention, which a handwritten
// signature could easily miss. The null start gives an unloaded table a known state, though
// calling through it is still undefined behaviour.
#define SF_GL_MEMBER(type, name) type name = nullptr;
    // The macro's name is passed without arguments, so it is expanded only when the list puts it
    // in front of each row's parentheses. Members therefore appear in the order of the rows. The
    // helper is undefined straight afterwards to keep it from leaking into including files, but
    // the list itself stays defined and can be expanded again with another macro; being a macro,
    // it ignores the namespace around it. A type paired with the wrong name still compiles here,
    // so check both halves of a new row.
    SF_GL_FUNCTIONS(SF_GL_MEMBER)
#undef SF_GL_MEMBER

    // Looks every function up by its "gl" name; throws std::runtime_error naming the first one missing.
    void Load(void* (*getProcAddress)(const char* name, void* context), void* context);
};

} // namespace sf
