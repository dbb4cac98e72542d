/*
 * Saves and loads images as tightly packed rows of four bytes per pixel. Writing encodes the PNG
 * wholly in memory before touching the disk, and reading takes in the whole file before decoding
 * it. Both report failure through the error text, which is left alone on success.
 */
#include "engine/platform/Image.h"

#include <stb_image.h>
#include <stb_image_write.h>

#include <fstream>
#include <iterator>

namespace sf
{
namespace
{

// The encoder may deliver its output in several pieces, so each is appended after the last.
void AppendToVector(void* context, void* data, int size)
{
    auto* bytes = static_cast<std::vector<char>*>(context);
    bytes->insert(bytes->end(), static_cast<const char*>(data), static_cast<const char*>(data) + size);
}

} // namespace

bool WritePng(const std::filesystem::path& path, const Image& image, std::string& error)
{
    // Widening the width first makes the product a size_t one, so it does not overflow int; a 2 x
    // 2 image needs 16 bytes.
    if (image.empty() || image.rgba.size() != static_cast<std::size_t>(image.width) * image.height * 4)
    {
        error = "the image is empty or its pixels do not match its size";
        return false;
    }
    std::vector<char> encoded;
    if (stbi_write_png_to_func(AppendToVector, &encoded, image.width, image.height, 4, image.rgba.data(),
                               image.width * 4) == 0)
    {
        error = "PNG encoding failed";
        return false;
    }
    // Write beside the target and rename, so a reader never sees half a file.
    std::filesystem::path temporary = path;
    // Appending to the full name keeps the temporary in the target's directory, so the rename
    // stays within one folder.
    temporary += ".part";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out.write(encoded.data(), static_cast<std::streamsize>(encoded.size()));
        if (!out)
        {
            error = "cannot write '" + temporary.string() + "'";
            return false;
        }
    }
    std::error_code renameError;
    std::filesystem::rename(temporary, path, renameError);
    if (renameError)
    {
        error = "cannot replace '" + path.string() + "': " + renameError.message();
        // This call reuses renameError, so the message above has to be built first.
        std::filesystem::remove(temporary, renameError);
        return false;
    }
    return true;
}

Image ReadImage(const std::filesystem::path& path, std::string& error)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
    {
        error = "cannot open '" + path.string() + "'";
        return {};
    }
    std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    int width = 0, height = 0, channels = 0;
    // The final 4 asks for RGBA whatever the file holds; channels receives the file's own count
    // and is not used for the size.
    unsigned char* pixels =
        stbi_load_from_memory(bytes.data(), static_cast<int>(bytes.size()), &width, &height, &channels, 4);
    if (pixels == nullptr)
    {
        error = "cannot decode '" + path.string() + "': " + stbi_failure_reason();
        return {};
    }
    Image image{width, height,
                std::vector<std::uint8_t>(pixels, pixels + static_cast<std::size_t>(width) * height * 4)};
    // The pixels were copied into the image above, so the decoder's buffer can be released.
    stbi_image_free(pixels);
    return image;
}

} // namespace sf
