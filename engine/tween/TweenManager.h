#pragma once
// Runs the tweens of one world. It is a world service that the program (or a test) creates beside the
// world; it advances every running tween at the end of each frame, after the destruction pass, by that
// frame's scaled or unscaled delta. Tween callbacks therefore run at the end of the frame, and a task
// waiting on a tween resumes in the next frame's task phase.

#include "engine/core/Event.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"

#include <memory>
#include <vector>

namespace sf
{

class Object;
class World;
struct Time;

class TweenManager
{
public:
    explicit TweenManager(World& world);
    ~TweenManager();
    TweenManager(const TweenManager&) = delete;
    TweenManager& operator=(const TweenManager&) = delete;

    // The world's manager; Of throws std::logic_error when the program set none up.
    static TweenManager* Find(const World& world);
    static TweenManager& Of(const World& world);

    // Starts running `tween` (a new one, or a finished one being restarted).
    template <typename T> std::shared_ptr<T> Add(std::shared_ptr<T> tween)
    {
        AddTween(tween);
        return tween;
    }
    SequencePtr CreateSequence();

    // Advances every running tween; the world's end-of-frame phase calls it.
    void Update(const Time& time);
    // Kills the tweens whose target is `target`; the count killed.
    int KillTweensOf(const Object* target, bool complete = false);
    void KillAll(bool complete = false);
    std::size_t activeCount() const;
    World& world() const { return *_world; }

private:
    friend class Sequence;
    void AddTween(const TweenPtr& tween);
    void Remove(const Tween& tween);

    World* _world;
    std::shared_ptr<int> _token = std::make_shared<int>(0);
    ScopedConnection _endOfFrame;
    std::vector<TweenPtr> _tweens;
    std::vector<TweenPtr> _added; // added while updating: they start with the next update
    bool _updating = false;
};

} // namespace sf
