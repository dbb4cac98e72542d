#include "game/world/arena/ScreenWorldObjectiveScoreAchieved.h"

#include "engine/core/DebugEx.h"
#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "game/log/DebugLoggerChannels.h"
#include "game/screens/battle/ScreenWorldPlunder.h"

namespace sf
{

void ScreenWorldObjectiveScoreAchieved::RegisterType(TypeBuilder<ScreenWorldObjectiveScoreAchieved>& type)
{
    type.Inherits<ScreenWorldObjective>().Field("_requiredScore", &ScreenWorldObjectiveScoreAchieved::_requiredScore,
                                                "the team score that meets the objective");
}

ScreenWorldPlunder* ScreenWorldObjectiveScoreAchieved::screenWorldPlunder() const
{
    if (auto* above = gameObject().GetComponentInParent<ScreenWorldPlunder>())
        return above;
    return dynamic_cast<ScreenWorldPlunder*>(ScreenWorld::Current());
}

void ScreenWorldObjectiveScoreAchieved::Activate()
{
    ScreenWorldPlunder* plunder = screenWorldPlunder();
    if (plunder == nullptr)
    {
        DebugEx::LogWarning(DebugLoggerChannels::kGeneral,
                            gameObject().Path() + " is not in a plunder battle: its score can never be reached");
        return;
    }
    _scoreChangedConnection =
        plunder->scoreChangedEvent().Subscribe([this](int teamScore) { ScoreChangedHandler(teamScore); });
}

void ScreenWorldObjectiveScoreAchieved::Deactivate()
{
    _scoreChangedConnection.Disconnect();
}

void ScreenWorldObjectiveScoreAchieved::ScoreChangedHandler(int teamScore)
{
    if (teamScore >= _requiredScore)
        Complete();
}

} // namespace sf
