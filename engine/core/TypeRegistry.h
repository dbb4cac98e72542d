#pragma once
// Every component kind that content can name: its type name, how to make one, its serialised fields (with
// help text) and the methods content-bound events may call. Each area registers its kinds by an explicit
// Register...Components(TypeRegistry&) call; nothing registers itself.

#include "engine/core/Binding.h"
#include "engine/core/Component.h"
#include "engine/core/Json.h"
#include "engine/core/LoadContext.h"
#include "engine/core/SceneFieldCodec.h"

#include <functional>
#include <memory>
#include <span>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

namespace sf
{

struct FieldInfo
{
    std::string name;
    std::string help;
    std::function<void(Component&, const Json&, LoadContext&)> read;
};

struct MethodInfo
{
    std::string name;
    std::size_t arity = 0;
    std::function<void(Component&, std::span<const BindingValue>)> invoke;
};

struct TypeInfo
{
    std::string name;
    std::type_index type = typeid(void);
    int executionOrder = 0;
    std::function<std::unique_ptr<Component>()> create; // empty for abstract kinds
    std::vector<FieldInfo> fields;
    std::vector<MethodInfo> methods;

    const FieldInfo* FindField(const std::string& fieldName) const;
    const MethodInfo* FindMethod(const std::string& methodName) const;
};

namespace detail
{
template <typename Arg> bool FromBindingValue(const BindingValue& value, std::decay_t<Arg>& out)
{
    using T = std::decay_t<Arg>;
    if constexpr (std::is_pointer_v<T>)
    {
        using Pointee = std::remove_pointer_t<T>;
        Object* const* object = std::get_if<Object*>(&value);
        if (object == nullptr)
            return std::holds_alternative<std::monostate>(value) && (out = nullptr, true);
        if (*object == nullptr)
            return out = nullptr, true;
        if (auto* direct = dynamic_cast<Pointee*>(*object))
            return out = direct, true;
        // A game object stands in for its first component of the wanted kind.
        if constexpr (std::is_base_of_v<Component, Pointee> || std::is_polymorphic_v<Pointee>)
            if (auto* gameObject = dynamic_cast<GameObject*>(*object))
                if constexpr (!std::is_same_v<Pointee, GameObject>)
                    return (out = gameObject->GetComponent<Pointee>()) != nullptr;
        return false;
    }
    else if constexpr (std::is_same_v<T, float>)
    {
        if (auto* f = std::get_if<float>(&value))
            return out = *f, true;
        if (auto* i = std::get_if<int>(&value))
            return out = static_cast<float>(*i), true;
        return false;
    }
    else
    {
        if (auto* typed = std::get_if<T>(&value))
            return out = *typed, true;
        return false;
    }
}
} // namespace detail

class TypeRegistry;

template <typename T> class TypeBuilder
{
public:
    TypeBuilder(TypeRegistry& registry, TypeInfo& info) : _registry(&registry), _info(&info) {}

    template <typename FieldType>
    TypeBuilder& Field(const std::string& name, FieldType T::*member, std::string help = {})
    {
        _info->fields.push_back(FieldInfo{name, std::move(help),
                                          [member](Component& c, const Json& j, LoadContext& ctx)
                                          { FieldCodec<FieldType>::Read(static_cast<T&>(c).*member, j, ctx); }});
        return *this;
    }

    // Fields whose reading needs code (derived values, validation across fields).
    TypeBuilder& Field(const std::string& name, std::function<void(T&, const Json&, LoadContext&)> read,
                       std::string help = {})
    {
        _info->fields.push_back(FieldInfo{name, std::move(help), [read](Component& c, const Json& j, LoadContext& ctx) {
                                              read(static_cast<T&>(c), j, ctx);
                                          }});
        return *this;
    }

    TypeBuilder& Method(const std::string& name, void (T::*method)())
    {
        _info->methods.push_back(MethodInfo{
            name, 0, [method](Component& c, std::span<const BindingValue>) { (static_cast<T&>(c).*method)(); }});
        return *this;
    }

    template <typename Arg> TypeBuilder& Method(const std::string& name, void (T::*method)(Arg))
    {
        _info->methods.push_back(MethodInfo{name, 1,
                                            [method, name](Component& c, std::span<const BindingValue> args)
                                            {
                                                std::decay_t<Arg> value{};
                                                if (args.empty() || !detail::FromBindingValue<Arg>(args[0], value))
                                                    throw std::invalid_argument("argument does not fit method " + name);
                                                (static_cast<T&>(c).*method)(value);
                                            }});
        return *this;
    }

    // Takes over the fields and methods of an already registered base kind.
    template <typename Base> TypeBuilder& Inherits();

private:
    TypeRegistry* _registry;
    TypeInfo* _info;
};

class TypeRegistry
{
public:
    // `T::RegisterType(TypeBuilder<T>&)` is called when T has one, so private fields can be registered.
    template <typename T> TypeBuilder<T> Register(const std::string& name)
    {
        TypeInfo& info = Add(name, typeid(T));
        info.executionOrder = ExecutionOrderOf<T>();
        if constexpr (!std::is_abstract_v<T> && std::is_default_constructible_v<T>)
            info.create = [] { return std::unique_ptr<Component>(std::make_unique<T>()); };
        TypeBuilder<T> builder(*this, info);
        if constexpr (requires(TypeBuilder<T> & b) { T::RegisterType(b); })
            T::RegisterType(builder);
        return builder;
    }

    const TypeInfo* Find(const std::string& name) const;
    const TypeInfo* Find(std::type_index type) const;
    template <typename T> const TypeInfo* Find() const { return Find(std::type_index(typeid(T))); }
    std::vector<std::string> typeNames() const;

    // A new component of the named kind with its type name set; null for unknown or abstract kinds.
    std::unique_ptr<Component> Create(const std::string& name) const;
    // Reads every key of `fields` into the component; an unknown key is an error naming it.
    void ApplyFields(Component& component, const TypeInfo& type, const Json& fields, LoadContext& ctx,
                     const std::vector<std::string>& skipKeys = {}) const;
    // Calls a registered method by name; false (and a warning) when the kind has no such method.
    bool Invoke(Component& component, const std::string& methodName, std::span<const BindingValue> args) const;

private:
    TypeInfo& Add(const std::string& name, std::type_index type);

    std::vector<std::unique_ptr<TypeInfo>> _types;
    std::unordered_map<std::string, TypeInfo*> _byName;
    std::unordered_map<std::type_index, TypeInfo*> _byType;
};

template <typename T> template <typename Base> TypeBuilder<T>& TypeBuilder<T>::Inherits()
{
    static_assert(std::is_base_of_v<Base, T>);
    const TypeInfo* base = _registry->template Find<Base>();
    if (base == nullptr)
        throw std::logic_error("register " + std::string(typeid(Base).name()) + " before " + _info->name);
    _info->fields.insert(_info->fields.begin(), base->fields.begin(), base->fields.end());
    _info->methods.insert(_info->methods.begin(), base->methods.begin(), base->methods.end());
    return *this;
}

} // namespace sf
