/*
 * Compares each team score reported by the battle screen with the required score and completes
 * when it is reached. Activate finds the screen and subscribes to its score event; Deactivate
 * drops the subscription. The test runs on a reported change, not in Activate itself.
 */
#include "game/world/arena/ScreenWorldObjectiveScoreAchieved.h"

#include "engine/core/DebugEx.h"
#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "game/log/DebugLoggerChannels.h"
#include "game/world/arena/ScreenWorldActivatorGroup.h"
#include "game/world/battle/IBattleScreen.h"

namespace sf
{

void ScreenWorldObjectiveScoreAchieved::RegisterType(TypeBuilder<ScreenWorldObjectiveScoreAchieved>& type)
{
    type.Inherits<ScreenWorldObjective>().Field("_requiredScore", &ScreenWorldObjectiveScoreAchieved::_requiredScore,
                                                "the team score that meets the objective");
}

IBattleScreen* ScreenWorldObjectiveScoreAchieved::battleScreen() const
{
    return ScreenWorldActivatorGroup::FindBattleScreen(gameObject());
}

void ScreenWorldObjectiveScoreAchieved::Activate()
{
    IBattleScreen* screen = battleScreen();
    // Empty in two cases, no battle screen at all or a battle that keeps no team score; both end
    // in the warning below.
    std::optional<EventSink<int>> scoreChanged = screen != nullptr ? screen->teamScoreChangedEvent() : std::nullopt;
    if (!scoreChanged)
    {
        DebugEx::LogWarning(DebugLoggerChannels::kGeneral,
                            gameObject().Path() + " is not in a plunder battle: its score can never be reached");
        return;
    }
    _scoreChangedConnection = scoreChanged->Subscribe([this](int teamScore) { ScoreChangedHandler(teamScore); });
}

void ScreenWorldObjectiveScoreAchieved::Deactivate()
{
    _scoreChangedConnection.Disconnect();
}

void ScreenWorldObjectiveScoreAchieved::ScoreChangedHandler(int teamScore)
{
    // With 100 required, a report of 90 does nothing, 100 completes and a later 120 completes
    // again.
    if (teamScore >= _requiredScore)
        Complete();
}

} // namespace sf
