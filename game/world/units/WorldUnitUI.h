#pragma once
// The displays floating over a ship: the health bar for every ship, and for user ships the name and the
// reload bar. The type highlight is the ring on the water that marks a ship's kind.

#include "engine/core/Component.h"
#include "engine/core/Object.h"

#include <string>

namespace sf
{

class WorldUnitUIHealthBar;
class WorldUnitUIUserReloadBar;

class WorldUnitUI : public Component
{
public:
    static void RegisterType(TypeBuilder<WorldUnitUI>& type);

    // The ship belongs to a parent spawn point: its health bar hides while health is full.
    void MarkAsChild();
    WorldUnitUIHealthBar* healthBarUi() const;

protected:
    void Awake() override;
    // The displays keep facing the battle camera's way while the ship turns under them.
    void LateUpdate() override;

private:
    Ref<WorldUnitUIHealthBar> _healthBarUi;
};

class WorldUnitUINpc : public WorldUnitUI
{
public:
    static void RegisterType(TypeBuilder<WorldUnitUINpc>& type);
};

class WorldUnitUIUser : public WorldUnitUI
{
public:
    static void RegisterType(TypeBuilder<WorldUnitUIUser>& type);

    // Shown as plain text: loadout names are typed by players.
    void SetUsername(const std::string& name) { _usernameText = name; }
    const std::string& usernameText() const { return _usernameText; }
    WorldUnitUIUserReloadBar* reloadBar() const;

protected:
    void Awake() override;

private:
    std::string _usernameText;
    Ref<WorldUnitUIUserReloadBar> _reloadBar;
};

class WorldUnitTypeHighlight : public Component
{
public:
    static void RegisterType(TypeBuilder<WorldUnitTypeHighlight>&) {}

    static constexpr float kHeight = 0.01f;

protected:
    void Awake() override;
};

} // namespace sf
