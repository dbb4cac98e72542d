/*
 * Static templates over std::vector, with membership decided by == in a linear scan, so the
 * set-like operations cost about the product of the two lengths. The random picks build on each
 * other: the one with a count calls the one with exclusions, which filters the list and then makes
 * a single plain draw. Draws come from the shared engine unless the caller passes a generator.
 * Shuffle, Swap, Populate and AddUnique change the caller's list; the others leave it alone.
 */
#pragma once
// List helpers: random picks (with exclusions), shuffles, and set-like operations that keep list order.

#include "engine/core/Transform.h"
#include "game/content/RandomSource.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <optional>
#include <utility>
#include <vector>

namespace sf
{

struct IListExt
{
    template <typename T, std::uniform_random_bit_generator URBG = RandomSource::Engine>
    static std::optional<T> PickRandom(const std::vector<T>& list, URBG& random = RandomSource::shared())
    {
        // This must come before the draw, because size() - 1 wraps to a huge number on an empty
        // list. The bound is the last valid index, 2 for three elements.
        if (list.empty())
            return std::nullopt;
        return list[RandomSource::Index(random, list.size() - 1)];
    }

    // Uniform among the elements that are not in `exclude` (compared by value); nothing when none is left.
    template <typename T, std::uniform_random_bit_generator URBG = RandomSource::Engine>
    static std::optional<T> PickRandom(const std::vector<T>& list, const std::vector<T>& exclude,
                                       URBG& random = RandomSource::shared())
    {
        return PickRandom(RemoveSharedElements(list, exclude), random);
    }

    // Up to `count` distinct elements: each draw excludes what was drawn before.
    template <typename T, std::uniform_random_bit_generator URBG = RandomSource::Engine>
    static std::vector<T> PickRandom(const std::vector<T>& list, int count, URBG& random = RandomSource::shared())
    {
        // Exclusion is by value, so equal elements are picked at most once: {5, 5, 7} with a count
        // of 3 yields 5 and 7 in some order, and the third round adds nothing. A count of zero or
        // less gives an empty list.
        std::vector<T> picked;
        for (int i = 0; i < count; ++i)
            if (auto element = PickRandom(list, picked, random))
                picked.push_back(std::move(*element));
        return picked;
    }

    template <typename T, std::uniform_random_bit_generator URBG = RandomSource::Engine>
    static void Shuffle(std::vector<T>& list, URBG& random = RandomSource::shared())
    {
        // The test reads i before the decrement, so four elements run the body with i = 3, 2, 1,
        // each swapped with a position from 0 to i. Lists of zero or one element never enter it.
        for (std::size_t i = list.size(); i-- > 1;)
            Swap(list, i, RandomSource::Index(random, i));
    }

    // Neither index is checked; both must be below the list's size.
    template <typename T> static void Swap(std::vector<T>& list, std::size_t indexA, std::size_t indexB)
    {
        std::swap(list[indexA], list[indexB]);
    }

    // Overwrites the elements already there and keeps the size, so an empty list stays empty.
    template <typename T> static void Populate(std::vector<T>& list, const T& value)
    {
        std::fill(list.begin(), list.end(), value);
    }

    // Each item is tested against the growing list, so repeats within the items collapse too: {1}
    // with {2, 2, 1} becomes {1, 2}. GetUniqueOnly relies on this.
    template <typename T> static void AddUnique(std::vector<T>& list, const std::vector<T>& items)
    {
        for (const T& item : items)
            if (!Contains(list, item))
                list.push_back(item);
    }

    template <typename T>
    static std::vector<T> RemoveSharedElements(const std::vector<T>& list, const std::vector<T>& other)
    {
        std::vector<T> kept;
        for (const T& element : list)
            if (!Contains(other, element))
                kept.push_back(element);
        return kept;
    }

    template <typename T> static bool ContainsSharedElements(const std::vector<T>& list, const std::vector<T>& items)
    {
        return std::any_of(items.begin(), items.end(), [&](const T& item) { return Contains(list, item); });
    }

    // The distinct elements, first occurrences in order.
    template <typename T> static std::vector<T> GetUniqueOnly(const std::vector<T>& list)
    {
        std::vector<T> unique;
        AddUnique(unique, list);
        return unique;
    }

    // The transform nearest to the target; the earlier one on a tie; null for an empty list.
    static Transform* GetClosest(const std::vector<Transform*>& transforms, const Transform& target)
    {
        Transform* closest = nullptr;
        float best = 0.0f;
        const glm::vec3 to = target.position();
        for (Transform* transform : transforms)
        {
            const glm::vec3 offset = transform->position() - to;
            // The squared distance orders the transforms just as the true one would, without a
            // square root.
            const float distance = glm::dot(offset, offset);
            if (closest == nullptr || distance < best)
            {
                closest = transform;
                best = distance;
            }
        }
        return closest;
    }

private:
    template <typename T> static bool Contains(const std::vector<T>& list, const T& value)
    {
        return std::find(list.begin(), list.end(), value) != list.end();
    }
};

} // namespace sf
