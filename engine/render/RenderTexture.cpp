/*
 * Checks the size once, at construction; no setter changes it afterwards, so aspect() never
 * divides by zero.
 */
#include "engine/render/RenderTexture.h"

#include <fmt/format.h>

#include <stdexcept>

namespace sf
{

RenderTexture::RenderTexture(int width, int height) : _size(width, height)
{
    if (width < 1 || height < 1 || width > kMaxSize || height > kMaxSize)
        throw std::invalid_argument(
            fmt::format("a render texture is 1 to {} pixels a side, not {} x {}", kMaxSize, width, height));
}

} // namespace sf
