#pragma once
// The timelines' content check: every asset labelled "Timeline" reads with the kinds the game registers
// (a misspelt clip setting or an unknown marker kind names its file, track and clip).

namespace sf
{

class ContentCheckRegistry;

void RegisterTimelineContentChecks(ContentCheckRegistry& registry);

} // namespace sf
