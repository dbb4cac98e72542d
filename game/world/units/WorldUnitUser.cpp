/*
 * Builds a user's ship from its data: hull levels first, then the weapon and captain created from
 * their definitions on their mounts, then target group, name and perks. The order matters, because
 * the group and the perks must reach parts that are already mounted. SetUp can run again, since
 * each part is released before its successor is made. A missing definition costs the ship that
 * part only, with a warning. While enabled, the ship re-raises its hull's kill event with itself
 * as argument.
 */
#include "game/world/units/WorldUnitUser.h"

#include "engine/core/DebugEx.h"
#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "game/content/AssetLoader.h"
#include "game/log/DebugLoggerChannels.h"
#include "game/units/UnitDefs.h"
#include "game/world/units/WorldUnitBase.h"
#include "game/world/units/WorldUnitUI.h"
#include "game/world/units/WorldUnitUIBars.h"
#include "game/world/units/WorldUnitUserCaptain.h"
#include "game/world/units/WorldUnitWeapon.h"
#include "game/world/units/WorldUnitWeaponReloader.h"

#include <fmt/format.h>

namespace sf
{

void WorldUnitUser::RegisterType(TypeBuilder<WorldUnitUser>& type)
{
    type.Inherits<WorldUnit>()
        .Field("weaponMount", &WorldUnitUser::_weaponMount, "where the weapon is mounted")
        .Field("specialMount", &WorldUnitUser::_specialMount, "where the captain is mounted");
}

void WorldUnitUser::Awake()
{
    WorldUnit::Awake();
    _ui = gameObject().GetComponentInChildren<WorldUnitUIUser>(true);
    // A mount not set in content falls back to the ship's own object, so the weapon and captain
    // have a parent to be created under.
    if (!_weaponMount)
        _weaponMount = &gameObject();
    if (!_specialMount)
        _specialMount = &gameObject();
}

void WorldUnitUser::OnEnable()
{
    WorldUnit::OnEnable();
    if (WorldUnitBase* hull = base())
        _killConnection = hull->killedEvent().Subscribe([this] { _killedEvent.Raise(*this); });
}

void WorldUnitUser::OnDisable()
{
    WorldUnit::OnDisable();
    _killConnection.Disconnect();
    // SetUp makes this connection, not OnEnable, so a ship enabled again hears of newly active
    // perks only after another SetUp.
    _perkConnection.Disconnect();
}

void WorldUnitUser::OnDestroy()
{
    WorldUnit::OnDestroy();
    _perkConnection.Disconnect();
    // The weapon and captain came from the asset loader, so they are given back through it.
    ReleaseWeapon();
    ReleaseCaptain();
}

void WorldUnitUser::SetUp(WorldUnitUserData userData)
{
    _userData = std::move(userData);
    const eWorldUnitControlType controlType = _userData.GetWorldControlType();
    // The hull takes its own level twice and then the weapon's, where an NPC passes one level for
    // all three.
    if (WorldUnitBase* hull = base())
        hull->SetUp(controlType, _userData.hullLevel, _userData.hullLevel, _userData.weaponLevel);
    CreateWeapon(controlType, _userData.loadout.components.weaponId(), _userData.weaponLevel);
    CreateCaptain(controlType, _userData.loadout.components.captainId(), _userData.captainLevel);
    // Parts learn their unit's damage receiver when the group is set, so the new weapon and
    // captain must be in place by now.
    if (WorldUnitBase* hull = base())
        hull->SetTargetGroup(eUnitTargetGroup::User);
    if (WorldUnitUIUser* display = _ui.Get())
        display->SetUsername(_userData.loadout.name);
    // Perks go last: they change the stats of the weapon and captain just mounted.
    _perkConnection.Disconnect();
    // The ship holds the perks weakly and keeps them alive only for this block; if they are gone
    // it sails without any.
    if (std::shared_ptr<IWorldUnitUserPerks> perks = _userData.perks.lock())
    {
        for (IWorldUnitPerk* perk : perks->activeUnitPerks())
            perk->ApplyUnit(*this);
        // Perks already active were applied above; this catches those that become active later.
        // The callback uses the ship itself, so it must be disconnected before the ship goes.
        _perkConnection = perks->SubscribeUnitPerkActive([this](IWorldUnitPerk& perk) { perk.ApplyUnit(*this); });
    }
}

void WorldUnitUser::CreateWeapon(eWorldUnitControlType controlType, const std::string& weaponId, int weaponLevel)
{
    // Released before the lookup, so an unknown id leaves the ship unarmed instead of with its old
    // weapon.
    ReleaseWeapon();
    const UnitDefsInfo* defs = UnitDefs::info();
    const ClientItemUnitUserWeapon* definition = defs != nullptr ? defs->user().weapon().GetInfo(weaponId) : nullptr;
    WorldUnitUIUserReloadBar* bar = _ui ? _ui->reloadBar() : nullptr;
    // Hidden first, so that each early return below leaves no bar; only a player's weapon with a
    // reloader shows it again.
    if (bar != nullptr)
        bar->gameObject().SetActive(false);
    if (definition == nullptr)
    {
        DebugEx::LogWarning(DebugLoggerChannels::kGeneral,
                            fmt::format("WorldUnitUser: no weapon \"{}\"; the ship sails unarmed", weaponId));
        return;
    }
    auto* mounted =
        AssetLoader::InstantiateObject<WorldUnitWeapon>(definition->battleTemplateReference(), _weaponMount.Get());
    if (mounted == nullptr)
        return;
    SetWeapon(mounted);
    mounted->SetUp(controlType, weaponLevel, definition->rateOfFire());
    // A weapon without an ammunition limit has no reloader, and the player then has no reload bar.
    WorldUnitWeaponReloader* reloader = mounted->reloader();
    if (reloader == nullptr)
        return;
    reloader->SetReloadValues(definition->ammoCount(), definition->reloadRate(), definition->depleteDelay());
    if (controlType != eWorldUnitControlType::Player || bar == nullptr)
        return;
    bar->gameObject().SetActive(true);
    // The reload values were set before the subscription below, so the bar is given its starting
    // count by hand.
    bar->AmmoCountChangedHandler(reloader->ammoCount(), static_cast<int>(reloader->ammoMax()));
    // The callbacks hold a weak reference and not the pointer, as the display may be destroyed
    // while the weapon still raises events.
    Ref<WorldUnitUIUserReloadBar> barRef(bar);
    _ammoConnection = reloader->ammoCountChangedEvent().Subscribe(
        [barRef](float ammoCount, int ammoMax)
        {
            if (WorldUnitUIUserReloadBar* live = barRef.Get())
                live->AmmoCountChangedHandler(ammoCount, ammoMax);
        });
    _noAmmoConnection = mounted->activeNoAmmoEvent().Subscribe(
        [barRef]
        {
            if (WorldUnitUIUserReloadBar* live = barRef.Get())
                live->AmmoReloadingHandler();
        });
}

void WorldUnitUser::CreateCaptain(eWorldUnitControlType controlType, const std::string& captainId, int specialLevel)
{
    // As with the weapon, the old captain goes even when the new id has no definition.
    ReleaseCaptain();
    const UnitDefsInfo* defs = UnitDefs::info();
    const ClientItemUnitUserCaptain* definition = defs != nullptr ? defs->user().captain().GetInfo(captainId) : nullptr;
    if (definition == nullptr)
    {
        DebugEx::LogWarning(DebugLoggerChannels::kGeneral,
                            fmt::format("WorldUnitUser: no captain \"{}\"; the ship sails without one", captainId));
        return;
    }
    _captain = AssetLoader::InstantiateObject<WorldUnitUserCaptain>(definition->battleTemplateReference(),
                                                                    _specialMount.Get());
    // Null when the template couldn't be created; the ship then has no captain and the rest of the
    // set-up goes on.
    if (WorldUnitUserCaptain* mounted = _captain.Get())
        mounted->SetUp(controlType, specialLevel, definition->rechargeRate());
}

void WorldUnitUser::ReleaseWeapon()
{
    // The listeners belong to the outgoing weapon and would otherwise keep feeding the bar its
    // values.
    _ammoConnection.Disconnect();
    _noAmmoConnection.Disconnect();
    if (WorldUnitWeapon* mounted = weapon())
        AssetLoader::ReleaseInstantiate(&mounted->gameObject());
    // Cleared so that weapon() can't return the released one, and so a second release finds
    // nothing to do.
    SetWeapon(nullptr);
}

void WorldUnitUser::ReleaseCaptain()
{
    if (WorldUnitUserCaptain* mounted = _captain.Get())
        AssetLoader::ReleaseInstantiate(&mounted->gameObject());
    _captain.Reset();
}

WorldUnitUserCaptain* WorldUnitUser::captain() const
{
    return _captain.Get();
}

WorldUnitUIUser* WorldUnitUser::ui() const
{
    return _ui.Get();
}

} // namespace sf
