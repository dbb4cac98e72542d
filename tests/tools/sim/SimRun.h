#pragma once
// One saltfire-sim command run in-process, with what it wrote to each stream.

#include "tools/sim/SimCommands.h"

#include <sstream>
#include <string>
#include <vector>

namespace sf::testing
{

struct SimRun
{
    int code;
    std::string out;
    std::string err;
};

inline SimRun Sim(const std::vector<std::string>& args)
{
    std::ostringstream out;
    std::ostringstream err;
    const int code = RunSimCommand(args, out, err);
    return {code, out.str(), err.str()};
}

} // namespace sf::testing
