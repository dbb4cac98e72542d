#include "game/content/TextDefs.h"

#include "game/log/DebugLoggerChannels.h"

#include "engine/core/DebugEx.h"

namespace sf
{

void TextDefs::LoadInfos()
{
    DebugEx::LogWarning(DebugLoggerChannels::kText, "TextDefs.LoadInfos: text tables are not built yet");
}

} // namespace sf
