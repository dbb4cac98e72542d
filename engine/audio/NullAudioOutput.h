#pragma once
// The output of headless runs and tests: nothing is heard, voices play for their clip's length on a clock
// that only Advance moves (the frame loop's stepped time), and every start and gain change is kept, so a
// test can list what played when and how loud.

#include "engine/audio/AudioOutput.h"

#include <map>
#include <string>
#include <vector>

namespace sf
{

class NullAudioOutput final : public IAudioOutput
{
public:
    struct Playback
    {
        double time = 0.0;
        int voice = 0;
        std::string clip;
    };
    struct GainChange
    {
        double time = 0.0;
        int voice = 0;
        std::string clip;
        float left = 0.0f;
        float right = 0.0f;
    };

    void Start(int voice, const AudioClip& clip) override;
    void Stop(int voice) override;
    void SetPaused(int voice, bool paused) override;
    bool IsPlaying(int voice) const override;
    void SetGains(int voice, float left, float right) override;
    void Advance(float deltaSeconds) override;

    double time() const { return _time; }
    const std::vector<Playback>& playbacks() const { return _playbacks; }
    const std::vector<GainChange>& gainChanges() const { return _gainChanges; }
    void ClearHistory();

private:
    struct Voice
    {
        std::string clip;
        double length = 0.0;
        double position = 0.0;
        bool playing = false;
        bool paused = false;
        float left = -1.0f;
        float right = -1.0f;
    };

    double _time = 0.0;
    std::map<int, Voice> _voices;
    std::vector<Playback> _playbacks;
    std::vector<GainChange> _gainChanges;
};

} // namespace sf
