/*
 * Holds one TypeInfo per registered component kind and uses it to make components, fill their
 * fields from JSON and call their methods by name. Add files each record under its name and its
 * C++ type. Create, ApplyFields and Invoke then work from the stored functions, so kinds must be
 * registered before content that names them is loaded.
 */
#include "engine/core/TypeRegistry.h"

#include "engine/core/DebugEx.h"
#include "engine/core/RecordFields.h"

#include <algorithm>

namespace sf
{

const FieldInfo* TypeInfo::FindField(const std::string& fieldName) const
{
    for (const auto& field : fields)
        if (field.name == fieldName)
            return &field;
    return nullptr;
}

const MethodInfo* TypeInfo::FindMethod(const std::string& methodName) const
{
    // The most derived registration wins: derived methods come after the inherited ones.
    for (auto it = methods.rbegin(); it != methods.rend(); ++it)
        if (it->name == methodName)
            return &*it;
    return nullptr;
}

TypeInfo& TypeRegistry::Add(const std::string& name, std::type_index type)
{
    // Checked before anything is stored, so a duplicate name leaves the registry as it was.
    if (_byName.count(name) != 0)
        throw std::logic_error("component kind registered twice: " + name);
    auto info = std::make_unique<TypeInfo>();
    info->name = name;
    info->type = type;
    // Both maps keep this pointer; it stays valid when _types grows because the record itself is
    // on the heap.
    TypeInfo* raw = info.get();
    _types.push_back(std::move(info));
    _byName[name] = raw;
    // emplace keeps an existing entry, so a C++ type registered under two names is found by type
    // under the first.
    _byType.emplace(type, raw);
    return *raw;
}

const TypeInfo* TypeRegistry::Find(const std::string& name) const
{
    auto it = _byName.find(name);
    return it == _byName.end() ? nullptr : it->second;
}

const TypeInfo* TypeRegistry::Find(std::type_index type) const
{
    auto it = _byType.find(type);
    return it == _byType.end() ? nullptr : it->second;
}

std::vector<std::string> TypeRegistry::typeNames() const
{
    std::vector<std::string> names;
    for (const auto& type : _types)
        names.push_back(type->name);
    return names;
}

std::unique_ptr<Component> TypeRegistry::Create(const std::string& name) const
{
    const TypeInfo* info = Find(name);
    if (info == nullptr || !info->create)
        return nullptr;
    auto component = info->create();
    // Invoke looks the kind up by this name, and World picks the run list by the execution order.
    component->_typeName = info->name;
    component->_executionOrder = info->executionOrder;
    return component;
}

void TypeRegistry::ApplyFields(Component& component, const TypeInfo& type, const Json& fields, LoadContext& ctx,
                               const std::vector<std::string>& skipKeys) const
{
    if (!fields.is_object())
        ctx.Fail("expected an object of fields, found " + DescribeJsonType(fields));
    for (auto it = fields.begin(); it != fields.end(); ++it)
    {
        // Skipped before the lookup, so a caller can keep keys of its own in the same object
        // without their being reported as unknown.
        if (std::find(skipKeys.begin(), skipKeys.end(), it.key()) != skipKeys.end())
            continue;
        const FieldInfo* field = type.FindField(it.key());
        if (field == nullptr)
        {
            std::vector<std::string_view> names;
            for (const FieldInfo& declared : type.fields)
                names.push_back(declared.name);
            detail::FailUnknownKey(ctx, it.key(), names);
        }
        // Names the field in the context while its reader runs, and is cleared again afterwards.
        ctx.SetField(it.key());
        field->read(component, it.value(), ctx);
        ctx.SetField({});
    }
}

bool TypeRegistry::Invoke(Component& component, const std::string& methodName, std::span<const BindingValue> args) const
{
    // The stored name is tried first; if it isn't registered, the component's dynamic C++ type
    // decides.
    const TypeInfo* info = Find(component.typeName());
    if (info == nullptr)
        info = Find(std::type_index(typeid(component)));
    const MethodInfo* method = info ? info->FindMethod(methodName) : nullptr;
    if (method == nullptr)
    {
        DebugEx::LogWarning("General", "No bindable method " + methodName + " on " + component.typeName());
        return false;
    }
    // A one-argument method throws std::invalid_argument if its argument is missing or of the
    // wrong type, and that passes through to the caller.
    method->invoke(component, args);
    return true;
}

} // namespace sf
