#include "game/server/ServerConstants.h"

namespace sf
{

std::string_view ToText(eCallType type)
{
    switch (type)
    {
    case eCallType::None:
        return "None";
    case eCallType::Function:
        return "Function";
    case eCallType::TitleData:
        return "TitleData";
    }
    return "";
}

bool ServerConstants::IsMutatingFunction(std::string_view functionName)
{
    for (std::string_view reader : {kGetUnitLoadouts, kGetUserReputationData, kGetUserBattles, kGetUserStarSystem})
        if (functionName == reader)
            return false;
    return true;
}

} // namespace sf
