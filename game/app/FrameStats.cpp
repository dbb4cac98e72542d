/*
 * Collects per-frame timings in milliseconds and turns them into one printable line. Add keeps two
 * samples per frame beside running totals, Summarize reads those into percentiles and means
 * without changing them, and Format renders such a summary. The samples grow by one entry per
 * frame until Clear, so an instance that is never cleared covers the whole run.
 */
#include "game/app/FrameStats.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

namespace sf
{
namespace
{

// Nearest rank: the smallest value with at least `percent` of the values at or below it.
double Percentile(std::vector<double> values, double percent)
{
    if (values.empty())
        return 0.0;
    // With 10 values, 95 percent gives ceil(9.5) = 10, so index 9, the largest; 50 percent gives
    // rank 5, index 4. The clamp lifts rank 0 to 1, so that subtracting 1 cannot wrap.
    const auto rank = static_cast<std::size_t>(std::ceil(percent / 100.0 * static_cast<double>(values.size())));
    const auto at = values.begin() + static_cast<std::ptrdiff_t>(std::clamp<std::size_t>(rank, 1, values.size()) - 1);
    // Reorders the vector, which is why it is taken by value: the caller's samples keep their
    // frame order.
    std::nth_element(values.begin(), at, values.end());
    return *at;
}

} // namespace

void FrameStats::Add(double frameSeconds, double cpuSeconds, std::size_t drawCalls)
{
    _frameMillis.push_back(frameSeconds * 1000.0);
    _cpuMillis.push_back(cpuSeconds * 1000.0);
    _seconds += frameSeconds;
    _drawCalls += static_cast<double>(drawCalls);
}

void FrameStats::Clear()
{
    _frameMillis.clear();
    _cpuMillis.clear();
    _seconds = 0.0;
    _drawCalls = 0.0;
}

FrameStats::Summary FrameStats::Summarize() const
{
    Summary summary;
    summary.frames = _frameMillis.size();
    summary.seconds = _seconds;
    // Leaving here with the zeroed fields keeps the means below from dividing by zero.
    if (summary.frames == 0)
        return summary;
    summary.frameP50 = Percentile(_frameMillis, 50.0);
    summary.frameP95 = Percentile(_frameMillis, 95.0);
    summary.frameP99 = Percentile(_frameMillis, 99.0);
    double cpu = 0.0;
    for (const double millis : _cpuMillis)
        cpu += millis;
    summary.cpuMean = cpu / static_cast<double>(summary.frames);
    summary.cpuP95 = Percentile(_cpuMillis, 95.0);
    summary.drawCallsMean = _drawCalls / static_cast<double>(summary.frames);
    return summary;
}

std::string FrameStats::Format(std::string_view label, const Summary& s)
{
    const double fps = s.seconds > 0.0 ? static_cast<double>(s.frames) / s.seconds : 0.0;
    return fmt::format("stats: {}, {} frames ({:.1f} fps): frame time p50 {:.2f} ms, p95 {:.2f} ms, p99 {:.2f} ms; "
                       "main thread CPU {:.2f} ms per frame (p95 {:.2f} ms); {:.0f} draw calls per frame",
                       label, s.frames, fps, s.frameP50, s.frameP95, s.frameP99, s.cpuMean, s.cpuP95, s.drawCallsMean);
}

} // namespace sf
