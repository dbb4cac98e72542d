#pragma once
// App-wide definitions: the language, the culture numbers are shown in, text limits, and where the
// developer build keeps its saves. Numbers are formatted by our own en-US rules, never the system locale,
// which test machines and phones may lack.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace sf
{

enum class eLanguageType
{
    None = 0,
    en = 1,
};

enum class eCultureNumberType
{
    None = 0,
    Currency = 1,
    Number = 2,
};

// How numbers read in one culture.
struct NumberCulture
{
    std::string name;
    std::string groupSeparator;
    std::string decimalSeparator;
    std::string currencySymbol;
    int decimalDigits = 2;
};

struct AppDefs
{
    // The longest loadout name the on-screen keyboard accepts.
    static constexpr int kUsernameCharacterLimit = 12;

    // "12,345", "12,345.00", "$12,345", "$12,345.00"; any other type warns and gives the plain digits.
    static std::string GetCultureTypeForNumber(int value, eCultureNumberType cultureNumberType, bool hasDecimal);
    // The culture of the app's language: en-US. Nothing when the language has none.
    static std::optional<NumberCulture> GetCurrentCultureInfo();
    static std::string ConvertToEnglishName(eLanguageType languageType);
    // The game ships in English only, whatever the device's language.
    static eLanguageType ConvertToLanguageTypeEnum(std::string_view systemLanguage);
    // The language of a new user save.
    static eLanguageType GetAppLanguage();

    // Two levels above the data folder (the folder that holds the project), then "SaveData".
    static std::filesystem::path GetEditorSaveDataPath();
};

} // namespace sf
