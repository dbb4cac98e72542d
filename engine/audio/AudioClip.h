#pragma once
// One sound file of the content: an Ogg Vorbis stream, known by its key, its length and its format. The
// samples themselves are decoded by the output that plays it; the mixer and the null output need only this.

#include <filesystem>
#include <memory>
#include <string>

namespace sf
{

struct AudioClip
{
    std::string name;
    std::filesystem::path file;
    double lengthSeconds = 0.0;
    int sampleRate = 0;
    int channels = 0;
};

// Reads the stream's headers (identification header, last page's granule position); throws ContentError
// naming the file when it is not Ogg Vorbis or has no samples.
std::shared_ptr<AudioClip> ReadOggVorbisClip(const std::filesystem::path& file);

// The decibel value of a linear volume: -144 for 0 (silence), else 20 log10(v).
float LinearToDecibel(float linear);
float DecibelToLinear(float decibel);

} // namespace sf
