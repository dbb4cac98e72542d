#pragma once
// The record kinds that JSON content may create, by name, and how each kind's fields are read. A value that
// carries "$type" becomes the named kind only when that kind is registered here and derives from the declared
// one, so content can never make an arbitrary type. Each kind's fields form a RecordFields table, so a "$type"
// record is read as strictly as any other. Save files and server payloads do not use "$type".

#include "engine/core/FieldCodec.h"
#include "engine/core/Json.h"
#include "engine/core/LoadContext.h"
#include "engine/core/RecordFields.h"

#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

namespace sf
{

class InfoTypeRegistry;
template <typename T> class InfoTypeBuilder;

// A record kind opts in with `static void RegisterInfoType(InfoTypeBuilder<T>&)`.
template <typename T>
concept InfoRecord = requires(InfoTypeBuilder<T>& builder)
{
    T::RegisterInfoType(builder);
};

struct InfoFieldInfo
{
    std::string name;
    std::string help;
    std::function<void(void* record, const Json&, LoadContext&)> read;
};

struct InfoTypeInfo
{
    std::string name;
    std::type_index type = typeid(void);
    std::function<std::shared_ptr<void>()> create; // empty for abstract kinds
    std::vector<InfoFieldInfo> fields;
    // Reads an object into a record of this kind through the kind's key table.
    std::function<void(void* record, const Json&, LoadContext&)> readObject;
    // From a pointer to this kind to a pointer to each registered base (and to itself).
    std::map<std::type_index, std::function<void*(void*)>> upcasts;
};

template <typename T> class InfoTypeBuilder
{
public:
    InfoTypeBuilder(InfoTypeRegistry& registry, InfoTypeInfo& info) : _registry(&registry), _info(&info)
    {
        _record.Named(info.name);
    }

    // Every field of a kind may be left out.
    template <typename FieldType>
    InfoTypeBuilder& Field(const std::string& name, FieldType T::*member, std::string help = {})
    {
        _info->fields.push_back(InfoFieldInfo{name, std::move(help),
                                              [member](void* r, const Json& j, LoadContext& ctx)
                                              { FieldCodec<FieldType>::Read(static_cast<T*>(r)->*member, j, ctx); }});
        _record.Optional(name, member);
        return *this;
    }

    // Takes over the fields of an already registered base kind; a "$type" of this kind then fits the base.
    template <typename Base> InfoTypeBuilder& Inherits();

    // The key table the fields make, read by the one strict record reader.
    RecordFields<T> TakeRecord() { return std::move(_record); }

private:
    InfoTypeRegistry* _registry;
    InfoTypeInfo* _info;
    RecordFields<T> _record;
};

class InfoTypeRegistry
{
public:
    static constexpr const char* kTypeMember = "$type";

    // The registry content is read through; each area registers its kinds into it at start-up.
    static InfoTypeRegistry& shared();

    // Registering the same kind under the same name again does nothing, so set-up can run twice.
    template <typename T>
    requires InfoRecord<T>
    void Register(const std::string& name)
    {
        if (const InfoTypeInfo* existing = Find(name); existing != nullptr && existing->type == typeid(T))
            return;
        InfoTypeInfo& info = Add(name, typeid(T));
        if constexpr (!std::is_abstract_v<T> && std::is_default_constructible_v<T>)
            info.create = [] { return std::shared_ptr<void>(std::make_shared<T>()); };
        info.upcasts[typeid(T)] = [](void* p) { return p; };
        InfoTypeBuilder<T> builder(*this, info);
        T::RegisterInfoType(builder);
        info.readObject = [record = builder.TakeRecord()](void* out, const Json& value, LoadContext& ctx)
        { record.Read(*static_cast<T*>(out), value, ctx); };
    }

    const InfoTypeInfo* Find(const std::string& name) const;
    const InfoTypeInfo* Find(std::type_index type) const;

    // "Namespace.Type, Assembly" reads as "Type": content exported by other tools may carry such names.
    static std::string TypeNameOf(const std::string& typeValue);

