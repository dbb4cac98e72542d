#pragma once
// What the simulator's battle commands share: option parsing, the quiet log, timing a battle, the content
// index they walk and the progress line on stderr.

#include "engine/core/Json.h"
#include "game/launcher/BattleSimulation.h"

#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <iosfwd>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

namespace sf
{

using Clock = std::chrono::steady_clock;

template <typename T> bool ParseNumber(const std::string& text, T& out)
{
    if constexpr (std::is_floating_point_v<T>)
    {
        char* end = nullptr;
        const double value = std::strtod(text.c_str(), &end);
        if (text.empty() || end != text.c_str() + text.size() || !std::isfinite(value))
            return false;
        out = static_cast<T>(value);
        return true;
    }
    else
    {
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), out);
        return error == std::errc() && end == text.data() + text.size();
    }
}

// A --max-seconds value (seconds above 0) into `out`; otherwise a usage message naming the command.
bool ParseMaxSeconds(const char* command, const char* usage, const std::string& text, std::optional<float>& out,
                     std::ostream& err);

// A --jobs value (a whole number 1 or more) into `out`; otherwise a usage message naming the command.
bool ParseJobs(const char* command, const char* usage, const std::string& text, int& out, std::ostream& err);

// A command's output is for pipes: while one lives, the game's log keeps to stderr, errors only.
class QuietLog
{
public:
    QuietLog();
    ~QuietLog();
    QuietLog(const QuietLog&) = delete;
    QuietLog& operator=(const QuietLog&) = delete;
};

double PeakMemoryMegabytes();

struct TimedOutcome
{
    BattleSimulationOutcome outcome;
    double wallSeconds = 0.0;
    // Medians over the battle's frames: the whole tick, and the library's physics step inside it.
    double tickMicroseconds = 0.0;
    double libraryStepMicroseconds = 0.0;
};

// The middle value (the upper of the two middle ones for an even count); 0 for none.
double Median(std::vector<double> values);

TimedOutcome RunTimed(BattleSimulationOptions options);
Json PerformanceJson(const TimedOutcome& timed);

// The unit definitions and battle list, for commands that walk the content before running battles.
struct ContentIndex
{
    std::vector<std::string> battleIds;
    std::vector<std::string> hulls, weapons, captains;
};

ContentIndex ReadContentIndex();

// Runs task(i) for every i below `count` on up to `jobs` threads; each battle keeps to its own world and
// services, so battles on different threads never meet. done(i) follows each task, one call at a time.
// An exception a task lets out stops the others taking more, and is thrown again here once all have
// stopped.
void RunOnThreads(std::size_t count, int jobs, const std::function<void(std::size_t)>& task,
                  const std::function<void(std::size_t)>& done);

// "done/total what" on stderr, drawn as a bar on a terminal. Advance is called from one thread at a time.
class ProgressBar
{
public:
    ProgressBar(std::string command, int total, std::ostream& err);
    void Advance(const std::string& what);

private:
    std::string _command;
    int _total;
    int _done = 0;
    std::ostream& _err;
    bool _isTerminal;
};

} // namespace sf
