#pragma once
// The local save files and when they are written. The save records and the end-of-frame write arrive with the content work; until then nothing is read or written.

#include "engine/core/Component.h"

namespace sf
{

class SaveDataController : public Component
{
public:
    static void RegisterType(TypeBuilder<SaveDataController>& type);


protected:
    void Awake() override;
};

} // namespace sf
