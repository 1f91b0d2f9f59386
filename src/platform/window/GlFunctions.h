/*
 * Lists the OpenGL entry points once, as rows of pointer type and short name, and expands that
 * list into the declarations below; the .cpp expands the same rows into the definitions and the
 * lookups, so the three cannot drift apart. Each name becomes a variable in engine::gl, and a call
 * such as gl::Clear goes through that pointer. The pointers are null until Load has stored an
 * address in them, so Load has to return true before the renderer makes its first call.
 */
#pragma once
// Our own loader for the OpenGL 3.3 core functions the renderer uses: pointers fetched from
// the driver once a context exists. Private to the window library. Call as gl::Clear(...).
#include <GL/glcorearb.h>

// To use another OpenGL function, add one row here and nothing else. The first column is its
// pointer type from glcorearb.h and the second its name without the "gl" prefix, which Load puts
// back: X(PFNGLCLEARPROC, Clear) declares a pointer Clear and looks up "glClear". A row also makes
// the function a requirement, as Load returns false when one lookup fails. Row order only decides
// which absent name is reported first. Each row but the last must end in a backslash, or the list
// stops there.
#define NC_GL_FUNCTIONS(X)                                              \
    X(PFNGLGETSTRINGPROC, GetString)                                    \
    X(PFNGLGETINTEGERVPROC, GetIntegerv)                                \
    X(PFNGLGETERRORPROC, GetError)                                      \
    X(PFNGLVIEWPORTPROC, Viewport)                                      \
    X(PFNGLCLEARCOLORPROC, ClearColor)                                  \
    X(PFNGLCLEARPROC, Clear)                                            \
    X(PFNGLENABLEPROC, Enable)                                          \
    X(PFNGLDISABLEPROC, Disable)                                        \
    X(PFNGLBLENDFUNCPROC, BlendFunc)                                    \
    X(PFNGLDEPTHMASKPROC, DepthMask)                                    \
    X(PFNGLDEPTHFUNCPROC, DepthFunc)                                    \
    X(PFNGLCULLFACEPROC, CullFace)                                      \
    X(PFNGLFRONTFACEPROC, FrontFace)                                    \
    X(PFNGLREADPIXELSPROC, ReadPixels)                                  \
    X(PFNGLREADBUFFERPROC, ReadBuffer)                                  \
    X(PFNGLPIXELSTOREIPROC, PixelStorei)                                \
    X(PFNGLFINISHPROC, Finish)                                          \
    X(PFNGLGENVERTEXARRAYSPROC, GenVertexArrays)                        \
    X(PFNGLBINDVERTEXARRAYPROC, BindVertexArray)                        \
    X(PFNGLDELETEVERTEXARRAYSPROC, DeleteVertexArrays)                  \
    X(PFNGLGENBUFFERSPROC, GenBuffers)                                  \
    X(PFNGLBINDBUFFERPROC, BindBuffer)                                  \
    X(PFNGLBUFFERDATAPROC, BufferData)                                  \
    X(PFNGLBUFFERSUBDATAPROC, BufferSubData)                            \
    X(PFNGLDELETEBUFFERSPROC, DeleteBuffers)                            \
    X(PFNGLVERTEXATTRIBPOINTERPROC, VertexAttribPointer)                \
    X(PFNGLENABLEVERTEXATTRIBARRAYPROC, EnableVertexAttribArray)        \
    X(PFNGLCREATESHADERPROC, CreateShader)                              \
    X(PFNGLSHADERSOURCEPROC, ShaderSource)                              \
    X(PFNGLCOMPILESHADERPROC, CompileShader)                            \
    X(PFNGLGETSHADERIVPROC, GetShaderiv)                                \
    X(PFNGLGETSHADERINFOLOGPROC, GetShaderInfoLog)                      \
    X(PFNGLDELETESHADERPROC, DeleteShader)                              \
    X(PFNGLCREATEPROGRAMPROC, CreateProgram)                            \
    X(PFNGLATTACHSHADERPROC, AttachShader)                              \
    X(PFNGLBINDATTRIBLOCATIONPROC, BindAttribLocation)                  \
    X(PFNGLLINKPROGRAMPROC, LinkProgram)                                \
    X(PFNGLGETPROGRAMIVPROC, GetProgramiv)                              \
    X(PFNGLGETPROGRAMINFOLOGPROC, GetProgramInfoLog)                    \
    X(PFNGLUSEPROGRAMPROC, UseProgram)                                  \
    X(PFNGLDELETEPROGRAMPROC, DeleteProgram)                            \
    X(PFNGLGETUNIFORMLOCATIONPROC, GetUniformLocation)                  \
    X(PFNGLUNIFORM1IPROC, Uniform1i)                                    \
    X(PFNGLUNIFORM1FPROC, Uniform1f)                                    \
    X(PFNGLUNIFORM2FPROC, Uniform2f)                                    \
    X(PFNGLUNIFORM3FPROC, Uniform3f)                                    \
    X(PFNGLUNIFORM4FPROC, Uniform4f)                                    \
    X(PFNGLUNIFORM3FVPROC, Uniform3fv)                                  \
    X(PFNGLUNIFORM4FVPROC, Uniform4fv)                                  \
    X(PFNGLUNIFORMMATRIX3FVPROC, UniformMatrix3fv)                      \
    X(PFNGLUNIFORMMATRIX4FVPROC, UniformMatrix4fv)                      \
    X(PFNGLGENTEXTURESPROC, GenTextures)                                \
    X(PFNGLBINDTEXTUREPROC, BindTexture)                                \
    X(PFNGLTEXIMAGE2DPROC, TexImage2D)                                  \
    X(PFNGLTEXPARAMETERIPROC, TexParameteri)                            \
    X(PFNGLDELETETEXTURESPROC, DeleteTextures)                          \
    X(PFNGLACTIVETEXTUREPROC, ActiveTexture)                            \
    X(PFNGLDRAWELEMENTSPROC, DrawElements)                              \
    X(PFNGLGENFRAMEBUFFERSPROC, GenFramebuffers)                        \
    X(PFNGLBINDFRAMEBUFFERPROC, BindFramebuffer)                        \
    X(PFNGLFRAMEBUFFERTEXTURE2DPROC, FramebufferTexture2D)              \
    X(PFNGLCHECKFRAMEBUFFERSTATUSPROC, CheckFramebufferStatus)          \
    X(PFNGLDELETEFRAMEBUFFERSPROC, DeleteFramebuffers)                  \
    X(PFNGLDRAWBUFFERPROC, DrawBuffer)                                  \
    X(PFNGLDRAWARRAYSPROC, DrawArrays)                                  \
    X(PFNGLPOLYGONOFFSETPROC, PolygonOffset)                            \
    X(PFNGLBLITFRAMEBUFFERPROC, BlitFramebuffer)                        \
    X(PFNGLSCISSORPROC, Scissor)

namespace engine::gl {

// The extern keeps this a declaration: the files that include the header share the one pointer
// defined in GlFunctions.cpp. Without it each of them would define its own variable of that name
// and the link would fail on duplicates.
#define NC_GL_DECLARE(type, name) extern type name;
// The expansion has to sit in the same namespace as the one in GlFunctions.cpp, or the two would
// name different variables. The helper macro is dropped right after, while NC_GL_FUNCTIONS stays
// defined because the .cpp expands it again.
NC_GL_FUNCTIONS(NC_GL_DECLARE)
#undef NC_GL_DECLARE

// Fetches every function from the current context. False (with the missing name in
// `missing`) when the driver lacks one.
bool Load(const char** missing);

}  // namespace engine::gl
