#pragma once
// Per-renderer material values set at run time by name ("_BaseColor", "_Color", ...), as a damage flash
// does. Stored and readable in every run, headless included; the renderers read the colour ones.

#include <glm/vec4.hpp>

#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace sf
{

class MaterialPropertyOverrides
{
public:
    static constexpr std::string_view kBaseColor = "_BaseColor";
    static constexpr std::string_view kColor = "_Color";

    void SetColor(std::string_view name, const glm::vec4& value) { Set(name, value); }
    void SetFloat(std::string_view name, float value) { Set(name, value); }
    // Nothing when the name was never set, or was set as the other kind.
    std::optional<glm::vec4> GetColor(std::string_view name) const;
    std::optional<float> GetFloat(std::string_view name) const;
    bool Has(std::string_view name) const;
    void Remove(std::string_view name);
    void Clear() { _entries.clear(); }
    bool empty() const { return _entries.empty(); }

    // The colour to draw: "_BaseColor" when set, else "_Color", else `authored`.
    glm::vec4 ResolveColor(const glm::vec4& authored) const;

private:
    using Value = std::variant<float, glm::vec4>;
    struct Entry
    {
        std::string name;
        Value value;
    };

    void Set(std::string_view name, Value value);
    const Entry* Find(std::string_view name) const;

    // A handful of names at most: a flat list beats a map.
    std::vector<Entry> _entries;
};

} // namespace sf
