#pragma once
// The catalog's item classes and tags: the service fills loadout slots by class and the client wraps items
// by it; a tagged item is shown but not yet given.

namespace sf::protocol
{

inline constexpr char kItemClassHull[] = "Hull";
inline constexpr char kItemClassWeapon[] = "Weapon";
inline constexpr char kItemClassCaptain[] = "Captain";
inline constexpr char kItemTagIsComingSoon[] = "isComingSoon";

} // namespace sf::protocol
