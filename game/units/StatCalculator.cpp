/*
 * Logs the warning that HasStatDataOrWarn raises through this non-template function, so the
 * calculator header itself needs no logging include.
 */
#include "game/units/StatCalculator.h"

#include "engine/core/DebugEx.h"
#include "game/log/DebugLoggerChannels.h"

#include <fmt/format.h>

namespace sf
{

void WarnStatCalculatorWithoutTable(int level)
{
    DebugEx::LogWarning(
        DebugLoggerChannels::kGeneral,
        fmt::format("StatCalculator: SetLevel({}) on a calculator without a stat table; its values keep "
                    "their bases",
                    level));
}

} // namespace sf
