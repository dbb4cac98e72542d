#include "game/content/AppDefs.h"

#include "engine/platform/PlatformPaths.h"

namespace sf
{

std::filesystem::path AppDefs::GetEditorSaveDataPath()
{
    return PlatformPaths::dataPath().parent_path().parent_path() / "SaveData";
}

} // namespace sf
