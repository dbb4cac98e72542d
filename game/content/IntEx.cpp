/*
 * Turns integers into display text and wraps counters, widening to 64 bits where the extremes of
 * int would overflow.
 */
#include "game/content/IntEx.h"

#include "game/content/AppDefs.h"

#include <cstdint>
#include <cstdlib>

namespace sf
{

std::string IntEx::ToLetterString(int value)
{
    if (value < 0)
        return {};
    std::string letters;
    // No letter stands for zero, so each step takes one off before dividing: 27 starts as 28,
    // gives 'B', then 'A', making "AB".
    for (long long rest = static_cast<long long>(value) + 1; rest > 0; rest = (rest - 1) / 26)
        letters.insert(letters.begin(), static_cast<char>('A' + (rest - 1) % 26));
    return letters;
}

std::string IntEx::ToOrdinalString(int number)
{
    const long long magnitude = std::llabs(static_cast<long long>(number));
    const char* suffix = "th";
    if (magnitude / 10 % 10 != 1)
    {
        switch (magnitude % 10)
        {
        case 1:
            suffix = "st";
            break;
        case 2:
            suffix = "nd";
            break;
        case 3:
            suffix = "rd";
            break;
        default:
            break;
        }
    }
    return std::to_string(number) + suffix;
}

int IntEx::Loop(int number, int delta, int max)
{
    const std::int64_t sum = static_cast<std::int64_t>(number) + delta;
    if (max == 0)
        return static_cast<int>(sum);
    const std::int64_t size = std::llabs(static_cast<long long>(max));
    // The remainder takes the sign of the sum, so size is added to lift it: 1 - 3 with max 5 gives
    // -2, then 3.
    return static_cast<int>(((sum % size) + size) % size);
}

std::string IntEx::SeparateIntoThousands(int value)
{
    return AppDefs::GetCultureTypeForNumber(value, eCultureNumberType::Number, false);
}

} // namespace sf
