#pragma once
// The user save: the identity the device logs in to the backend with, the language, and which policies
// the user has accepted. Written as {"id":"…","language":1,"policyAcceptance":{"PrivacyPolicy":true}}.

#include "game/content/AppDefs.h"
#include "game/save/SaveData.h"

#include <map>
#include <string>
#include <string_view>

namespace sf
{

enum class eUserPolicyType
{
    None = 0,
    PrivacyPolicy = 1,
};

std::string_view ToText(eUserPolicyType type);
bool EnumFromText(std::string_view text, eUserPolicyType& out);

class UserSaveData final : public SaveData
{
public:
    static constexpr const char* kFileName = "UserSaveData.dat";

    UserSaveData() { SetDefaults(); }

    // Reads the user save of the storage folder into the slot (see SaveData::Load).
    static void Load(const std::string& storagePath, std::unique_ptr<UserSaveData>& userSaveData)
    {
        SaveData::Load(storagePath, userSaveData);
    }

    std::string id;
    eLanguageType language = eLanguageType::en;
    std::map<eUserPolicyType, bool> policyAcceptance;

    bool IsPolicyAccepted(eUserPolicyType policyId) const;
    // Does not mark the record; the caller does.
    void AcceptPolicy(eUserPolicyType policyId);

protected:
    void SetDefaults() override;
    std::string fileName() const override { return kFileName; }
    Json ToJson() const override;
    void Populate(const Json& document) override;
    bool NeedsWriteBack() const override { return _idWasMadeUp; }

private:
    bool _idWasMadeUp = false;
};

} // namespace sf
