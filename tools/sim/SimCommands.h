#pragma once
// The commands of saltfire-sim, callable from tests with their own streams.

#include <iosfwd>
#include <string>
#include <vector>

namespace sf
{

// Exit codes: 0 done, 1 a check found faults, 2 a usage mistake.
int RunSimCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

// Reads every asset under the assets folder and runs every area's content checks.
int CheckContent(const std::string& assetsRoot, std::ostream& out, std::ostream& err);

} // namespace sf
