/*
 * Fills the members of `GlApi` by expanding the function list into one lookup and null check per
 * name.
 */
#include "engine/render_gl/GlApi.h"

#include <stdexcept>

namespace sf
{

void GlApi::Load(void* (*getProcAddress)(const char* name, void* context), void* context)
{
// `"gl" #name` joins into one literal: `Enable` is looked up as "glEnable".
#define SF_GL_LOAD(type, name)                                                                                         \
    name = reinterpret_cast<type>(getProcAddress("gl" #name, context));                                                \
    if (name == nullptr)                                                                                               \
        throw std::runtime_error("the OpenGL driver lacks gl" #name);
    SF_GL_FUNCTIONS(SF_GL_LOAD)
#undef SF_GL_LOAD
}

} // namespace sf
