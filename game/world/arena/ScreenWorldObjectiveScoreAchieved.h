#pragma once
// Met when the plunder battle's team score reaches a threshold. It reports again at every later scoring;
// the objective-complete activator counts it once.

#include "engine/core/Event.h"
#include "game/world/arena/ScreenWorldObjective.h"

namespace sf
{

class IBattleScreen;

class ScreenWorldObjectiveScoreAchieved final : public ScreenWorldObjective
{
public:
    static void RegisterType(TypeBuilder<ScreenWorldObjectiveScoreAchieved>& type);

    // Subscribe and unsubscribe only; the active flag is left as it is.
    void Activate() override;
    void Deactivate() override;

    void ScoreChangedHandler(int teamScore);

    // The battle screen above, else the world's running one; its battle may keep no team score.
    IBattleScreen* battleScreen() const;
    int requiredScore() const { return _requiredScore; }
    void SetRequiredScore(int score) { _requiredScore = score; }

private:
    int _requiredScore = 0;
    ScopedConnection _scoreChangedConnection;
};

} // namespace sf
