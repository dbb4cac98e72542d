#pragma once
// The base of objects an attack leaves in the world (expanding areas, boosts, projectiles).

#include "engine/core/Component.h"

namespace sf
{

class WorldUnitAttack : public Component
{
public:
    static void RegisterType(TypeBuilder<WorldUnitAttack>&) {}

protected:
    // Releases the attack's object through the asset loader; once only, however many reasons come in a step.
    void Remove();
    bool isRemoved() const { return _removed; }

private:
    bool _removed = false;
};

} // namespace sf
