/*
 * Turns elapsed seconds into a place within a loop and fires the callbacks due on the way. Advance
 * uses up the delay, starts the tween once through EnsureStarted and hands the new time to Goto,
 * which shows the value, counts passed loops and ends in FinishComplete. Complete takes the same
 * path with the end time. Callbacks may kill the tween or drop its last outside reference, so
 * state flags are set before they run and a shared reference is held; a tween must therefore be
 * owned by a shared_ptr.
 */
#include "engine/tween/Tween.h"

#include "engine/tween/TweenManager.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace sf
{

Tween& Tween::SetEase(eEase ease)
{
    _ease = ease;
    return *this;
}

Tween& Tween::SetDelay(float seconds)
{
    _delay = std::max(0.0f, seconds);
    return *this;
}

Tween& Tween::SetLoops(int loops, eLoopType type)
{
    // Any negative count means endless, and 0 is raised to 1.
    _loops = loops < 0 ? kInfiniteLoops : std::max(1, loops);
    _loopType = type;
    return *this;
}

Tween& Tween::SetUpdate(eTimeStream stream)
{
    _stream = stream;
    return *this;
}

Tween& Tween::SetSpeedBased(bool speedBased)
{
    // The number given at creation sits in _duration, and switching moves it to _speed. The test
    // on the old flag keeps a repeated call from moving it again. Until EnsureStarted works out
    // the real length, _duration still holds the speed.
    if (speedBased && !_speedBased)
        _speed = _duration;
    else if (!speedBased && _speedBased)
        _duration = _speed;
    _speedBased = speedBased;
    return *this;
}

Tween& Tween::SetRelative(bool relative)
{
    _relative = relative;
    return *this;
}

Tween& Tween::SetTarget(const Object* target)
{
    _target = Ref<Object>(const_cast<Object*>(target));
    // Remembers that a target was given, so a reference that has since become empty can be told
    // from a tween that never had one.
    _hasTarget = target != nullptr;
    return *this;
}

Tween& Tween::OnStart(std::function<void()> callback)
{
    _onStart = std::move(callback);
    return *this;
}

Tween& Tween::OnUpdate(std::function<void()> callback)
{
    _onUpdate = std::move(callback);
    return *this;
}

Tween& Tween::OnStepComplete(std::function<void()> callback)
{
    _onStepComplete = std::move(callback);
    return *this;
}

Tween& Tween::OnComplete(std::function<void()> callback)
{
    _onComplete = std::move(callback);
    return *this;
}

Tween& Tween::OnKill(std::function<void()> callback)
{
    _onKill = std::move(callback);
    return *this;
}

const Object* Tween::target() const
{
    return _target.Get();
}

float Tween::fullDuration() const
{
    if (_loops == kInfiniteLoops)
        return std::numeric_limits<float>::infinity();
    return _delay + _duration * static_cast<float>(_loops);
}

void Tween::Kill(bool complete)
{
    if (_killed)
        return;
    if (complete)
    {
        Complete();
        return;
    }
    // Set before any callback, so a Kill made from inside one returns at once.
    _killed = true;
    _playing = false;
    // Keep the callback alive while it runs: it may drop the last outside reference to this tween.
    auto keepAlive = shared_from_this();
    OnKilled();
    // Runs a copy, so a callback that sets a new OnKill does not destroy the function being
    // executed.
    if (auto onKill = _onKill)
        onKill();
}

void Tween::Complete()
{
    if (_killed)
        return;
    auto keepAlive = shared_from_this();
    // A tween still in its delay needs its starting values, and a speed-based one its duration,
    // before the end can be computed.
    EnsureStarted();
    if (_loops == kInfiniteLoops)
    {
        // With 1 s loops and 2.5 s elapsed this goes to 3.0. The total of an endless tween is
        // infinite, so Goto does not finish it and FinishComplete is called here.
        const float loopsDone = _duration > 0.0f ? std::floor(_elapsed / _duration) : 0.0f;
        Goto((loopsDone + 1.0f) * _duration);
        if (!_completed)
            FinishComplete();
        return;
    }
    Goto(_duration * static_cast<float>(_loops));
}

void Tween::Restart()
{
    // A tween that was killed before completing stays dead; one that completed can run again.
    if (_killed && !_completed)
        return;
    const bool wasFinished = _killed;
    if (_started)
        Rewind();
    _elapsed = 0.0f;
    _delayElapsed = 0.0f;
    _completedLoops = 0;
    _completed = false;
    _killed = false;
    _playing = true;
    // The manager drops finished tweens from its list, so this one has to be added again. A piece
    // of a sequence is driven by the sequence instead.
    if (wasFinished && !_inSequence)
        if (!_managerToken.expired())
            _manager->Add(shared_from_this());
}

void Tween::EnsureStarted()
{
    if (_started)
        return;
    // Set first, so a nested call cannot capture the start a second time.
    _started = true;
    const float distance = Startup();
    // A distance of 6 at speed 3 lasts 2 s. A speed of 0 or less gives no length, which Goto
    // treats as already at the end.
    if (_speedBased)
        _duration = _speed > 0.0f ? std::abs(distance) / _speed : 0.0f;
    if (_onStart)
        _onStart();
}

bool Tween::Advance(float delta)
{
    if (_killed)
        return false;
    if (!_playing)
        return true;
    if (_delayElapsed < _delay)
    {
        _delayElapsed += delta;
        if (_delayElapsed < _delay)
            return true;
        // The time left over after the delay is played: a 0.1 s delay and two steps of 0.06 s
        // leave 0.02 s.
        delta = _delayElapsed - _delay;
        _delayElapsed = _delay;
    }
    auto keepAlive = shared_from_this();
    EnsureStarted();
    Goto(_elapsed + delta);
    return !_killed;
}

void Tween::Goto(float t)
{
    const float d = _duration;
    const bool endless = _loops == kInfiniteLoops;
    const float total = endless ? std::numeric_limits<float>::infinity() : d * static_cast<float>(_loops);
    t = std::clamp(t, 0.0f, total);

    int loopIndex = 0;
    float loopTime = 0.0f;
    if (d <= 0.0f)
    {
        // Nothing to play through, so the last loop's end is shown; a yoyo of 2 loops ends on its
        // starting value.
        loopIndex = endless ? 0 : _loops - 1;
        loopTime = 0.0f;
    }
    else if (!endless && t >= total)
    {
        // The exact end belongs to the last loop. With 3 loops of 1 s, dividing 3.0 would give
        // loop 3 at time 0, the start of a loop that does not exist.
        loopIndex = _loops - 1;
        loopTime = d;
    }
    else
    {
        loopIndex = static_cast<int>(std::floor(t / d));
        loopTime = t - static_cast<float>(loopIndex) * d;
    }

    // A step that crosses into a new loop first shows the end of the loop it leaves, so nothing placed at
    // a loop's end (a sequence's last callback) is skipped.
    if (d > 0.0f && _started)
    {
        // _elapsed still holds the previous time here, which is why it is updated only after the
        // value is shown. Going from 0.9 to 1.2 with 1 s loops shows 1.0, then 0.2.
        const int previousLoop = static_cast<int>(std::floor(_elapsed / d));
        if (loopIndex > previousLoop && _elapsed < t)
        {
            const float endProgress = _loopType == eLoopType::Yoyo && previousLoop % 2 == 1 ? 0.0f : 1.0f;
            Apply(endProgress * d, Evaluate(_ease, endProgress));
        }
    }
    const bool backwards = _loopType == eLoopType::Yoyo && loopIndex % 2 == 1;
    float progress = d > 0.0f ? loopTime / d : 1.0f;
    // Mirrored before easing, so the way back retraces the same curve: a quarter into a backward
    // loop shows progress 0.75.
    if (backwards)
        progress = 1.0f - progress;
    Apply(progress * d, Evaluate(_ease, progress));
    _elapsed = t;

    // Loops passed on the way, each reported once; going back (a yoyo sequence) re-arms them.
    const int passed = d <= 0.0f ? (_loops > 0 ? _loops : 1) : static_cast<int>(std::floor(t / d + 1e-6f));
    // The small addend in `passed` counts a loop whose quotient rounding left just under a whole
    // number.
    if (passed < _completedLoops)
        _completedLoops = passed;
    while (_completedLoops < passed && !_killed)
    {
        ++_completedLoops;
        if (_onStepComplete)
            _onStepComplete();
    }
    if (_onUpdate)
        _onUpdate();
    if (_completed && t < total)
        _completed = false;
    // The _completed test makes a sequence piece held at its end report completion once.
    if (!endless && t >= total && !_completed)
        FinishComplete();
}

// The callers keep the tween alive: Advance and Complete by a local reference, a sequence through
// its item.
void Tween::FinishComplete()
{
    _completed = true;
    if (_onComplete)
        _onComplete();
    // A tween inside a sequence is driven by it and may be played again; it never dies on its own.
    if (_inSequence || _killed)
        return;
    _killed = true;
    _playing = false;
    OnKilled();
    if (_onKill)
        _onKill();
}

void Tweener::Apply(float loopTime, float eased)
{
    // The second argument is the progress before easing, already mirrored on backward yoyo loops
    // because Goto passes the mirrored time.
    if (_applyFn)
        _applyFn(eased, duration() > 0.0f ? std::clamp(loopTime / duration(), 0.0f, 1.0f) : 1.0f);
}

} // namespace sf
