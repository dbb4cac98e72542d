#pragma once
// App-wide definitions: where the developer build keeps its saves (number formatting joins it later).

#include <filesystem>

namespace sf
{

struct AppDefs
{
    // Two levels above the data folder (the folder that holds the project), then "SaveData".
    static std::filesystem::path GetEditorSaveDataPath();
};

} // namespace sf
