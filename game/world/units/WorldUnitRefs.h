#pragma once
// What a unit part keeps of the parts below it: weak references, found once when it is created.

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

#include <vector>

namespace sf
{

// Every T on `object` and below it, inactive objects included, in hierarchy order.
template <typename T> std::vector<Ref<T>> FindRefsInChildren(const GameObject& object)
{
    std::vector<T*> found;
    object.GetComponentsInChildren(found, true);
    return std::vector<Ref<T>>(found.begin(), found.end());
}

} // namespace sf
