/*
 * Looks up the bars below a ship's display object, inactive ones included, and keeps them as weak
 * references that may read null later. Each Awake must run before its bars can be used.
 */
#include "game/world/units/WorldUnitUI.h"

#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "game/world/units/WorldUnitUIBars.h"

namespace sf
{

void WorldUnitUI::RegisterType(TypeBuilder<WorldUnitUI>&) {}

void WorldUnitUI::Awake()
{
    _healthBarUi = gameObject().GetComponentInChildren<WorldUnitUIHealthBar>(true);
}

void WorldUnitUI::LateUpdate()
{
    // The identity rotation, w first as glm takes it, set again each frame to undo the turn
    // inherited from the ship.
    transform().SetRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
}

void WorldUnitUI::MarkAsChild()
{
    if (WorldUnitUIHealthBar* bar = _healthBarUi.Get())
        bar->SetHideOnFull(true);
}

void WorldUnitUINpc::RegisterType(TypeBuilder<WorldUnitUINpc>& type)
{
    type.Inherits<WorldUnitUI>();
}

void WorldUnitUIUser::RegisterType(TypeBuilder<WorldUnitUIUser>& type)
{
    type.Inherits<WorldUnitUI>();
}

void WorldUnitUIUser::Awake()
{
    WorldUnitUI::Awake();
    _reloadBar = gameObject().GetComponentInChildren<WorldUnitUIUserReloadBar>(true);
}

void WorldUnitTypeHighlight::Awake()
{
    glm::vec3 position = transform().position();
    // Only the height is fixed, and only once; x and z stay as placed.
    position.y = kHeight;
    transform().SetPosition(position);
}

WorldUnitUIHealthBar* WorldUnitUI::healthBarUi() const
{
    return _healthBarUi.Get();
}

WorldUnitUIUserReloadBar* WorldUnitUIUser::reloadBar() const
{
    return _reloadBar.Get();
}

} // namespace sf
