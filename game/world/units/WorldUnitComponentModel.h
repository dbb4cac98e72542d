#pragma once
// The visual model of a hull or a weapon: the renderers below it, which flash a colour when the ship is
// hit, and the animator that moves its parts. The flash goes through per-renderer property overrides,
// never the shared material.

#include "engine/core/Component.h"
#include "engine/core/Object.h"

#include <glm/glm.hpp>

#include <vector>

namespace sf
{

class Animator;
class MeshRenderer;

class WorldUnitComponentModel : public Component
{
public:
    static void RegisterType(TypeBuilder<WorldUnitComponentModel>& type);

    // Stops a running flash, sets "_BaseColor" on every renderer, and after `duration` seconds of game
    // time sets each back to the colour it had when the model was created.
    void FlashColor(const glm::vec4& color, float duration);
    bool isFlashing() const { return !_flash.IsDone(); }
    std::size_t rendererCount() const { return _renderers.size(); }
    // The first animator below the model when it was created; null when it has none.
    Animator* animator() const;

protected:
    void Awake() override;
    void OnDisable() override;

private:
    Task<> RestoreAfter(float duration);
    void RestoreColors();

    Ref<Animator> _animator;
    std::vector<Ref<MeshRenderer>> _renderers;
    std::vector<glm::vec4> _rendererDefaultColors;
    TaskHandle _flash;
};

} // namespace sf
