#pragma once
// Draws a UI draw list into a CPU image without a GPU: the reference the GL pass is compared with, and
// how headless tools write screen pictures when no window can be opened.

#include "engine/platform/Image.h"
#include "engine/ui/UIDrawList.h"

namespace sf
{

class UITextureStore;

// Blends every command over `background` (alpha blending, bilinear sampling, clip rectangles).
Image RasterizeDrawList(const UIDrawList& list, const UITextureStore& textures, Color background = kColorBlack);

} // namespace sf
