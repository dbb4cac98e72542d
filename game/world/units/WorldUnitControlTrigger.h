#pragma once
// The object in a unit's hierarchy that holds everything of one kind of control (the player's input
// readers, or the AI's tree, targeting and inputs). Switching it switches its object.

#include "engine/core/Binding.h"
#include "engine/core/Component.h"
#include "engine/core/SceneFieldCodec.h"

namespace sf
{

class WorldUnitControlTrigger : public Component
{
public:
    static void RegisterType(TypeBuilder<WorldUnitControlTrigger>& type);

    void SetActive();
    void SetInactive();
    bool isActive() const { return _isActive; }

private:
    PersistentEvent _activeEvent;
    PersistentEvent _inactiveEvent;
    // True when created: the owner's group reaches the parts below before Start switches control.
    bool _isActive = true;
};

} // namespace sf
