/*
 * Passes the address to SDL and turns a non-zero result into false plus SDL's error text.
 */
#include "engine/platform/SystemBrowser.h"

#include <SDL.h>

namespace sf
{

bool OpenInSystemBrowser(const std::string& url, std::string& outError)
{
    if (SDL_OpenURL(url.c_str()) != 0)
    {
        outError = SDL_GetError();
        return false;
    }
    return true;
}

} // namespace sf
