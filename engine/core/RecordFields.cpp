/*
 * Builds the error for a key that a record's table does not declare. NearestKey compares the key
 * with each declared one by edit distance, and a close enough match is offered as a hint.
 * FailUnknownKey then throws through the context, which adds the location.
 */
#include "engine/core/RecordFields.h"

#include <algorithm>

namespace sf::detail
{

namespace
{
// Levenshtein distance in a single row: before the update row[j] holds the value above, row[j - 1]
// the one to the left, and diagonal the overwritten upper-left one.
std::size_t EditDistance(std::string_view a, std::string_view b)
{
    std::vector<std::size_t> row(b.size() + 1);
    for (std::size_t j = 0; j <= b.size(); ++j)
        row[j] = j;
    for (std::size_t i = 1; i <= a.size(); ++i)
    {
        std::size_t diagonal = row[0];
        row[0] = i;
        for (std::size_t j = 1; j <= b.size(); ++j)
        {
            const std::size_t above = row[j];
            row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (a[i - 1] == b[j - 1] ? 0 : 1)});
            diagonal = above;
        }
    }
    return row[b.size()];
}
} // namespace

std::string NearestKey(std::string_view key, const std::vector<std::string_view>& declared)
{
    // Near means a slip of a finger or two, never a different word.
    const std::size_t limit = std::min<std::size_t>(2, key.size() / 3);
    std::string_view best;
    // Starting one past the limit rejects anything farther, and the strict comparison keeps the
    // first declared key on a tie. "rulesetKy" has nine letters, so the limit is 2 and
    // "rulesetKey" at distance 1 matches.
    std::size_t bestDistance = limit + 1;
    for (std::string_view candidate : declared)
        if (const std::size_t distance = EditDistance(key, candidate); distance < bestDistance)
        {
            best = candidate;
            bestDistance = distance;
        }
    return std::string(best);
}

void FailUnknownKey(LoadContext& ctx, const std::string& key, const std::vector<std::string_view>& declared,
                    std::string_view kind)
{
    std::string message = "unknown key \"" + key + "\"";
    if (!kind.empty())
        message += " for a " + std::string(kind);
    if (const std::string nearest = NearestKey(key, declared); !nearest.empty())
        message += " (did you mean \"" + nearest + "\"?)";
    ctx.Fail(message);
}

} // namespace sf::detail