    // Fills a default-constructed record from a JSON object: members present overwrite, absent ones keep
    // their defaults, an unknown member is an error. A "$type" must name T itself.
    template <typename T> void Read(T& out, const Json& value, LoadContext& ctx) const
    {
        const InfoTypeInfo& info = Require(typeid(T), ctx);
        if (const InfoTypeInfo* named = NamedType(value, ctx); named != nullptr && named != &info)
            ctx.Fail("\"" + named->name + "\" cannot stand where a " + info.name + " is expected");
        ReadFields(info, &out, value, ctx);
    }

    // A record of the kind "$type" names (it must derive from Base), or of Base itself when there is none;
    // null for a JSON null.
    template <typename Base> std::shared_ptr<Base> ReadShared(const Json& value, LoadContext& ctx) const
    {
        if (value.is_null())
            return nullptr;
        const InfoTypeInfo& declared = Require(typeid(Base), ctx);
        const InfoTypeInfo* named = NamedType(value, ctx);
        const InfoTypeInfo& actual = named != nullptr ? *named : declared;
        auto upcast = actual.upcasts.find(typeid(Base));
        if (upcast == actual.upcasts.end())
            ctx.Fail("\"" + actual.name + "\" is not a kind of " + declared.name);
        if (!actual.create)
            ctx.Fail("\"" + actual.name + "\" is abstract; name a concrete kind with \"$type\"");
        std::shared_ptr<void> record = actual.create();
        ReadFields(actual, record.get(), value, ctx);
        return std::shared_ptr<Base>(record, static_cast<Base*>(upcast->second(record.get())));
    }

private:
    template <typename T> friend class InfoTypeBuilder;

    InfoTypeInfo& Add(const std::string& name, std::type_index type);
    const InfoTypeInfo& Require(std::type_index type, const LoadContext& ctx) const;
    // The registered kind named by the value's "$type", or null when it has none; an unknown name is an error.
    const InfoTypeInfo* NamedType(const Json& value, const LoadContext& ctx) const;
    void ReadFields(const InfoTypeInfo& info, void* record, const Json& value, LoadContext& ctx) const;

    std::vector<std::unique_ptr<InfoTypeInfo>> _types;
    std::unordered_map<std::string, InfoTypeInfo*> _byName;
    std::unordered_map<std::type_index, InfoTypeInfo*> _byType;
};

template <typename T> template <typename Base> InfoTypeBuilder<T>& InfoTypeBuilder<T>::Inherits()
{
    static_assert(std::is_base_of_v<Base, T>);
    const InfoTypeInfo* base = _registry->Find(typeid(Base));
    if (base == nullptr)
        throw std::logic_error("register the base of " + _info->name + " first");
    for (const InfoFieldInfo& field : base->fields)
    {
        auto read = field.read;
        _info->fields.push_back(InfoFieldInfo{field.name, field.help, [read](void* r, const Json& j, LoadContext& ctx) {
                                                  read(static_cast<Base*>(static_cast<T*>(r)), j, ctx);
                                              }});
        _record.Optional(field.name,
                         [read](T& out, const Json& j, LoadContext& ctx) { read(static_cast<Base*>(&out), j, ctx); });
    }
    // Every base of the base is a base of this kind too.
    for (const auto& [baseType, baseUpcast] : base->upcasts)
    {
        auto toBase = baseUpcast;
        _info->upcasts[baseType] = [toBase](void* p) { return toBase(static_cast<Base*>(static_cast<T*>(p))); };
    }
    return *this;
}

// A registered record in a field of another record or of a component.
template <InfoRecord T> struct FieldCodec<T>
{
    static void Read(T& out, const Json& value, LoadContext& ctx) { InfoTypeRegistry::shared().Read(out, value, ctx); }
};

// A polymorphic record: the kind comes from "$type".
template <InfoRecord T> struct FieldCodec<std::shared_ptr<T>>
{
    static void Read(std::shared_ptr<T>& out, const Json& value, LoadContext& ctx)
    {
        out = InfoTypeRegistry::shared().ReadShared<T>(value, ctx);
    }
};

} // namespace sf
