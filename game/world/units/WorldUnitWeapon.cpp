/*
 * Turns a held fire command into shots paced by a countdown and, where there is a reloader, by
 * ammunition. SetActive and Update both go through TryFire, which takes ammunition, restarts the
 * countdown and replays the timeline; its markers come back through OnTimelineMarker to fire
 * triggers and pause aimers by name. Awake has to collect the parts before SetUp can level the
 * triggers, and Start activates the control type that SetUp stored.
 */
#include "game/world/units/WorldUnitWeapon.h"

#include "engine/core/DebugEx.h"
#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/timeline/TimelineDirector.h"
#include "game/cutscenes/TimelineMarkers.h"
#include "game/log/DebugLoggerChannels.h"
#include "game/world/units/WorldUnitAttackTrigger.h"
#include "game/world/units/WorldUnitComponentModel.h"
#include "game/world/units/WorldUnitControl.h"
#include "game/world/units/WorldUnitRefs.h"
#include "game/world/units/WorldUnitWeaponAimer.h"
#include "game/world/units/WorldUnitWeaponReloader.h"

#include <fmt/format.h>

#include <algorithm>

namespace sf
{

void WorldUnitWeapon::RegisterType(TypeBuilder<WorldUnitWeapon>& type)
{
    type.Field("control", &WorldUnitWeapon::_control, "the weapon's player and AI control")
        .Field("pauseAimOnTrigger", &WorldUnitWeapon::_pauseAimOnTrigger, "pause every aimer at each firing")
        .Method("SetActive", &WorldUnitWeapon::SetActive)
        .Method("SetInactive", &WorldUnitWeapon::SetInactive)
        .Method("SetPauseAllAimingOnTrigger", &WorldUnitWeapon::SetPauseAllAimingOnTrigger);
}

void WorldUnitWeapon::Awake()
{
    _model = gameObject().GetComponentInChildren<WorldUnitComponentModel>(true);
    // The director and the reloader are looked up on the weapon's own object, while triggers and
    // aimers are gathered from below it. Both are optional: without a reloader the weapon never
    // runs out, and without a director a shot plays no sequence.
    _director = gameObject().GetComponent<TimelineDirector>();
    _reloader = gameObject().GetComponent<WorldUnitWeaponReloader>();
    _aimers = FindRefsInChildren<WorldUnitWeaponAimer>(gameObject());
    _attackTriggers = FindRefsInChildren<WorldUnitAttackTrigger>(gameObject());
}

void WorldUnitWeapon::Start()
{
    if (WorldUnitControl* control = _control.Get())
        control->ActivateStoredType();
}

void WorldUnitWeapon::SetUp(eWorldUnitControlType controlType, int attackLevel, float rateOfFire)
{
    for (const Ref<WorldUnitAttackTrigger>& trigger : _attackTriggers)
        if (WorldUnitAttackTrigger* live = trigger.Get())
            live->SetUp(attackLevel);
    if (WorldUnitControl* control = _control.Get())
        control->SetStoredControlType(controlType);
    _rateOfFire.SetValue(rateOfFire);
}

// Tries to fire in the same call instead of waiting for the next Update. A press during the
// countdown still counts, because Update keeps trying while the command is held. On an empty
// weapon each press raises the no-ammo event again.
void WorldUnitWeapon::SetActive()
{
    _isActive = true;
    WorldUnitWeaponReloader* reloader = _reloader.Get();
    if (reloader == nullptr || reloader->IsAmmoAvailable())
        TryFire();
    else
        _activeNoAmmoEvent.Raise();
}

// Leaves the countdown and a running sequence alone, so quick releases and presses cannot beat the
// rate of fire.
void WorldUnitWeapon::SetInactive()
{
    _isActive = false;
}

void WorldUnitWeapon::Update()
{
    const float dt = world().time().deltaTime;
    // The countdown stops at 0 and time beyond it is lost. With 0.25 s between shots and frames of
    // 0.1 s it goes 0.15, 0.05, 0, so the next shot comes on the third frame, after 0.3 s.
    _rateOfFireCountdown = std::max(_rateOfFireCountdown - dt, 0.0f);
    // Firing comes before reloading, so a shot here that uses the last ammunition lets the reload
    // begin in the same frame.
    if (_isActive)
        TryFire();
    // Ammunition comes back only while the fire command is released, or when the weapon is empty.
    if (WorldUnitWeaponReloader* reloader = _reloader.Get(); reloader && (!_isActive || !reloader->IsAmmoAvailable()))
        reloader->TryReload(dt);
}

void WorldUnitWeapon::TryFire()
{
    if (_rateOfFireCountdown > 0.0f)
        return;
    if (WorldUnitWeaponReloader* reloader = _reloader.Get())
    {
        if (!reloader->IsAmmoAvailable())
            return;
        // Taken only after the countdown and ammunition checks, so a refused shot costs nothing.
        reloader->UseAmmo();
        // With a maximum of 1 or less a shot normally empties the weapon, so the event is kept for
        // larger magazines, where the emptying shot raises it.
        if (reloader->ammoMax() > 1.0f && !reloader->IsAmmoAvailable())
            _activeNoAmmoEvent.Raise();
    }
    // Pausing precedes the replay, so that a marker in the new sequence can resume the aimers.
    // This class resumes them nowhere else.
    if (_pauseAimOnTrigger)
        for (const Ref<WorldUnitWeaponAimer>& aimer : _aimers)
            if (WorldUnitWeaponAimer* live = aimer.Get())
                live->SetPause(true);
    // The rate of fire is used as the seconds between shots: 0.5 means two shots per second, and 0
    // allows one on every frame.
    _rateOfFireCountdown = _rateOfFire.calculatedValue();
    if (TimelineDirector* director = _director.Get())
    {
        // A sequence still running from the last shot starts over, so one longer than the firing
        // interval may never reach its late markers.
        director->Rewind();
        director->Play();
    }
}

// The weapon's own name is tried before its descendants. A name that matches nothing gives null
// and a warning on each lookup, so callers have to check the result.
GameObject* WorldUnitWeapon::FindPart(const std::string& name) const
{
    if (gameObject().name() == name)
        return &gameObject();
    GameObject* found = gameObject().FindDescendant(name);
    if (found == nullptr)
        DebugEx::LogWarning(
            DebugLoggerChannels::kGeneral,
            fmt::format("WorldUnitWeapon: '{}' names no part '{}' in its firing sequence", gameObject().Path(), name));
    return found;
}

void WorldUnitWeapon::OnTimelineMarker(TimelineDirector&, const TimelineMarker& marker)
{
    if (const auto* triggers = TimelineNotificationAs<TimelineWeaponTriggerMarker>(marker))
    {
        // A named object without an attack trigger is skipped silently; only a name that finds no
        // object is logged.
        for (const std::string& name : triggers->weaponTriggers())
            if (GameObject* part = FindPart(name))
                if (auto* trigger = part->GetComponent<WorldUnitAttackTrigger>())
                    trigger->TryTrigger();
    }
    else if (const auto* pause = TimelineNotificationAs<TimelineWeaponAimerPauseMarker>(marker))
    {
        for (const std::string& name : pause->weaponAimers())
            if (GameObject* part = FindPart(name))
                if (auto* aimer = part->GetComponent<WorldUnitWeaponAimer>())
                    aimer->SetPause(pause->isPaused());
    }
}

WorldUnitWeaponReloader* WorldUnitWeapon::reloader() const
{
    return _reloader.Get();
}

WorldUnitComponentModel* WorldUnitWeapon::model() const
{
    return _model.Get();
}

WorldUnitControl* WorldUnitWeapon::control() const
{
    return _control.Get();
}

TimelineDirector* WorldUnitWeapon::director() const
{
    return _director.Get();
}

} // namespace sf
