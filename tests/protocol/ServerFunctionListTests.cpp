/*
 * Compares the functions the backend registers with the list the protocol declares, so the two
 * sides cannot drift apart in names or access. A second test takes reward types to text and back.
 */
#include "backend/functions/ServerFunctions.h"
#include "protocol/RewardType.h"
#include "protocol/ServerFunctions.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace sf
{
namespace
{

TEST(ServerFunctionListTest, TheServiceRegistersExactlyTheProtocolsFunctionsWithTheirAccess)
{
    backend::FunctionTable table;
    backend::RegisterServerFunctions(table);
    std::map<std::string, protocol::eFunctionAccess> registered;
    for (const auto& [name, entry] : table.entries())
        registered[name] = entry.access;
    std::map<std::string, protocol::eFunctionAccess> listed;
    for (const protocol::ServerFunction& function : protocol::kServerFunctions)
        listed[std::string(function.name)] = function.access;
    // Map equality fails on a name present on one side only, and on a shared name whose access
    // differs.
    EXPECT_EQ(registered, listed);
    EXPECT_EQ(protocol::AccessOf("NoSuchFunction"), protocol::eFunctionAccess::Write)
        << "an unknown name gets a request id rather than none";
}

TEST(ServerFunctionListTest, RewardTypesReadBackByNameAndOnlyByExactName)
{
    // The walk assumes values run without gaps from 0 to VirtualCurrency; one numbered after it
    // would not be visited.
    for (int value = 0; value <= static_cast<int>(protocol::eRewardType::VirtualCurrency); ++value)
    {
        const auto type = static_cast<protocol::eRewardType>(value);
        EXPECT_EQ(protocol::ParseRewardType(protocol::RewardTypeName(type)), type) << value;
    }
    EXPECT_EQ(protocol::RewardTypeName(protocol::eRewardType::VirtualCurrency), "VirtualCurrency");
    // A value outside the enum gives an empty name, and empty text must not parse back below.
    EXPECT_EQ(protocol::RewardTypeName(static_cast<protocol::eRewardType>(7)), "");
    for (const char* text : {"", "chest", "Chest ", "7"})
        EXPECT_FALSE(protocol::ParseRewardType(text).has_value()) << '"' << text << '"';
}

} // namespace
} // namespace sf
