#pragma once
// Integer helpers: column letters, ordinals, wrapping counters and grouped digits.

#include <string>

namespace sf
{

struct IntEx
{
    // Spreadsheet-column letters of a zero-based number: 0 "A", 25 "Z", 26 "AA"; empty when negative.
    static std::string ToLetterString(int value);
    // "1st", "22nd", "113th": the tens digit 1 always takes "th".
    static std::string ToOrdinalString(int number);
    // number + delta wrapped into 0 .. max - 1 (negative results wrap from the top); the plain sum for
    // max 0. A negative max wraps by its size, so -1 always gives 0.
    static int Loop(int number, int delta, int max);
    // The value with thousands separators, as the app's culture writes it.
    static std::string SeparateIntoThousands(int value);
};

} // namespace sf
