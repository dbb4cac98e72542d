/*
 * Reads an Ogg Vorbis file's format and length from its first and last pages without decoding any
 * audio, and converts volumes between linear and decibel. Failures throw ContentError, so a
 * returned clip has a positive channel count, sample rate and length. The two conversions share
 * one silence floor.
 */
#include "engine/audio/AudioClip.h"

#include "engine/core/Json.h"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <vector>

namespace sf
{

namespace
{

constexpr float kSilenceDecibel = -144.0f;

// Walks from the highest byte down: 44 AC 00 00 gives 0xAC44, or 44100.
std::uint64_t ReadLittleEndian(const unsigned char* bytes, int count)
{
    std::uint64_t value = 0;
    for (int i = count - 1; i >= 0; --i)
        value = value << 8 | bytes[i];
    return value;
}

} // namespace

std::shared_ptr<AudioClip> ReadOggVorbisClip(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    if (!in)
        throw ContentError(file.string() + ": cannot be read");
    const std::vector<unsigned char> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    const auto fail = [&file](const std::string& why) { return ContentError(file.string() + ": " + why); };

    // First page: "OggS", a 27-byte header, its segment table, then the identification packet.
    if (bytes.size() < 58 || std::memcmp(bytes.data(), "OggS", 4) != 0)
        throw fail("not an Ogg stream");
    // The segment count decides where the packet starts: one segment puts it at byte 28, and 28 +
    // 30 is the 58-byte minimum above.
    const std::size_t segments = bytes[26];
    const std::size_t packet = 27 + segments;
    if (bytes.size() < packet + 30 || bytes[packet] != 1 || std::memcmp(&bytes[packet + 1], "vorbis", 6) != 0)
        throw fail("not Ogg Vorbis");
    auto clip = std::make_shared<AudioClip>();
    clip->name = file.stem().string();
    clip->file = file;
    clip->channels = bytes[packet + 11];
    clip->sampleRate = static_cast<int>(ReadLittleEndian(&bytes[packet + 12], 4));
    if (clip->channels <= 0 || clip->sampleRate <= 0)
        throw fail("the Vorbis header has no channels or no sample rate");

    // The last page's granule position is the stream's length in samples.
    for (std::size_t at = bytes.size() - 27; at > 0; --at)
        if (std::memcmp(&bytes[at], "OggS", 4) == 0)
        {
            // 88200 samples at 44100 Hz give 2.0 seconds.
            const std::uint64_t granule = ReadLittleEndian(&bytes[at + 6], 8);
            clip->lengthSeconds = static_cast<double>(granule) / clip->sampleRate;
            break;
        }
    // The backward scan stops short of offset 0, so a file with only its first page keeps length 0
    // and is refused here.
    if (clip->lengthSeconds <= 0.0)
        throw fail("the stream has no samples");
    return clip;
}

float LinearToDecibel(float linear)
{
    return linear <= 0.0f ? kSilenceDecibel : 20.0f * std::log10(linear);
}

// Anything at or below the floor becomes exactly 0, so silence survives a round trip.
float DecibelToLinear(float decibel)
{
    return decibel <= kSilenceDecibel ? 0.0f : std::pow(10.0f, decibel / 20.0f);
}

} // namespace sf
