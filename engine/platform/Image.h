#pragma once
// An RGBA8 picture in memory (a screenshot, a texture to share) and its PNG file form.

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace sf
{

struct Image
{
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba; // rows top to bottom, 4 bytes a pixel

    bool empty() const { return width <= 0 || height <= 0; }
};

// Writes the image as a PNG, replacing any file; on failure returns false and says why in `error`.
bool WritePng(const std::filesystem::path& path, const Image& image, std::string& error);
// Reads a PNG (or any format stb understands) as RGBA8; an empty image and `error` on failure.
Image ReadImage(const std::filesystem::path& path, std::string& error);

} // namespace sf
