#pragma once
// A loaded scene: a named set of root objects. Scenes are loaded additively beside each other in a world.

#include <memory>
#include <string>
#include <vector>

namespace sf
{

class GameObject;
class World;

class Scene
{
public:
    Scene(World& world, std::string name) : _world(&world), _name(std::move(name)) {}
    ~Scene();

    const std::string& name() const { return _name; }
    World& world() const { return *_world; }
    bool isLoaded() const { return !_unloadRequested; }

    std::size_t rootCount() const { return _roots.size(); }
    GameObject* root(std::size_t index) const { return _roots[index].get(); }
    std::vector<GameObject*> roots() const;
    GameObject* FindRoot(const std::string& name) const;

private:
    friend class World;
    friend class GameObject;

    World* _world;
    std::string _name;
    std::vector<std::unique_ptr<GameObject>> _roots;
    bool _unloadRequested = false;
};

} // namespace sf
