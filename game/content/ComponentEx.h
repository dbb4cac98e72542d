#pragma once
// Lookups over an object's direct children only, child by child in order (the behaviour tree builds its
// child list this way).

#include "engine/core/GameObject.h"

#include <vector>

namespace sf
{

struct ComponentEx
{
    template <typename T>
    static std::vector<T*> GetComponentsInDirectChildren(const GameObject& parent, bool includeInactive = false)
    {
        std::vector<T*> found;
        for (std::size_t i = 0; i < parent.childCount(); ++i)
        {
            const GameObject* child = parent.child(i);
            if (includeInactive || child->activeInHierarchy())
                child->GetComponents(found);
        }
        return found;
    }
};

} // namespace sf
