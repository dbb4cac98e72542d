#pragma once
// One kind of computer-controlled ship, named by the spawn points of an arena: its id, how often its
// weapon fires and its battle template (which carries its own stat tables).

#include "engine/core/FieldCodec.h"
#include "engine/core/Json.h"
#include "engine/core/RecordFields.h"

#include <memory>
#include <string>

namespace sf
{

class UnitNpcInfo
{
public:
    static constexpr const char* kLabel = "UnitNpcInfo";

    const std::string& id() const { return _id; }
    // Seconds between two shots of its weapon.
    float rateOfFire() const { return _rateOfFire; }
    const AssetKey& WorldTemplateReference() const { return _worldTemplateReference; }

    // Throws ContentError naming the file and the field.
    static std::shared_ptr<const UnitNpcInfo> Load(const std::string& key);
    static void DeclareFields(RecordFields<UnitNpcInfo>& fields);

private:
    std::string _id;
    float _rateOfFire = 0.0f;
    AssetKey _worldTemplateReference;
};

} // namespace sf
