#pragma once
// `saltfire-sim duel --seed N`: two ships in the test arena, no AI, one scripted to fire at the other;
// prints {"seed":N,"hits":H,"killTime":T} (killTime null when nothing sank). The same seed prints the same.

#include <iosfwd>
#include <span>
#include <string>

namespace sf
{

// `args` are the words after "duel". Exit codes: 0 done, 1 the arena failed to load, 2 a usage mistake.
int RunDuelCommand(std::span<const std::string> args, std::ostream& out, std::ostream& err);

} // namespace sf
