#pragma once
// Gameplay events queued and sent in batches to the backend's collector. Sending arrives with the analytics work; until
// then no event is recorded.

#include "engine/core/Component.h"

namespace sf
{

class AnalyticsController : public Component
{
public:
    static void RegisterType(TypeBuilder<AnalyticsController>& type);

protected:
    void Awake() override;
};

} // namespace sf
