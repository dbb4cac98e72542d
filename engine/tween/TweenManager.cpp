/*
 * Keeps the list of running tweens and advances them from the world's end-of-frame phase.
 * Callbacks can add, remove or kill tweens in the middle of an update, so additions wait in a
 * second list and removals leave holes, and both are settled after the loop. Tweens point back to
 * their manager with a raw pointer guarded by a token that expires with it.
 */
#include "engine/tween/TweenManager.h"

#include "engine/core/DebugEx.h"
#include "engine/core/World.h"

#include <algorithm>
#include <stdexcept>

namespace sf
{

TweenManager::TweenManager(World& world) : _world(&world)
{
    _world->SetService(this);
    _endOfFrame = _world->AddEndOfFramePhase([this] { Update(_world->time()); });
}

TweenManager::~TweenManager()
{
    // Clears the service only if it is still this manager, so one set later is left in place.
    if (_world->service<TweenManager>() == this)
        _world->SetService<TweenManager>(nullptr);
}

TweenManager* TweenManager::Find(const World& world)
{
    return world.service<TweenManager>();
}

TweenManager& TweenManager::Of(const World& world)
{
    if (TweenManager* manager = Find(world))
        return *manager;
    throw std::logic_error("this world has no TweenManager: the program creates one beside the world");
}

void TweenManager::AddTween(const TweenPtr& tween)
{
    if (!tween)
        return;
    tween->_manager = this;
    // Restart and Sequence::Place test this weak link before they use the raw pointer.
    tween->_managerToken = _token;
    // The list being walked must not grow, so a tween added by a callback waits for the next
    // update. Adding the same tween twice to a list has no effect.
    auto& list = _updating ? _added : _tweens;
    if (std::find(list.begin(), list.end(), tween) == list.end())
        list.push_back(tween);
}

void TweenManager::Remove(const Tween& tween)
{
    auto same = [&tween](const TweenPtr& p) { return p.get() == &tween; };
    std::erase_if(_added, same);
    if (_updating)
    {
        // Leave a hole; the update drops it.
        for (TweenPtr& p : _tweens)
            if (p.get() == &tween)
                p.reset();
        return;
    }
    std::erase_if(_tweens, same);
}

// Fill the sequence before the next update: an empty one has zero length and would finish there.
SequencePtr TweenManager::CreateSequence()
{
    return Add(std::make_shared<Sequence>());
}

void TweenManager::Update(const Time& time)
{
    _updating = true;
    for (std::size_t i = 0; i < _tweens.size(); ++i)
    {
        // A copy, so the tween outlives a callback that removes it from the list.
        TweenPtr tween = _tweens[i];
        if (!tween)
            continue;
        try
        {
            if (tween->_hasTarget && !tween->_target)
                tween->Kill(false);
            else
                tween->Advance(tween->timeStream() == eTimeStream::Game ? time.deltaTime : time.unscaledDeltaTime);
        }
        catch (const std::exception& e)
        {
            // A failing callback ends its own tween, not the others.
            DebugEx::LogException(e);
            tween->Kill(false);
        }
    }
    _updating = false;
    std::erase_if(_tweens, [](const TweenPtr& p) { return !p || !p->isActive(); });
    // A tween that finished and was restarted from its own OnKill is still in _tweens, so the
    // search keeps it from being listed twice. Those killed while waiting are dropped.
    for (TweenPtr& tween : _added)
        if (tween->isActive() && std::find(_tweens.begin(), _tweens.end(), tween) == _tweens.end())
            _tweens.push_back(std::move(tween));
    _added.clear();
}

int TweenManager::KillTweensOf(const Object* target, bool complete)
{
    int count = 0;
    // Works on a copy because kill callbacks may change the lists. Pieces of a sequence are not
    // listed, so only the sequence's own target counts.
    std::vector<TweenPtr> all = _tweens;
    all.insert(all.end(), _added.begin(), _added.end());
    for (const TweenPtr& tween : all)
        if (tween && tween->isActive() && tween->_hasTarget && tween->target() == target)
        {
            tween->Kill(complete);
            ++count;
        }
    return count;
}

void TweenManager::KillAll(bool complete)
{
    std::vector<TweenPtr> all = _tweens;
    all.insert(all.end(), _added.begin(), _added.end());
    for (const TweenPtr& tween : all)
        if (tween)
            tween->Kill(complete);
}

std::size_t TweenManager::activeCount() const
{
    std::size_t count = 0;
    // Holes and killed tweens can stay listed until an update ends, so both are left out.
    for (const TweenPtr& tween : _tweens)
        count += tween && tween->isActive() ? 1 : 0;
    for (const TweenPtr& tween : _added)
        count += tween && tween->isActive() ? 1 : 0;
    return count;
}

} // namespace sf
