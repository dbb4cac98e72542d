#pragma once
// The base of every perk definition: its id (also the key of its "Perk" texts), its two icons and how many
// copies one user may hold. One data asset per perk, labelled "PerkData"; "$type" names the kind.

#include "game/content/AssetLoader.h"
#include "game/content/InfoTypeRegistry.h"

#include <memory>
#include <string>

namespace sf
{

class IWorldPerk;

// Choices offered per pick.
inline constexpr int kPerkSelectorCount = 3;

class PerkData : public std::enable_shared_from_this<PerkData>
{
public:
    static void RegisterInfoType(InfoTypeBuilder<PerkData>& type);

    virtual ~PerkData() = default;

    const std::string& id() const { return _id; }
    // Sprite keys ("<atlas>/<sprite>"): the selector's button and the active-perks icon.
    const std::string& buttonSpriteReference() const { return _buttonSpriteReference; }
    const std::string& activeIconSpriteReference() const { return _activeIconSpriteReference; }
    int activeMaxCount() const { return _activeMaxCount; }

    // A new world perk for this definition; the definition must be held by a shared pointer. The base
    // kind does nothing to a ship.
    virtual std::shared_ptr<IWorldPerk> GenerateWorldPerk() const;

protected:
    std::string _id;
    std::string _buttonSpriteReference;
    std::string _activeIconSpriteReference;
    int _activeMaxCount = 1;
};

// Perk assets are read by their "$type", not as the base kind.
template <> struct AssetTraits<PerkData>
{
    static constexpr const char* kCatalogType = "Data";
    static std::shared_ptr<PerkData> Read(const std::filesystem::path& file);
};

} // namespace sf
