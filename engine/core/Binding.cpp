/*
 * Loads content-bound events from JSON and calls the methods they name. Loading has two steps:
 * Read checks each entry and stores it without a target, then a deferred callback looks up the
 * target object and sets it. InvokeWith later finds the component by type name on that object and
 * calls the method through the registry. The registry comes from the load context, and without one
 * nothing is invoked.
 */
#include "engine/core/Binding.h"

#include "engine/core/DebugEx.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneFieldCodec.h"
#include "engine/core/TypeRegistry.h"

namespace sf
{

void PersistentEvent::AddBinding(PersistentBinding binding, const TypeRegistry* registry)
{
    _bindings.push_back(std::move(binding));
    // A null registry leaves an earlier one in place.
    if (registry != nullptr)
        _registry = registry;
}

void PersistentEvent::InvokeWith(const BindingValue& argument) const
{
    // A snapshot: a binding added by a listener waits for the next invoke.
    const auto bindings = _bindings;
    for (const auto& binding : bindings)
    {
        GameObject* target = binding.target.Get();
        if (target == nullptr || _registry == nullptr)
            continue;
        const TypeInfo* type = _registry->Find(binding.component);
        Component* component = nullptr;
        // The first component of that type on the object receives the call.
        for (std::size_t i = 0; i < target->componentCount() && component == nullptr; ++i)
            if (target->component(i)->typeName() == binding.component)
                component = target->component(i);
        if (type == nullptr || component == nullptr)
        {
            DebugEx::LogWarning("General", "Bound target " + target->Path() + " has no " + binding.component);
            continue;
        }
        // Exactly one value is passed in each case; an event raised without an argument passes the
        // empty monostate.
        const BindingValue& value = binding.argument ? *binding.argument : argument;
        try
        {
            _registry->Invoke(*component, binding.method, std::span<const BindingValue>(&value, 1));
        }
        catch (const std::exception& e)
        {
            // A listener that throws is logged, and the remaining bindings still run.
            DebugEx::LogWarning("General", binding.component + "." + binding.method + ": " + e.what());
        }
    }
}

BindingValue ReadBindingValue(const Json& value, LoadContext& ctx)
{
    if (value.is_boolean())
        return value.get<bool>();
    // Integers are tested first because is_number accepts them too: 3 becomes an int, 3.0 a float.
    if (value.is_number_integer())
        return value.get<int>();
    if (value.is_number())
        return value.get<float>();
    if (value.is_string())
        return value.get<std::string>();
    if (value.is_array() && value.size() == 3)
    {
        glm::vec3 v;
        FieldCodec<glm::vec3>::Read(v, value, ctx);
        return v;
    }
    // No value is returned after this, so the function relies on Fail not returning.
    ctx.Fail("a bound argument must be a boolean, a number, a string or [x, y, z]");
}

void FieldCodec<PersistentEvent>::Read(PersistentEvent& out, const Json& value, LoadContext& ctx)
{
    detail::ExpectType(value.is_array(), value, "an array of bindings", ctx);
    out = PersistentEvent();
    const TypeRegistry* registry = ctx.registry();
    for (const auto& entry : value)
    {
        detail::ExpectType(entry.is_object() && entry.contains("target") && entry.contains("component") &&
                               entry.contains("method"),
                           entry, "a binding {\"target\", \"component\", \"method\"}", ctx);
        PersistentBinding binding;
        binding.component = entry["component"].get<std::string>();
        binding.method = entry["method"].get<std::string>();
        // With a registry at hand, a wrong component or method name fails at load instead of at
        // the first invoke.
        if (registry != nullptr)
        {
            const TypeInfo* type = registry->Find(binding.component);
            if (type == nullptr)
                ctx.Fail("binding names unknown component kind \"" + binding.component + "\"");
            if (type->FindMethod(binding.method) == nullptr)
                ctx.Fail(binding.component + " has no bindable method \"" + binding.method + "\"");
        }
        if (entry.contains("argument"))
            binding.argument = ReadBindingValue(entry["argument"], ctx);
        out.AddBinding(std::move(binding), registry);
        // The target is resolved once the whole document exists.
        const std::string id = entry["target"].get<std::string>();
        const std::size_t index = out.bindings().size() - 1;
        // Read back from the stored entry, because binding was moved from above.
        const std::string component = out.bindings()[index].component;
        // The callback holds out and ctx by reference, so both must stay in place until it has
        // run. It addresses the binding by index because later entries can reallocate the vector;
        // the second entry, for example, has index 1.
        ctx.Defer(
            [&out, index, id, component, &ctx](const std::string& where)
            {
                GameObject* object = ctx.FindLocal(id);
                if (object == nullptr)
                    throw ContentError(where + ": binding target \"" + id + "\" is not an object of this document");
                out.SetTarget(index, Ref<GameObject>(object));
                bool found = false;
                for (std::size_t i = 0; i < object->componentCount(); ++i)
                    found = found || object->component(i)->typeName() == component;
                // The object must carry the component too, so a bad reference stops the load
                // rather than warning on each invoke.
                if (!found)
                    throw ContentError(where + ": binding target \"" + id + "\" has no " + component);
            });
    }
}

} // namespace sf
