// Server settings from, lowest first: defaults, a JSON file (--config FILE), the environment
// (SALTFIRE_BACKEND_<NAME>), and flags. Every bad field is reported, one message each, before anything starts.
#pragma once

#include "backend/core/BackendSettings.h"

#include <functional>
#include <string>
#include <vector>

namespace sf::backend
{

using EnvironmentLookup = std::function<const char*(const char*)>;

struct SettingsResult
{
    BackendSettings settings;
    std::vector<std::string> errors;
    // Arguments that are not flags (a command and its operands), in order.
    std::vector<std::string> operands;
    bool helpRequested = false;
};

SettingsResult LoadSettings(const std::vector<std::string>& arguments, const EnvironmentLookup& environment);

// The flag list for --help.
std::string SettingsHelp();

} // namespace sf::backend
