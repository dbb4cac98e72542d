#pragma once
// One piece of an arena's script: does one thing when its group is switched on and undoes or ends it when
// switched off. The base only keeps the flag; each kind ignores Activate while active and Deactivate while
// inactive unless it says otherwise. The argument is the context group: the phase that led here.

#include "engine/core/Component.h"

namespace sf
{

class ScreenWorldActivatorGroup;

class ScreenWorldActivator : public Component
{
public:
    static void RegisterType(TypeBuilder<ScreenWorldActivator>& type);

    virtual void Activate(ScreenWorldActivatorGroup& activatorGroup);
    virtual void Deactivate(ScreenWorldActivatorGroup& activatorGroup);

    bool isActive() const { return _isActive; }
    // The group on this object or above it.
    ScreenWorldActivatorGroup* group() const;

protected:
    bool _isActive = false;
};

} // namespace sf
