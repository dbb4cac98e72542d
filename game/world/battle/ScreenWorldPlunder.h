#pragma once
// The world screen of plunder battles, the one content opens. The plunder rules and HUD (scores, stars,
// countdown, user panel) build on it.

#include "game/world/battle/ScreenWorld.h"

namespace sf
{

class ScreenWorldPlunderInitialiseData;

class ScreenWorldPlunder final : public ScreenWorld
{
public:
    static void RegisterType(TypeBuilder<ScreenWorldPlunder>& type);
    eScreenType screenType() const override { return eScreenType::WorldPlunder; }

    void SetUp(std::shared_ptr<IScreenInitialiseData> initialiseData) override;
    // Null when the screen was set up with another kind of data.
    const std::shared_ptr<ScreenWorldPlunderInitialiseData>& plunderInitialiseData() const
    {
        return _plunderInitialiseData;
    }
    // The new team score, after every scoring.
    EventSink<int> scoreChangedEvent() { return _scoreChangedEvent.sink(); }

private:
    std::shared_ptr<ScreenWorldPlunderInitialiseData> _plunderInitialiseData;
    Event<int> _scoreChangedEvent;
};

} // namespace sf
