/*
 * Gives the text form of a call type, or empty text for a value outside the enum.
 */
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

} // namespace sf
