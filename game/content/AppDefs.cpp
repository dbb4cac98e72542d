/*
 * Formats whole numbers for display and answers what the app's language is. The language functions
 * return English whatever they are given, so GetCultureTypeForNumber finds the en-US culture
 * through them and builds its text from that culture's separators and symbol.
 */
#include "game/content/AppDefs.h"

#include "engine/core/LogConsole.h"
#include "engine/platform/PlatformPaths.h"

#include <cstdlib>

namespace sf
{

namespace
{
std::string GroupThousands(unsigned long long value, const std::string& separator)
{
    std::string digits = std::to_string(value);
    // Works from the right so that earlier insertions don't shift later positions: 1234567 is cut
    // at 4, then at 1, giving 1,234,567. Three digits or fewer start at 0 or below and stay whole.
    for (int at = static_cast<int>(digits.size()) - 3; at > 0; at -= 3)
        digits.insert(static_cast<std::size_t>(at), separator);
    return digits;
}
} // namespace

std::optional<NumberCulture> AppDefs::GetCurrentCultureInfo()
{
    if (ConvertToEnglishName(GetAppLanguage()) != "English")
        return std::nullopt;
    return NumberCulture{"en-US", ",", ".", "$", 2};
}

std::string AppDefs::GetCultureTypeForNumber(int value, eCultureNumberType cultureNumberType, bool hasDecimal)
{
    std::string result;
    if (auto culture = GetCurrentCultureInfo(); culture && (cultureNumberType == eCultureNumberType::Number ||
                                                            cultureNumberType == eCultureNumberType::Currency))
    {
        // Widened before taking the absolute value, since the lowest int has no positive
        // counterpart in int.
        const auto magnitude = static_cast<unsigned long long>(std::llabs(static_cast<long long>(value)));
        result = GroupThousands(magnitude, culture->groupSeparator);
        if (hasDecimal)
            result += culture->decimalSeparator + std::string(static_cast<std::size_t>(culture->decimalDigits), '0');
        if (cultureNumberType == eCultureNumberType::Currency)
            result = culture->currencySymbol + result;
        // The sign goes on last, so -1234 as currency with decimals reads -$1,234.00.
        if (value < 0)
            result = "-" + result;
    }
    if (result.find_first_not_of(" \t\r\n") == std::string::npos)
    {
        LogConsole::Write(eLogEntryType::Warning, "Value is not bound to a culture");
        return std::to_string(value);
    }
    return result;
}

std::string AppDefs::ConvertToEnglishName(eLanguageType)
{
    return "English";
}

eLanguageType AppDefs::ConvertToLanguageTypeEnum(std::string_view)
{
    return eLanguageType::en;
}

eLanguageType AppDefs::GetAppLanguage()
{
    return eLanguageType::en;
}

std::filesystem::path AppDefs::GetEditorSaveDataPath()
{
    return PlatformPaths::dataPath().parent_path().parent_path() / "SaveData";
}

} // namespace sf
