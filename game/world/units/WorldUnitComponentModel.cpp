/*
 * Paints the renderers below this object in one colour and later gives each its own colour back.
 * Awake fills two parallel lists, renderers and colours, which RestoreColors pairs by index.
 * FlashColor paints at once and leaves the restoring to a timed task, while OnDisable does it
 * early if that task is still pending.
 */
#include "game/world/units/WorldUnitComponentModel.h"

#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/render/Animator.h"
#include "engine/render/MaterialPropertyOverrides.h"
#include "engine/render/MeshRenderer.h"

namespace sf
{

void WorldUnitComponentModel::RegisterType(TypeBuilder<WorldUnitComponentModel>&) {}

void WorldUnitComponentModel::Awake()
{
    _animator = gameObject().GetComponentInChildren<Animator>(true);
    std::vector<MeshRenderer*> renderers;
    gameObject().GetComponentsInChildren(renderers, true);
    for (MeshRenderer* renderer : renderers)
    {
        _renderers.emplace_back(renderer);
        // Read before any flash of this model, and pushed in step with the renderer. Entries must
        // not be erased from one list alone, or the colours would shift to other renderers.
        _rendererDefaultColors.push_back(renderer->color());
    }
}

Animator* WorldUnitComponentModel::animator() const
{
    return _animator.Get();
}

void WorldUnitComponentModel::OnDisable()
{
    // Disabling stops the restore task; leave no ship stuck in the flash colour.
    if (!_flash.IsDone())
        RestoreColors();
    _flash = {};
}

void WorldUnitComponentModel::FlashColor(const glm::vec4& color, float duration)
{
    // Left running, the older task would cut the new flash short: with flashes of 0.5 seconds
    // begun at 0 and 0.3, the colour would go back at 0.5 instead of 0.8.
    _flash.Stop();
    for (const Ref<MeshRenderer>& renderer : _renderers)
        if (MeshRenderer* live = renderer.Get())
            live->propertyOverrides().SetColor(MaterialPropertyOverrides::kBaseColor, color);
    if (isActiveAndEnabled())
        _flash = StartTask(RestoreAfter(duration), "WorldUnitComponentModel.Flash");
}

Task<> WorldUnitComponentModel::RestoreAfter(float duration)
{
    co_await WaitSeconds(duration, eTimeStream::Game);
    RestoreColors();
}

void WorldUnitComponentModel::RestoreColors()
{
    // Renderers may have gone with a part of the ship (a released weapon).
    for (std::size_t i = 0; i < _renderers.size(); ++i)
        if (MeshRenderer* live = _renderers[i].Get())
            live->propertyOverrides().SetColor(MaterialPropertyOverrides::kBaseColor, _rendererDefaultColors[i]);
}

} // namespace sf
