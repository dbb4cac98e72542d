#pragma once
// The title data's unlock tags ("UnlockTagsInfo", a JSON array): the records behind rewards of kind
// `UnlockTag`.

#include "game/progression/ServerJson.h"

#include <string>

namespace sf
{

enum class eUnlockTagType
{
    None = 0,
};

struct UnlockTagInfo
{
    std::string id;
    eUnlockTagType type = eUnlockTagType::None;
    // The icon shown for the reward.
    std::string assetId;

    friend void ReadServerValue(const Json& value, UnlockTagInfo& out)
    {
        ServerJson::ExpectObject(value);
        ServerJson::Read(value, "id", out.id);
        ServerJson::Read(value, "assetId", out.assetId);
    }
};

} // namespace sf
