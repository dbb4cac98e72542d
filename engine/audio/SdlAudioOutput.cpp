/*
 * Plays voices through SDL_mixer, using the voice number directly as the channel number. Open sets
 * up the audio subsystem and the mixer, and the destructor undoes both in reverse. Start decodes a
 * file on first use and keeps the chunk until destruction; SetGains turns two gains into a channel
 * volume plus panning. These two grow the channel count on demand, while the other voice calls
 * ignore a voice that has no channel yet.
 */
#include "engine/audio/SdlAudioOutput.h"

#include "engine/core/DebugEx.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <stdexcept>
#include <string>

namespace sf
{

namespace
{

constexpr int kFrequency = 44100;
constexpr int kChunkSize = 1024;
constexpr int kInitialChannels = 16;
// Every clip peaks near full scale, and a sea battle sounds a dozen at once: the device plays each voice
// 9 dB down so the sum rarely clips.
constexpr float kVoiceHeadroom = 0.35f;

Mix_Chunk* AsChunk(void* chunk)
{
    return static_cast<Mix_Chunk*>(chunk);
}

} // namespace

void SdlAudioOutput::ChunkDeleter::operator()(void* chunk) const
{
    Mix_FreeChunk(AsChunk(chunk));
}

std::unique_ptr<SdlAudioOutput> SdlAudioOutput::Open()
{
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0)
        throw std::runtime_error(std::string("no audio device: ") + SDL_GetError());
    if (Mix_OpenAudio(kFrequency, MIX_DEFAULT_FORMAT, 2, kChunkSize) != 0)
    {
        // The text is copied before the shutdown below can replace it. No object exists yet whose
        // destructor would release the subsystem.
        const std::string why = Mix_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        throw std::runtime_error("the audio device cannot be opened: " + why);
    }
    std::unique_ptr<SdlAudioOutput> output(new SdlAudioOutput());
    output->_channels = Mix_AllocateChannels(kInitialChannels);
    return output;
}

SdlAudioOutput::~SdlAudioOutput()
{
    // Channels stop first because they play from the chunks, and the chunks are freed while
    // SDL_mixer is still open.
    Mix_HaltChannel(-1);
    _chunks.clear();
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlAudioOutput::EnsureChannel(int voice)
{
    // Doubling keeps growth rare: voice 16 with 16 channels asks for 32.
    if (voice >= _channels)
        _channels = Mix_AllocateChannels(std::max(voice + 1, _channels * 2));
}

void SdlAudioOutput::Start(int voice, const AudioClip& clip)
{
    auto it = _chunks.find(clip.file.string());
    if (it == _chunks.end())
    {
        Mix_Chunk* chunk = Mix_LoadWAV(clip.file.string().c_str());
        if (chunk == nullptr)
        {
            // A failed file is not cached, so the next Start tries it again.
            DebugEx::LogWarning("Audio", "cannot decode '" + clip.file.string() + "': " + Mix_GetError());
            return;
        }
        it = _chunks.emplace(clip.file.string(), std::unique_ptr<void, ChunkDeleter>(chunk)).first;
    }
    EnsureChannel(voice);
    Mix_PlayChannel(voice, AsChunk(it->second.get()), 0);
}

void SdlAudioOutput::Stop(int voice)
{
    if (voice < _channels)
        Mix_HaltChannel(voice);
}

void SdlAudioOutput::SetPaused(int voice, bool paused)
{
    if (voice >= _channels)
        return;
    if (paused)
        Mix_Pause(voice);
    else
        Mix_Resume(voice);
}

bool SdlAudioOutput::IsPlaying(int voice) const
{
    // Mix_Playing also counts a paused channel; the mixer keeps its own flag to tell the two
    // apart.
    return voice < _channels && Mix_Playing(voice) != 0;
}

void SdlAudioOutput::SetGains(int voice, float left, float right)
{
    EnsureChannel(voice);
    // The louder side sets the channel's volume; panning scales the other side down from it.
    const float loudest = std::clamp(std::max(left, right), 0.0f, 1.0f);
    // Full gain gives 0.35 * 128 + 0.5, cut to 45.
    Mix_Volume(voice, static_cast<int>(loudest * kVoiceHeadroom * MIX_MAX_VOLUME + 0.5f));
    // Returning at silence also avoids dividing by zero below.
    if (loudest <= 0.0f)
        return;
    const auto side = [loudest](float gain)
    { return static_cast<Uint8>(std::clamp(gain / loudest, 0.0f, 1.0f) * 255.0f); };
    // Gains of 0.5 and 1.0 become 127 and 255.
    Mix_SetPanning(voice, side(left), side(right));
}

} // namespace sf
