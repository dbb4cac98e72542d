#pragma once
// The commands of saltfire-sim, callable from tests with their own streams. Each command lives in its
// own file; `args` are the words after the command's name.

#include <iosfwd>
#include <span>
#include <string>
#include <vector>

namespace sf
{

// Exit codes: 0 done, 1 a check found faults, 2 a usage mistake.
int RunSimCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

// Reads every asset under the assets folder and runs every area's content checks.
int CheckContent(const std::string& assetsRoot, std::ostream& out, std::ostream& err);

// Bakes the navigation mesh of every arena whose mesh names a stored asset and writes the assets that
// changed, so a battle loads its mesh instead of baking it. Exit codes: 0 done, 1 a fault.
int BakeNavMeshes(const std::string& assetsRoot, std::ostream& out, std::ostream& err);

// The battle commands: one headless battle (`battle`), the battle performance figures (`bench`), a
// designer's sweep over every battle of the content with loadouts from the roster (`balance`) and the
// check that every battle ends under autopilot for a range of seeds (`sweep`). Exit codes: 0 done, 1 a
// fault (a battle that reached its time cap, content that would not load, a file not written), 2 a usage
// mistake.
int RunBattleCommand(std::span<const std::string> args, std::ostream& out, std::ostream& err);
int RunBenchCommand(std::span<const std::string> args, std::ostream& out, std::ostream& err);
int RunBalanceCommand(std::span<const std::string> args, std::ostream& out, std::ostream& err);
int RunSweepCommand(std::span<const std::string> args, std::ostream& out, std::ostream& err);

// `duel --seed N`: two ships in the test arena, no AI, one scripted to fire at the other; prints
// {"seed":N,"hits":H,"killTime":T} (killTime null when nothing sank); the same seed prints the same.
// Exit codes: 0 done, 1 the arena failed to load, 2 a usage mistake.
int RunDuelCommand(std::span<const std::string> args, std::ostream& out, std::ostream& err);

// `sprites --out FILE [--atlas KEY]... [--canvas-size N]`: every sprite of the catalog's atlases (or of
// those named) drawn at its own size onto one contact sheet, each listed with its place; with
// --canvas-size, through the UI instead, each fitted into N canvas units as a 1280-pixel window shows it. Exit codes: 0
// done, 1 an atlas could not be drawn or the file not written, 2 a usage mistake.
int RunSpriteSheetCommand(std::span<const std::string> args, std::ostream& out, std::ostream& err);

} // namespace sf
