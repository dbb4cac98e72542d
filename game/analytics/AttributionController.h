#pragma once
// Install attribution reported to the backend. It arrives with the analytics work; until then nothing is reported.

#include "engine/core/Component.h"

namespace sf
{

class AttributionController : public Component
{
public:
    static void RegisterType(TypeBuilder<AttributionController>& type);

protected:
    void Awake() override;
};

} // namespace sf
