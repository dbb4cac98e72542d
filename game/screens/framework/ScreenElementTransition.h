#pragma once
// A panel that animates between its "in" look (as authored) and its "out" look. Screen transitions play
// the auto-controlled ones; screens drive others by hand. The starting look is applied before the first
// frame, or at the start of the first transition if that comes sooner (a panel made and shown in one frame).

#include "engine/core/Component.h"
#include "engine/core/Task.h"
#include "engine/tween/Tween.h"
#include "game/screens/framework/ScreenTypes.h"

namespace sf
{

class ScreenElementTransition : public Component
{
public:
    static void RegisterType(TypeBuilder<ScreenElementTransition>& type);

    bool isAutoControlled() const { return _isAutoControlled; }
    void SetAutoControlled(bool value) { _isAutoControlled = value; }
    bool isTransitioning() const { return _isTransitioning; }
    eScreenElementTransitionDirection currentDirection() const { return _currentDirection; }
    eScreenElementTransitionDirection startingDirection() const { return _startingDirection; }

    virtual void SetIn() { SetDirectionByHand(eScreenElementTransitionDirection::In); }
    virtual void SetOut() { SetDirectionByHand(eScreenElementTransitionDirection::Out); }
    Task<> TransitionInAsync() { return Animate(eScreenElementTransitionDirection::In); }
    Task<> TransitionOutAsync() { return Animate(eScreenElementTransitionDirection::Out); }
    // Set the direction and start the animation; they return at once.
    void TransitionIn();
    void TransitionOut();

protected:
    void Start() override { ApplyStartingValues(); }
    // The tween to the look of `direction`, from wherever the panel is now.
    virtual TweenPtr MakeTween(eScreenElementTransitionDirection direction) = 0;

    float _duration = 0.0f;

private:
    void ApplyStartingValues();
    // The starting look is not a choice made by hand: it leaves a direction already chosen alone.
    void SetDirectionByHand(eScreenElementTransitionDirection direction)
    {
        if (_applyingStartingLook)
            return;
        _currentDirection = direction;
        _directionSetByHand = true;
    }
    Task<> Animate(eScreenElementTransitionDirection direction);

    bool _isAutoControlled = true;
    eScreenElementTransitionDirection _startingDirection = eScreenElementTransitionDirection::In;
    bool _isStartingValuesApplied = false;
    bool _isTransitioning = false;
    bool _applyingStartingLook = false;
    bool _directionSetByHand = false;
    eScreenElementTransitionDirection _currentDirection = eScreenElementTransitionDirection::In;
};

} // namespace sf
