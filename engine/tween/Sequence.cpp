/*
 * Plays tweens and callbacks as one tween by turning its own loop time into a local time for each
 * piece. The building calls give pieces a start time and stretch the duration; from then on
 * Tween::Goto calls Apply, which passes the time to Drive piece by piece. A tween leaves its
 * manager when it is placed, so that it is not advanced twice. The last time shown decides whether
 * pieces are driven forward or in reverse.
 */
#include "engine/tween/Sequence.h"

#include "engine/core/DebugEx.h"
#include "engine/tween/TweenManager.h"

#include <algorithm>

namespace sf
{

Sequence::Sequence() : Tween(0.0f)
{
    SetEase(eEase::Linear);
}

void Sequence::Place(float start, TweenPtr tween)
{
    if (!tween)
        return;
    if (tween->loops() == kInfiniteLoops)
    {
        DebugEx::LogWarning("General", "A tween with endless loops inside a sequence plays one loop");
        tween->SetLoops(1, eLoopType::Restart);
    }
    if (tween->isSpeedBased())
        DebugEx::LogWarning("General",
                            "A speed-based tween inside a sequence has no known length; it is placed as 0 s");
    tween->_inSequence = true;
    // A tween that was never managed has an empty token, which also counts as expired, so the raw
    // pointer is read only while its manager lives.
    if (TweenManager* manager = tween->_managerToken.expired() ? nullptr : tween->_manager)
        manager->Remove(*tween);
    const float end = start + (tween->isSpeedBased() ? 0.0f : tween->fullDuration());
    SetDurationAtLeast(end);
    _items.push_back(Item{start, std::move(tween), {}, false});
}

Sequence& Sequence::Append(TweenPtr tween)
{
    // With pieces of 0.5 s and 0.3 s the starts are 0 and 0.5 and the duration becomes 0.8; a Join
    // after them starts at 0.5.
    _lastAppendStart = duration();
    Place(_lastAppendStart, std::move(tween));
    return *this;
}

Sequence& Sequence::Join(TweenPtr tween)
{
    Place(_lastAppendStart, std::move(tween));
    return *this;
}

Sequence& Sequence::Insert(float atTime, TweenPtr tween)
{
    Place(std::max(0.0f, atTime), std::move(tween));
    return *this;
}

Sequence& Sequence::AppendInterval(float seconds)
{
    // Taken before the gap is added: a Join that follows starts together with the gap, an Append
    // after it.
    _lastAppendStart = duration();
    SetDurationAtLeast(duration() + std::max(0.0f, seconds));
    return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> callback)
{
    _lastAppendStart = duration();
    return InsertCallback(duration(), std::move(callback));
}

Sequence& Sequence::InsertCallback(float atTime, std::function<void()> callback)
{
    _items.push_back(Item{std::max(0.0f, atTime), nullptr, std::move(callback), false});
    SetDurationAtLeast(atTime);
    return *this;
}

void Sequence::Drive(Item& item, float loopTime)
{
    if (item.callback)
    {
        if (!item.fired && loopTime >= item.start)
        {
            item.fired = true;
            item.callback();
        }
        else if (item.fired && loopTime < item.start)
        {
            item.fired = false;
        }
        return;
    }
    Tween& tween = *item.tween;
    if (tween._killed || (tween._hasTarget && !tween._target))
        return;
    // The piece's Advance is not called, so its delay is taken off here: start 1, delay 0.2 and
    // loop time 1.5 give 0.3.
    const float local = loopTime - item.start - tween.delay();
    // A piece captures its starting values only when the time reaches it. One that has started and
    // is driven back before its start is held at 0.
    if (local < 0.0f && !tween.hasStarted())
        return;
    tween.EnsureStarted();
    tween.Goto(std::max(0.0f, local));
}

void Sequence::Apply(float loopTime, float)
{
    auto keepAlive = shared_from_this();
    if (loopTime >= _lastTime)
    {
        // Forward in insertion order, which is timeline order for appended pieces.
        std::vector<std::size_t> order(_items.size());
        for (std::size_t i = 0; i < order.size(); ++i)
            order[i] = i;
        std::stable_sort(order.begin(), order.end(),
                         [this](std::size_t a, std::size_t b) { return _items[a].start < _items[b].start; });
        for (std::size_t index : order)
            if (index < _items.size())
                Drive(_items[index], loopTime);
    }
    else
    {
        // Reverse order lets the earlier piece write last when two pieces move the same value.
        for (std::size_t i = _items.size(); i-- > 0;)
            Drive(_items[i], loopTime);
    }
    _lastTime = loopTime;
}

void Sequence::Rewind()
{
    for (std::size_t i = _items.size(); i-- > 0;)
    {
        Item& item = _items[i];
        item.fired = false;
        if (item.tween && item.tween->hasStarted())
        {
            // The piece stays started, so a replay uses the starting values captured the first
            // time.
            item.tween->Rewind();
            item.tween->_elapsed = 0.0f;
            item.tween->_completedLoops = 0;
            item.tween->_completed = false;
        }
    }
    _lastTime = 0.0f;
}

// Reached through OnKilled, both when the sequence is killed and when it finishes playing, so the
// pieces' OnKill callbacks run then.
void Sequence::KillPieces()
{
    for (Item& item : _items)
        if (item.tween && !item.tween->_killed)
        {
            item.tween->_inSequence = false;
            item.tween->Kill(false);
        }
}

} // namespace sf
