/*
 * Holds the text forms of two enums and the one function that enters the kinds of the ships in
 * battle into a type registry. Each enum has a pair of functions, with ToText as the only place
 * where the names are spelled and EnumFromText searching through it. The registration first brings
 * in the input and timeline clip kinds if the registry lacks them, then adds its own, each under a
 * text name that is given by hand beside the C++ type.
 */
#include "game/world/units/WorldUnitsComponents.h"

#include "engine/core/TypeRegistry.h"
#include "game/cutscenes/TimelineClipComponents.h"
#include "game/input/InputComponents.h"
#include "game/world/units/UnitUIRenderer.h"
#include "game/world/units/UnitUserDisplay.h"
#include "game/world/units/UnitUserWeaponDisplay.h"
#include "game/world/units/WorldItemDispenser.h"
#include "game/world/units/WorldSeaAndLand.h"
#include "game/world/units/WorldTriggerEventRelay.h"
#include "game/world/units/WorldUnit.h"
#include "game/world/units/WorldUnitAttackAreaExpand.h"
#include "game/world/units/WorldUnitAttackBoost.h"
#include "game/world/units/WorldUnitAttackProjectile.h"
#include "game/world/units/WorldUnitAttackProjectileLimits.h"
#include "game/world/units/WorldUnitAttackTriggerArea.h"
#include "game/world/units/WorldUnitAttackTriggerAreaExpand.h"
#include "game/world/units/WorldUnitAttackTriggerBoost.h"
#include "game/world/units/WorldUnitAttackTriggerCollision.h"
#include "game/world/units/WorldUnitAttackTriggerOnUnitKilled.h"
#include "game/world/units/WorldUnitAttackTriggerProjectile.h"
#include "game/world/units/WorldUnitBase.h"
#include "game/world/units/WorldUnitBaseHealth.h"
#include "game/world/units/WorldUnitBaseMovementPropulsion.h"
#include "game/world/units/WorldUnitBaseMovementVisuals.h"
#include "game/world/units/WorldUnitBasePlayerInput.h"
#include "game/world/units/WorldUnitBaseTarget.h"
#include "game/world/units/WorldUnitCaptainPlayerInput.h"
#include "game/world/units/WorldUnitComponentModel.h"
#include "game/world/units/WorldUnitControl.h"
#include "game/world/units/WorldUnitControlTrigger.h"
#include "game/world/units/WorldUnitDamageLooks.h"
#include "game/world/units/WorldUnitNpc.h"
#include "game/world/units/WorldUnitPlayerCompass.h"
#include "game/world/units/WorldUnitTargeting.h"
#include "game/world/units/WorldUnitTypes.h"
#include "game/world/units/WorldUnitUI.h"
#include "game/world/units/WorldUnitUIBars.h"
#include "game/world/units/WorldUnitUIOverlay.h"
#include "game/world/units/WorldUnitUser.h"
#include "game/world/units/WorldUnitUserCaptain.h"
#include "game/world/units/WorldUnitUserReviveArea.h"
#include "game/world/units/WorldUnitWeapon.h"
#include "game/world/units/WorldUnitWeaponAIInput.h"
#include "game/world/units/WorldUnitWeaponAimer.h"
#include "game/world/units/WorldUnitWeaponPlayerAimerVisuals.h"
#include "game/world/units/WorldUnitWeaponPlayerInput.h"
#include "game/world/units/WorldUnitWeaponProjectileAimer.h"
#include "game/world/units/WorldUnitWeaponReloader.h"

