#pragma once
// A weapon mounted on a ship. It deals no damage itself: while its fire command is held it fires as
// often as its rate of fire and ammunition allow, and each firing replays its firing sequence, whose
// markers fire the attack triggers and pause or resume the aimers.
//
// Firing-sequence markers: a TimelineWeaponTriggerMarker fires the trigger on each object it names below
// the weapon (each trigger honours its own limit); a TimelineWeaponAimerPauseMarker pauses or resumes the
// aimer on each.

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/timeline/ITimelineMarkerReceiver.h"
#include "game/units/StatModifiableFloatValue.h"
#include "game/world/units/WorldUnitTypes.h"

#include <vector>

namespace sf
{

class TimelineDirector;
class WorldUnitAttackTrigger;
class WorldUnitComponentModel;
class WorldUnitControl;
class WorldUnitWeaponAimer;
class WorldUnitWeaponReloader;

class WorldUnitWeapon : public Component, public ITimelineMarkerReceiver
{
public:
    static void RegisterType(TypeBuilder<WorldUnitWeapon>& type);

    EventSink<> activeNoAmmoEvent() { return _activeNoAmmoEvent.sink(); }

    // Levels every trigger, stores the control type, sets the rate of fire's base.
    void SetUp(eWorldUnitControlType controlType, int attackLevel, float rateOfFire);
    virtual void SetActive();
    virtual void SetInactive();
    void SetPauseAllAimingOnTrigger(bool value) { _pauseAimOnTrigger = value; }

    bool isActive() const { return _isActive; }
    float rateOfFireCountdown() const { return _rateOfFireCountdown; }
    WorldUnitWeaponReloader* reloader() const;
    WorldUnitComponentModel* model() const;
    WorldUnitControl* control() const;
    TimelineDirector* director() const;
    const std::vector<Ref<WorldUnitAttackTrigger>>& attackTriggers() const { return _attackTriggers; }
    const std::vector<Ref<WorldUnitWeaponAimer>>& aimers() const { return _aimers; }
    StatModifiableFloatValue& rateOfFire() { return _rateOfFire; }

    void OnTimelineMarker(TimelineDirector& director, const TimelineMarker& marker) override;

protected:
    void Awake() override;
    void Start() override;
    void Update() override;

private:
    void TryFire();
    GameObject* FindPart(const std::string& name) const;

    Event<> _activeNoAmmoEvent;
    Ref<WorldUnitControl> _control;
    Ref<WorldUnitComponentModel> _model;
    Ref<TimelineDirector> _director;
    Ref<WorldUnitWeaponReloader> _reloader;
    std::vector<Ref<WorldUnitWeaponAimer>> _aimers;
    std::vector<Ref<WorldUnitAttackTrigger>> _attackTriggers;
    bool _isActive = false;
    bool _pauseAimOnTrigger = false;
    StatModifiableFloatValue _rateOfFire;
    float _rateOfFireCountdown = 0.0f;
};

} // namespace sf
