/*
 * Reads columns as integers or text whichever form the database driver delivered. A column index
 * outside the row throws std::out_of_range from at().
 */
#include "backend/storage/SqlValue.h"

#include "backend/storage/StoreError.h"

#include <charconv>

namespace sf::backend
{

bool SqlRow::IsNull(std::size_t column) const
{
    return std::holds_alternative<std::nullptr_t>(_values.at(column));
}

std::int64_t SqlRow::Int(std::size_t column) const
{
    const SqlValue& value = _values.at(column);
    if (const auto* number = std::get_if<std::int64_t>(&value))
    {
        return *number;
    }
    if (const auto* text = std::get_if<std::string>(&value))
    {
        std::int64_t parsed = 0;
        const auto [end, error] = std::from_chars(text->data(), text->data() + text->size(), parsed);
        // The whole text must be a number that fits 64 bits: "42" gives 42, while "42a", "+42" and
        // an empty text throw.
        if (error == std::errc() && end == text->data() + text->size())
        {
            return parsed;
        }
        throw StoreError("column " + std::to_string(column) + " is not an integer");
    }
    throw StoreError("column " + std::to_string(column) + " is null");
}

std::optional<std::int64_t> SqlRow::OptionalInt(std::size_t column) const
{
    // Only null gives an empty optional; text that is not an integer still throws from Int.
    if (IsNull(column))
    {
        return std::nullopt;
    }
    return Int(column);
}

std::string SqlRow::Text(std::size_t column) const
{
    const SqlValue& value = _values.at(column);
    if (const auto* text = std::get_if<std::string>(&value))
    {
        return *text;
    }
    if (const auto* number = std::get_if<std::int64_t>(&value))
    {
        return std::to_string(*number);
    }
    // Null reads as empty text, so callers that must tell the two apart need IsNull.
    return {};
}

} // namespace sf::backend
