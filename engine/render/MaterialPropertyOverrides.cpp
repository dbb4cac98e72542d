/*
 * Keeps named values in a flat list and finds them by scanning it. Set replaces the value of a
 * name already listed, so a name has at most one entry, and setting it as the other kind drops the
 * old value. The getters and ResolveColor read through Find.
 */
#include "engine/render/MaterialPropertyOverrides.h"

#include <algorithm>
#include <utility>

namespace sf
{

void MaterialPropertyOverrides::Set(std::string_view name, Value value)
{
    for (Entry& entry : _entries)
    {
        if (entry.name == name)
        {
            entry.value = std::move(value);
            return;
        }
    }
    _entries.push_back(Entry{std::string(name), std::move(value)});
}

const MaterialPropertyOverrides::Entry* MaterialPropertyOverrides::Find(std::string_view name) const
{
    for (const Entry& entry : _entries)
        if (entry.name == name)
            return &entry;
    return nullptr;
}

std::optional<glm::vec4> MaterialPropertyOverrides::GetColor(std::string_view name) const
{
    const Entry* entry = Find(name);
    if (entry == nullptr)
        return std::nullopt;
    // get_if gives null when the name holds a float, so the wrong kind reads as unset instead of
    // throwing as std::get would.
    if (const auto* color = std::get_if<glm::vec4>(&entry->value))
        return *color;
    return std::nullopt;
}

std::optional<float> MaterialPropertyOverrides::GetFloat(std::string_view name) const
{
    const Entry* entry = Find(name);
    if (entry == nullptr)
        return std::nullopt;
    if (const auto* value = std::get_if<float>(&entry->value))
        return *value;
    return std::nullopt;
}

bool MaterialPropertyOverrides::Has(std::string_view name) const
{
    return Find(name) != nullptr;
}

void MaterialPropertyOverrides::Remove(std::string_view name)
{
    std::erase_if(_entries, [name](const Entry& entry) { return entry.name == name; });
}

glm::vec4 MaterialPropertyOverrides::ResolveColor(const glm::vec4& authored) const
{
    if (_entries.empty())
        return authored;
    // A "_BaseColor" set as a float yields nothing here, so the search moves on to "_Color" and
    // then `authored`.
    if (auto base = GetColor(kBaseColor))
        return *base;
    if (auto color = GetColor(kColor))
        return *color;
    return authored;
}

} // namespace sf
