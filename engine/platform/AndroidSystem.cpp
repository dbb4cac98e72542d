/*
 * Each function picks its body at compile time, so a build for another platform makes no SDL call
 * here.
 */
#include "engine/platform/AndroidSystem.h"

#if defined(__ANDROID__)
#include <SDL_system.h>
#endif

namespace sf
{

void* AndroidJniEnv()
{
#if defined(__ANDROID__)
    return SDL_AndroidGetJNIEnv();
#else
    return nullptr;
#endif
}

void* AndroidActivity()
{
#if defined(__ANDROID__)
    return SDL_AndroidGetActivity();
#else
    return nullptr;
#endif
}

} // namespace sf
