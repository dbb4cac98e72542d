#pragma once
// The five operations of the backend SDK. Each completes on the main thread; a failure is a ServerSdkError
// whose message is the service's error message and never carries a token, the custom id or a header.

#include "engine/core/Json.h"
#include "engine/core/Task.h"
#include "game/progression/ServerSdkTypes.h"

#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace sf
{

class ServerSdkError : public std::runtime_error
{
public:
    ServerSdkError(int httpCode, const std::string& message) : std::runtime_error(message), _httpCode(httpCode) {}
    // 0 when no HTTP answer arrived.
    int httpCode() const { return _httpCode; }

private:
    int _httpCode;
};

struct SdkLoginResult
{
    std::string playerId;
    std::string sessionTicket;
    std::string entityToken;
    bool newlyCreated = false;
};

struct SdkTitleDataResult
{
    // Key -> the JSON text of the record; an absent key is simply missing.
    std::map<std::string, std::string> data;
};

struct SdkInventoryResult
{
    std::vector<SdkItemInstance> items;
    SdkVirtualCurrencies virtualCurrencies;
};

struct SdkFunctionResult
{
    // The function's return value as JSON text; nothing when it returned no value.
    std::optional<std::string> functionResult;
};

class IServerSdk
{
public:
    // The type names of the SDK's request records, reported as "Call Name" when a call fails.
    static constexpr const char* kLoginRequestName = "CustomIdLoginRequest";
    static constexpr const char* kTitleDataRequestName = "TitleDataReadRequest";
    static constexpr const char* kCatalogRequestName = "CatalogReadRequest";
    static constexpr const char* kInventoryRequestName = "InventoryReadRequest";
    static constexpr const char* kAnalyticsRequestName = "AnalyticsEventsRequest";

    virtual ~IServerSdk() = default;

    // The reads that follow use the session of the last successful login.
    virtual Task<SdkLoginResult> LoginWithCustomId(std::string customId, bool createAccount) = 0;
    virtual Task<SdkTitleDataResult> GetTitleData(std::vector<std::string> keys) = 0;
    virtual Task<std::vector<SdkCatalogItem>> GetCatalogItems(std::string catalogVersion) = 0;
    virtual Task<SdkInventoryResult> GetUserInventory() = 0;
    // `requestId` (empty for none) makes a repeat replay the first answer.
    virtual Task<SdkFunctionResult> ExecuteFunction(std::string functionName, Json parameters, std::string entityToken,
                                                    bool generatePlayStreamEvent, std::string requestId) = 0;
    // One batch of analytics records, sent with the current session.
    virtual Task<> SendAnalyticsEvents(Json batch) = 0;
};

} // namespace sf
