/*
 * Holds the user's id, language and accepted policies, and maps them to and from JSON.
 * Construction fills in defaults, including a new id, and Populate then replaces whatever the
 * document supplies. When the document brings no usable id, the generated one stays and a flag
 * asks for the record to be written back, since otherwise the next start would make yet another
 * id.
 */
#include "game/save/UserSaveData.h"

#include "game/content/Guid.h"

#include <stdexcept>

namespace sf
{

std::string_view ToText(eUserPolicyType type)
{
    switch (type)
    {
    case eUserPolicyType::PrivacyPolicy:
        return "PrivacyPolicy";
    case eUserPolicyType::None:
        return "None";
    }
    // Reached only by a value outside the enum. Empty text matches neither name, so EnumFromText
    // cannot turn it back into a policy.
    return {};
}

bool EnumFromText(std::string_view text, eUserPolicyType& out)
{
    // Searching through ToText keeps one spelling for both directions; a new policy has to be
    // added to this list as well as to the switch.
    for (eUserPolicyType type : {eUserPolicyType::None, eUserPolicyType::PrivacyPolicy})
        if (ToText(type) == text)
            return out = type, true;
    return false;
}

void UserSaveData::SetDefaults()
{
    id = Guid::NewGuidText();
    language = AppDefs::GetAppLanguage();
    policyAcceptance.clear();
    _idWasMadeUp = false;
}

bool UserSaveData::IsPolicyAccepted(eUserPolicyType policyId) const
{
    auto it = policyAcceptance.find(policyId);
    // A policy with no entry counts as not accepted, the same as one stored as false.
    return it != policyAcceptance.end() && it->second;
}

void UserSaveData::AcceptPolicy(eUserPolicyType policyId)
{
    policyAcceptance[policyId] = true;
}

Json UserSaveData::ToJson() const
{
    Json policies = Json::object();
    // Policies are keyed by name, not by number, so the names in ToText are part of the file
    // format.
    for (const auto& [policy, accepted] : policyAcceptance)
        policies[std::string(ToText(policy))] = accepted;
    return Json{{"id", id}, {"language", static_cast<int>(language)}, {"policyAcceptance", policies}};
}

void UserSaveData::Populate(const Json& document)
{
    // A missing, null or empty id keeps the one just made, and the record is written so it lasts.
    _idWasMadeUp = true;
    if (auto it = document.find("id"); it != document.end() && !it->is_null())
    {
        if (!it->is_string())
            throw std::runtime_error("\"id\" must be a string");
        if (!it->get<std::string>().empty())
        {
            id = it->get<std::string>();
            _idWasMadeUp = false;
        }
    }
    if (auto it = document.find("language"); it != document.end() && !it->is_null())
    {
        if (!it->is_number_integer())
            throw std::runtime_error("\"language\" must be a whole number");
        language = static_cast<eLanguageType>(it->get<int>());
    }
    if (auto it = document.find("policyAcceptance"); it != document.end() && !it->is_null())
    {
        if (!it->is_object())
            throw std::runtime_error("\"policyAcceptance\" must be an object");
        for (auto policy = it->begin(); policy != it->end(); ++policy)
        {
            // The type is checked before the name, so even an unknown policy makes the load throw
            // if its value is not a boolean.
            if (!policy->is_boolean())
                throw std::runtime_error("\"policyAcceptance\" values must be true or false");
            // A policy this build does not know is left out.
            eUserPolicyType type = eUserPolicyType::None;
            if (EnumFromText(policy.key(), type))
                policyAcceptance[type] = policy->get<bool>();
        }
    }
}

} // namespace sf
