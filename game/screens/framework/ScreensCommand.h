#pragma once
// `saltfire-sim screens --out DIR [--width W --height H]`: opens the policy screen, a generic popup with
// three buttons and the settings screen in turn over a backdrop, and writes policy.png, popup.png and
// settings.png of each once its transition has settled, with the layout and draw figures of each.

#include <iosfwd>
#include <span>
#include <string>

namespace sf
{

// Exit codes: 0 written, 1 a screen could not be shown or a file not written, 2 a usage mistake.
int RunScreensCommand(std::span<const std::string> args, std::ostream& out);

// The text tables, each "TextInfo" asset on its own: a bad or doubled table is reported on `err` and
// skipped instead of leaving every screen without text.
void LoadScreenTexts(std::ostream& err);

} // namespace sf
