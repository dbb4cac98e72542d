#pragma once
// A picture that cameras draw into instead of the screen, for the UI to show through a raw image (a ship
// turning in a list cell). Game code makes one at the size it shows and hands it to a camera; the GL
// renderer keeps its pixels on the GPU while the texture lives, the headless renderer draws nothing into it.

#include <glm/vec2.hpp>

#include <cstdint>

namespace sf
{

class RenderTexture final
{
public:
    static constexpr int kMaxSize = 4096;

    // Throws std::invalid_argument unless both sides are from 1 to kMaxSize pixels.
    RenderTexture(int width, int height);
    RenderTexture(const RenderTexture&) = delete;
    RenderTexture& operator=(const RenderTexture&) = delete;

    glm::ivec2 size() const { return _size; }
    int width() const { return _size.x; }
    int height() const { return _size.y; }
    float aspect() const { return static_cast<float>(_size.x) / static_cast<float>(_size.y); }

    // Frames a renderer has drawn into it; 0 until the first (and always headless).
    std::uint64_t drawnFrameCount() const { return _drawnFrameCount; }
    void MarkDrawn() { ++_drawnFrameCount; }

private:
    glm::ivec2 _size;
    std::uint64_t _drawnFrameCount = 0;
};

} // namespace sf
