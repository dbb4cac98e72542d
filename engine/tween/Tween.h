#pragma once
// A running animation of some value over time, advanced by the world's TweenManager. A tween waits out
// its delay, captures where it starts from (the value as it is then), and plays its loops; it can be
// paused, completed (jump to the end and report it), killed (stopped where it is, optionally completing
// first) and restarted. Tweens are shared: the manager keeps the running ones, callers keep a TweenPtr to
// steer them, and a killed tween stays a harmless husk for whoever still holds it.
//
//     auto t = TweenLocalScale(panel.transform(), glm::vec3(1.0f), 0.3f);
//     t->SetEase(eEase::OutBack).SetDelay(0.1f).OnComplete([] { ... });

#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/tween/Ease.h"

#include <functional>
#include <memory>

namespace sf
{

class Sequence;
class TweenManager;

enum class eLoopType
{
    Restart, // every loop plays from the start again
    Yoyo     // every other loop plays backwards
};

class Tween : public std::enable_shared_from_this<Tween>
{
public:
    static constexpr int kInfiniteLoops = -1;

    virtual ~Tween() = default;
    Tween(const Tween&) = delete;
    Tween& operator=(const Tween&) = delete;

    Tween& SetEase(eEase ease);
    Tween& SetDelay(float seconds);
    // A count of loops (1 plays once), or kInfiniteLoops.
    Tween& SetLoops(int loops, eLoopType type = eLoopType::Restart);
    // Game time stops while the game's time scale is 0; unscaled time does not.
    Tween& SetUpdate(eTimeStream stream);
    // The duration given at creation is then a speed: units of the tweened value per second.
    Tween& SetSpeedBased(bool speedBased = true);
    // The end value given at creation is then an offset from the starting value.
    Tween& SetRelative(bool relative = true);
    // The tween dies quietly (no completion) once this object has been deleted.
    Tween& SetTarget(const Object* target);
    Tween& OnStart(std::function<void()> callback);
    Tween& OnUpdate(std::function<void()> callback);
    Tween& OnStepComplete(std::function<void()> callback);
    Tween& OnComplete(std::function<void()> callback);
    Tween& OnKill(std::function<void()> callback);

    // Stops the tween for good. With `complete`, it first jumps to its end and reports completion.
    void Kill(bool complete = false);
    // Jumps to the end (for endless loops: the end of the current loop), reports completion, then dies.
    void Complete();
    // Back to the start: the starting values are applied, the delay waits again, and the tween plays.
    void Restart();
    void Pause() { _playing = false; }
    void Play() { _playing = true; }

    bool isActive() const { return !_killed; }
    bool isPlaying() const { return !_killed && _playing; }
    bool isComplete() const { return _completed; }
    // One loop, without the delay. For a speed-based tween, known once it has started.
    float duration() const { return _duration; }
    float delay() const { return _delay; }
    int loops() const { return _loops; }
    eTimeStream timeStream() const { return _stream; }
    eEase ease() const { return _ease; }
    bool isRelative() const { return _relative; }
    bool isSpeedBased() const { return _speedBased; }
    bool hasStarted() const { return _started; }
    // Seconds played since the delay ended, across loops.
    float elapsed() const { return _elapsed; }
    const Object* target() const;
    // The delay plus every loop; infinite for endless loops.
    float fullDuration() const;

protected:
    explicit Tween(float durationOrSpeed) : _duration(durationOrSpeed) {}

    // Called once when the delay has run out: capture the starting values. Returns the distance the
    // tween covers, which sets the duration of a speed-based tween.
    virtual float Startup() { return 0.0f; }
    // Show the value at `loopTime` seconds into one loop, `eased` being the eased progress of the loop.
    virtual void Apply(float loopTime, float eased) = 0;
    // The starting look again, for Restart.
    virtual void Rewind() { Apply(0.0f, 0.0f); }
    // The tween has just died (killed, or finished playing).
    virtual void OnKilled() {}
    void SetDurationAtLeast(float seconds) { _duration = seconds > _duration ? seconds : _duration; }

private:
    friend class TweenManager;
    friend class Sequence;

    // Advances by `delta` seconds of its own clock; false once it has finished (completed or killed).
    bool Advance(float delta);
    // Plays the tween to `elapsedAfterDelay` seconds, firing the callbacks passed on the way.
    void Goto(float elapsedAfterDelay);
    void EnsureStarted();
    void FinishComplete();

    float _duration;
    float _speed = 0.0f;
    float _delay = 0.0f;
    float _delayElapsed = 0.0f;
    float _elapsed = 0.0f;
    int _loops = 1;
    int _completedLoops = 0;
    eLoopType _loopType = eLoopType::Restart;
    eEase _ease = kDefaultEase;
    eTimeStream _stream = eTimeStream::Game;
    bool _speedBased = false;
    bool _relative = false;
    bool _playing = true;
    bool _started = false;
    bool _completed = false;
    bool _killed = false;
    bool _hasTarget = false;
    bool _inSequence = false;
    Ref<Object> _target;
    TweenManager* _manager = nullptr;
    std::weak_ptr<void> _managerToken; // expires with the manager
    std::function<void()> _onStart;
    std::function<void()> _onUpdate;
    std::function<void()> _onStepComplete;
    std::function<void()> _onComplete;
    std::function<void()> _onKill;
};

using TweenPtr = std::shared_ptr<Tween>;

// A tween made of two functions: one captures the start (and returns the distance covered), one shows
// the value at an eased progress. The kinds in Tweens.h are built from it.
class Tweener final : public Tween
{
public:
    using StartupFn = std::function<float(const Tweener& self)>;
    using ApplyFn = std::function<void(float eased, float raw)>;

    Tweener(float durationOrSpeed, StartupFn startup, ApplyFn apply)
        : Tween(durationOrSpeed), _startupFn(std::move(startup)), _applyFn(std::move(apply))
    {
    }

protected:
    float Startup() override { return _startupFn ? _startupFn(*this) : 0.0f; }
    void Apply(float loopTime, float eased) override;

private:
    StartupFn _startupFn;
    ApplyFn _applyFn;
};

} // namespace sf
