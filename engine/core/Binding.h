#pragma once
// Content-bound events: lists of (object, component type, method name, optional argument) authored in a
// document and invoked through the type registry, so content wires behaviours without code.

#include "engine/core/Object.h"

#include <glm/glm.hpp>

#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace sf
{

class GameObject;
class TypeRegistry;

using BindingValue = std::variant<std::monostate, bool, int, float, std::string, glm::vec3, Object*>;

struct PersistentBinding
{
    Ref<GameObject> target;
    std::string component;
    std::string method;
    // An authored argument replaces whatever the raiser passes.
    std::optional<BindingValue> argument;
};

class PersistentEvent
{
public:
    void AddBinding(PersistentBinding binding, const TypeRegistry* registry);
    const std::vector<PersistentBinding>& bindings() const { return _bindings; }
    void SetTarget(std::size_t index, Ref<GameObject> target) { _bindings.at(index).target = target; }
    bool empty() const { return _bindings.empty(); }

    // Calls every binding in order; a binding whose target is gone or whose method does not fit warns.
    void Invoke() const { InvokeWith({}); }
    template <typename Arg> void Invoke(Arg&& argument) const
    {
        InvokeWith(ToBindingValue(std::forward<Arg>(argument)));
    }

    template <typename Arg> static BindingValue ToBindingValue(Arg&& value)
    {
        using T = std::decay_t<Arg>;
        if constexpr (std::is_pointer_v<T>)
            return BindingValue(static_cast<Object*>(value));
        else if constexpr (std::is_same_v<T, double>)
            return BindingValue(static_cast<float>(value));
        else if constexpr (std::is_same_v<T, const char*>)
            return BindingValue(std::string(value));
        else
            return BindingValue(std::forward<Arg>(value));
    }

private:
    void InvokeWith(const BindingValue& argument) const;

    std::vector<PersistentBinding> _bindings;
    const TypeRegistry* _registry = nullptr;
};

} // namespace sf