namespace sf
{

// Names returned here are also what EnumFromText accepts, so changing one changes both writing and
// reading, and text stored under the old name no longer parses. The views point to string literals
// and stay valid for the whole run.
std::string_view ToText(eUnitTargetGroup group)
{
    // There is no default label, so a compiler with switch warnings on can point out an enum value
    // that was added without a name.
    switch (group)
    {
    case eUnitTargetGroup::None:
        return "None";
    case eUnitTargetGroup::User:
        return "User";
    case eUnitTargetGroup::Default:
        return "Default";
    }
    // Reached only by a number outside the named values, such as one cast from an integer.
    return "Unknown";
}

// Returns false and leaves out untouched when nothing matches, so a caller may preset a fallback.
// The match is exact, including case: "User" parses, "user" and an empty text do not.
bool EnumFromText(std::string_view text, eUnitTargetGroup& out)
{
    // The list is written out by hand: a new enum value needs an entry here as well as a case in
    // ToText, or it can be written but not read back.
    for (auto group : {eUnitTargetGroup::None, eUnitTargetGroup::User, eUnitTargetGroup::Default})
        if (ToText(group) == text)
            return out = group, true;
    // "Unknown" ends here too, since no listed value has that name; an out-of-range value
    // therefore does not survive a round trip.
    return false;
}

// Works as the target group version does. Both enums have a "None", so the text alone does not
// tell which enum it came from; the type of the argument picks the overload.
std::string_view ToText(eWorldUnitControlType type)
{
    switch (type)
    {
    case eWorldUnitControlType::None:
        return "None";
    case eWorldUnitControlType::Player:
        return "Player";
    case eWorldUnitControlType::AI:
        return "AI";
    }
    return "Unknown";
}

// The type of out selects this overload, and it keeps the same contract: exact names only, with
// out written only on success.
bool EnumFromText(std::string_view text, eWorldUnitControlType& out)
{
    // For "Player" the loop passes None, matches on its second step, assigns out and returns true.
    // The comma expression does the assignment first and yields true.
    for (auto type : {eWorldUnitControlType::None, eWorldUnitControlType::Player, eWorldUnitControlType::AI})
        if (ToText(type) == text)
            return out = type, true;
    return false;
}

// Safe to call whether or not the input and timeline clip kinds are already registered: one kind
// of each group is looked up by name and stands for the whole group. A registry that holds the
// looked-up kind but not the rest of its group would therefore not be completed.
void RegisterWorldUnitsComponents(TypeRegistry& registry)
{
    // The ships read the virtual controls that these kinds publish.
    if (registry.Find("UIInputJoystick") == nullptr)
        RegisterInputComponents(registry);
    // Firing sequences are timelines of the cutscene marker kinds.
    if (registry.Find("TimelineIdReceiver") == nullptr)
        RegisterTimelineClipComponents(registry);
    // From here on there is no lookup before registering, so a second call on the same registry
    // would register each of these kinds again. Call this function once per registry.
    registry.Register<WorldUnitBaseHealth>("WorldUnitBaseHealth");
    registry.Register<WorldUnitBaseTarget>("WorldUnitBaseTarget");
    registry.Register<WorldUnitControl>("WorldUnitControl");
    registry.Register<WorldUnitControlTrigger>("WorldUnitControlTrigger");
    registry.Register<WorldUnitComponentModel>("WorldUnitComponentModel");
    registry.Register<WorldUnit>("WorldUnit");
    registry.Register<WorldUnitNpc>("WorldUnitNpc");
    registry.Register<WorldUnitUser>("WorldUnitUser");
    registry.Register<WorldUnitBase>("WorldUnitBase");
    registry.Register<WorldUnitBaseMovement>("WorldUnitBaseMovement");
    registry.Register<WorldUnitBaseMovementPropulsion>("WorldUnitBaseMovementPropulsion");
    registry.Register<WorldUnitBasePlayerInput>("WorldUnitBasePlayerInput");
    registry.Register<WorldUnitBaseMovementPropellerTurner>("WorldUnitBaseMovementPropellerTurner");
    registry.Register<WorldUnitBaseMovementAnimatorSpeedSetter>("WorldUnitBaseMovementAnimatorSpeedSetter");
    registry.Register<WorldUnitBaseMovementRudderAligner>("WorldUnitBaseMovementRudderAligner");
    registry.Register<WorldUnitBaseMovementVesselTilter>("WorldUnitBaseMovementVesselTilter");
    registry.Register<WorldUnitBaseMovementTrail>("WorldUnitBaseMovementTrail");

    registry.Register<WorldUnitWeapon>("WorldUnitWeapon");
    // Its RegisterType adds no fields, so the ammunition numbers can't come from content and have
    // to be given through SetReloadValues.
    registry.Register<WorldUnitWeaponReloader>("WorldUnitWeaponReloader");
    registry.Register<WorldUnitWeaponAimer>("WorldUnitWeaponAimer");
    // Derives from WorldUnitWeaponAimer and overrides its target aiming, yet needs an entry of its
    // own beside the base kind to be found by its own name.
    registry.Register<WorldUnitWeaponProjectileAimer>("WorldUnitWeaponProjectileAimer");
    registry.Register<WorldUnitWeaponPlayerInput>("WorldUnitWeaponPlayerInput");
    registry.Register<WorldUnitWeaponAIInput>("WorldUnitWeaponAIInput");
    // Its SetAim is registered as a method and takes the same vector that
    // WorldUnitWeaponPlayerInput passes with aimChangedEvent, so the two fit together without
    // knowing each other's type.
    registry.Register<WorldUnitWeaponPlayerAimerVisuals>("WorldUnitWeaponPlayerAimerVisuals");

    registry.Register<WorldUnitAttackTrigger>("WorldUnitAttackTrigger");
    registry.Register<WorldUnitAttackTriggerArea>("WorldUnitAttackTriggerArea");
    registry.Register<WorldUnitAttackTriggerAreaExpand>("WorldUnitAttackTriggerAreaExpand");
    registry.Register<WorldUnitAttackTriggerBoost>("WorldUnitAttackTriggerBoost");
    registry.Register<WorldUnitAttackTriggerCollision>("WorldUnitAttackTriggerCollision");
    registry.Register<WorldUnitAttackTriggerProjectile>("WorldUnitAttackTriggerProjectile");
    registry.Register<WorldUnitAttackTriggerOnUnitKilled>("WorldUnitAttackTriggerOnUnitKilled");
    registry.Register<WorldUnitAttack>("WorldUnitAttack");
    registry.Register<WorldUnitAttackAreaExpand>("WorldUnitAttackAreaExpand");
    registry.Register<WorldUnitAttackBoost>("WorldUnitAttackBoost");
    registry.Register<WorldUnitAttackProjectile>("WorldUnitAttackProjectile");
    registry.Register<WorldUnitAttackProjectileDestroyDistance>("WorldUnitAttackProjectileDestroyDistance");
    registry.Register<WorldUnitAttackProjectileDestroyHeight>("WorldUnitAttackProjectileDestroyHeight");
    registry.Register<WorldSea>("WorldSea");
    registry.Register<WorldUnitDamageSmoke>("WorldUnitDamageSmoke");
    registry.Register<WorldUnitSinkingModel>("WorldUnitSinkingModel");
    registry.Register<WorldLandmass>("WorldLandmass");

    registry.Register<WorldUnitTargeting>("WorldUnitTargeting");
    registry.Register<WorldUnitUserCaptain>("WorldUnitUserCaptain");
    registry.Register<WorldUnitCaptainPlayerInput>("WorldUnitCaptainPlayerInput");
    registry.Register<WorldUnitUserReviveArea>("WorldUnitUserReviveArea");
    registry.Register<WorldUnitPlayerCompassPointer>("WorldUnitPlayerCompassPointer");
    registry.Register<WorldUnitPlayerCompass>("WorldUnitPlayerCompass");
    registry.Register<WorldTriggerEventRelay>("WorldTriggerEventRelay");
    registry.Register<WorldUnitUI>("WorldUnitUI");
    registry.Register<WorldUnitUINpc>("WorldUnitUINpc");
    registry.Register<WorldUnitUIUser>("WorldUnitUIUser");
    registry.Register<WorldUnitUIHealthBar>("WorldUnitUIHealthBar");
    registry.Register<WorldUnitUIUserReloadBar>("WorldUnitUIUserReloadBar");
    registry.Register<WorldUnitTypeHighlight>("WorldUnitTypeHighlight");
    registry.Register<WorldUnitUICanvas>("WorldUnitUICanvas");
    registry.Register<WorldUnitUIOverlay>("WorldUnitUIOverlay");
    registry.Register<WorldItemDispenser>("WorldItemDispenser");
    registry.Register<UnitUserDisplay>("UnitUserDisplay");
    registry.Register<UnitUserWeaponDisplay>("UnitUserWeaponDisplay");
    registry.Register<UnitUIRenderer>("UnitUIRenderer");
}

} // namespace sf
