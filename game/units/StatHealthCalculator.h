#pragma once
// Maximum hit points of a hull from its health table.

#include "game/units/StatCalculator.h"
#include "game/units/StatHealthData.h"
#include "game/units/StatModifiableFloatValue.h"

namespace sf
{

class StatHealthCalculator final : public StatCalculator<StatHealthData, StatHealthGeneralData, StatHealthLevelData>
{
public:
    StatModifiableFloatValue& hpValue() { return _hpValue; }
    const StatModifiableFloatValue& hpValue() const { return _hpValue; }

    void SetLevel(int level) override;

private:
    StatModifiableFloatValue _hpValue;
};

} // namespace sf
