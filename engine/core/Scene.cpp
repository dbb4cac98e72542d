/*
 * Lists and searches a scene's roots, returning pointers the scene still owns.
 */
#include "engine/core/Scene.h"

#include "engine/core/GameObject.h"

namespace sf
{

// Defined here because destroying the unique_ptr roots needs the complete GameObject type.
Scene::~Scene() = default;

std::vector<GameObject*> Scene::roots() const
{
    std::vector<GameObject*> result;
    result.reserve(_roots.size());
    for (const auto& root : _roots)
        result.push_back(root.get());
    return result;
}

GameObject* Scene::FindRoot(const std::string& name) const
{
    for (const auto& root : _roots)
        if (root->name() == name && !root->isDestroyRequested())
            return root.get();
    return nullptr;
}

} // namespace sf
