#pragma once
// New identities: random GUIDs in their 36-character text form, from the system's cryptographic source.
// A login identity must not be guessable from the game's seeded random source.

#include <string>

namespace sf
{

struct Guid
{
    // "xxxxxxxx-xxxx-4xxx-yxxx-xxxxxxxxxxxx" in lower-case hexadecimal (version 4, variant 1).
    static std::string NewGuidText();
    // Whether `text` has that form (any version).
    static bool IsGuidText(const std::string& text);
};

} // namespace sf
