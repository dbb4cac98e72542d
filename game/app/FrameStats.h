#pragma once
// What `saltfire --stats` prints: the frame times (start of one frame to the start of the next, pacing
// included), the main thread's CPU per frame and the draw calls, summed over a stretch of frames.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace sf
{

class FrameStats
{
public:
    struct Summary
    {
        std::size_t frames = 0;
        double seconds = 0.0;
        // Milliseconds; percentiles by nearest rank.
        double frameP50 = 0.0;
        double frameP95 = 0.0;
        double frameP99 = 0.0;
        double cpuMean = 0.0;
        double cpuP95 = 0.0;
        double drawCallsMean = 0.0;
    };

    void Add(double frameSeconds, double cpuSeconds, std::size_t drawCalls);
    void Clear();
    std::size_t frameCount() const { return _frameMillis.size(); }
    double seconds() const { return _seconds; }
    Summary Summarize() const;

    // One line, `label` naming the stretch ("last 5.0 s", "whole run").
    static std::string Format(std::string_view label, const Summary& summary);

private:
    std::vector<double> _frameMillis;
    std::vector<double> _cpuMillis;
    double _seconds = 0.0;
    double _drawCalls = 0.0;
};

} // namespace sf
