/*
 * Holds the registered record kinds and resolves the "$type" names found in content. The two maps
 * point into objects owned through _types, whose unique_ptr elements keep those addresses stable
 * as the vector grows. Registration mistakes throw std::logic_error, while bad content goes
 * through ctx.Fail, and the code after each such call relies on it not returning.
 */
#include "game/content/InfoTypeRegistry.h"

namespace sf
{

InfoTypeRegistry& InfoTypeRegistry::shared()
{
    static InfoTypeRegistry registry;
    return registry;
}

InfoTypeInfo& InfoTypeRegistry::Add(const std::string& name, std::type_index type)
{
    // Both tests run before anything is stored, so a refused registration leaves the registry
    // unchanged.
    if (_byName.count(name) != 0)
        throw std::logic_error("the info type name \"" + name + "\" is registered twice");
    if (_byType.count(type) != 0)
        throw std::logic_error("the info type \"" + name + "\" is already registered under another name");
    auto info = std::make_unique<InfoTypeInfo>();
    info->name = name;
    info->type = type;
    InfoTypeInfo* raw = info.get();
    _types.push_back(std::move(info));
    _byName[name] = raw;
    _byType[type] = raw;
    return *raw;
}

const InfoTypeInfo* InfoTypeRegistry::Find(const std::string& name) const
{
    auto it = _byName.find(name);
    return it == _byName.end() ? nullptr : it->second;
}

const InfoTypeInfo* InfoTypeRegistry::Find(std::type_index type) const
{
    auto it = _byType.find(type);
    return it == _byType.end() ? nullptr : it->second;
}

std::string InfoTypeRegistry::TypeNameOf(const std::string& typeValue)
{
    // The comma is cut first, because the part after it may hold dots as well: "Game.Sword ,
    // My.Lib" becomes "Game.Sword ", then "Sword ", then "Sword".
    std::string name = typeValue.substr(0, typeValue.find(','));
    if (const auto dot = name.rfind('.'); dot != std::string::npos)
        name = name.substr(dot + 1);
    const auto first = name.find_first_not_of(" \t");
    const auto last = name.find_last_not_of(" \t");
    return first == std::string::npos ? std::string() : name.substr(first, last - first + 1);
}

const InfoTypeInfo& InfoTypeRegistry::Require(std::type_index type, const LoadContext& ctx) const
{
    const InfoTypeInfo* info = Find(type);
    if (info == nullptr)
        ctx.Fail(std::string("the record kind ") + type.name() + " was never registered");
    return *info;
}

const InfoTypeInfo* InfoTypeRegistry::NamedType(const Json& value, const LoadContext& ctx) const
{
    // Not an error here; ReadFields reports the wrong shape with the expected kind's name.
    if (!value.is_object())
        return nullptr;
    auto member = value.find(kTypeMember);
    if (member == value.end())
        return nullptr;
    if (!member->is_string())
        ctx.Fail(std::string("\"") + kTypeMember + "\" must be a type name, found " + DescribeJsonType(*member));
    const std::string name = TypeNameOf(member->get<std::string>());
    const InfoTypeInfo* info = Find(name);
    if (info == nullptr)
        ctx.Fail("unknown type \"" + member->get<std::string>() + "\"");
    return info;
}

void InfoTypeRegistry::ReadFields(const InfoTypeInfo& info, void* record, const Json& value, LoadContext& ctx) const
{
    if (!value.is_object())
        ctx.Fail("expected an object for a " + info.name + ", found " + DescribeJsonType(value));
    // The record must really be of info's kind, since readObject casts the void pointer without a
    // check.
    info.readObject(record, value, ctx);
}

} // namespace sf
