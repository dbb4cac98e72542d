#pragma once
// Where a document load is (file, object, component, field, and the JSON path inside the field's value), so
// every error can name it, plus the references that wait until all of the document's objects exist.

#include "engine/core/Json.h"

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace sf
{

class GameObject;
class TypeRegistry;

class LoadContext
{
public:
    LoadContext(std::string file, const TypeRegistry* registry) : _file(std::move(file)), _registry(registry) {}

    const std::string& file() const { return _file; }
    const TypeRegistry* registry() const { return _registry; }

    // "file: object 'Root/Child': component 'Type': field 'name': /levels/0/hp", as far as known.
    std::string Where() const;
    [[noreturn]] void Fail(const std::string& message) const;

    void SetObject(std::string path) { _objectPath = std::move(path); }
    void SetComponent(std::string type) { _component = std::move(type); }
    void SetField(std::string field) { _field = std::move(field); }

    // One step into the value being read: a member key or an array index, written as a JSON pointer.
    class PathStep
    {
    public:
        PathStep(LoadContext& ctx, std::string_view key);
        PathStep(LoadContext& ctx, std::size_t index);
        ~PathStep();
        PathStep(const PathStep&) = delete;
        PathStep& operator=(const PathStep&) = delete;

    private:
        LoadContext& _ctx;
        std::size_t _length;
    };
    const std::string& path() const { return _path; }

    void AddLocal(const std::string& id, GameObject* object) { _locals[id] = object; }
    GameObject* FindLocal(const std::string& id) const;
    bool HasLocal(const std::string& id) const { return _locals.count(id) != 0; }

    // Resolvers run once every object of the document exists; each is handed the location it was made at.
    using Resolver = std::function<void(const std::string& where)>;
    void Defer(Resolver resolver);
    void RunDeferred();

    // Asset keys are checked against the catalog when one is known.
    std::function<bool(const std::string&)> assetExists;

private:
    std::string _file;
    const TypeRegistry* _registry;
    std::string _objectPath;
    std::string _component;
    std::string _field;
    std::string _path;
    std::map<std::string, GameObject*> _locals;
    std::vector<std::pair<Resolver, std::string>> _deferred;
};

} // namespace sf
