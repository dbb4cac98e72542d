#pragma once
// The clocks of a world: scaled game time, unscaled real time, the fixed step and the frame count.

#include <cstdint>

namespace sf
{

enum class eTimeStream
{
    Game,
    Unscaled
};

struct Time
{
    static constexpr float kDefaultFixedDeltaTime = 0.02f;
    // A long stall (a debugger, a slow load) is not caught up in one burst of fixed steps.
    static constexpr float kDefaultMaximumDeltaTime = 1.0f / 3.0f;

    double time = 0.0;
    float deltaTime = 0.0f;
    double unscaledTime = 0.0;
    float unscaledDeltaTime = 0.0f;
    float timeScale = 1.0f;
    float fixedDeltaTime = kDefaultFixedDeltaTime;
    float maximumDeltaTime = kDefaultMaximumDeltaTime;
    double fixedTime = 0.0;
    std::int64_t frameCount = 0;
    bool inFixedStep = false;

    double Now(eTimeStream stream) const { return stream == eTimeStream::Game ? time : unscaledTime; }
};

} // namespace sf
