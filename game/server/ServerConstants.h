#pragma once
// Names the backend client shares with the service beside the protocol's: the catalog version, the error
// code of an unsupported client, the item classes, and which kind of call failed.

#include "game/progression/ServerItemClasses.h"

#include <string_view>

namespace sf
{

enum class eCallType
{
    None = 0,
    Function = 1,
    TitleData = 2,
};

std::string_view ToText(eCallType type);

struct ServerConstants : ServerItemClasses
{
    static constexpr const char* kServiceCatalogId = "Main";
    static constexpr const char* kClientNotSupportedErrorCode = "ClientNotSupported";
};

} // namespace sf
