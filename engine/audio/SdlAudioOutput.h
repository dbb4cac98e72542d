#pragma once
// The device's output through SDL_mixer: one mixer channel per voice, clips decoded once and kept. SDL_mixer
// locks its device around every call, so the main thread's calls never race the audio thread's mixing.

#include "engine/audio/AudioOutput.h"

#include <map>
#include <memory>
#include <string>

namespace sf
{

class SdlAudioOutput final : public IAudioOutput
{
public:
    // Opens the default device (SDL_AUDIODRIVER chooses the driver); throws std::runtime_error saying why.
    static std::unique_ptr<SdlAudioOutput> Open();
    ~SdlAudioOutput() override;
    SdlAudioOutput(const SdlAudioOutput&) = delete;
    SdlAudioOutput& operator=(const SdlAudioOutput&) = delete;

    void Start(int voice, const AudioClip& clip) override;
    void Stop(int voice) override;
    void SetPaused(int voice, bool paused) override;
    bool IsPlaying(int voice) const override;
    void SetGains(int voice, float left, float right) override;
    void Advance(float) override {}

private:
    SdlAudioOutput() = default;
    void EnsureChannel(int voice);

    struct ChunkDeleter
    {
        void operator()(void* chunk) const;
    };
    std::map<std::string, std::unique_ptr<void, ChunkDeleter>> _chunks;
    int _channels = 0;
};

} // namespace sf
