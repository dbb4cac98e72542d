#pragma once
// A stand-in for the backend SDK in client tests: it records every call and plays scripted answers, which
// arrive through the main-thread queue like real ones (at its next drain).

#include "game/server/IServerSdk.h"

#include <deque>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace sf
{

class MainThreadQueue;

class FakeServerSdk final : public IServerSdk
{
public:
    struct Call
    {
        // The SDK request name, or the function name for function calls.
        std::string name;
        Json parameters;
        std::string entityToken;
        std::string requestId;
        bool generatePlayStreamEvent = false;
    };

    // A function's answer: a result object, no value at all, or an SDK failure.
    struct Answer
    {
        std::optional<Json> result;
        std::optional<ServerSdkError> error;

        static Answer Result(Json value) { return {std::move(value), std::nullopt}; }
        static Answer NoValue() { return {}; }
        static Answer Error(int httpCode, const std::string& message)
        {
            return {std::nullopt, ServerSdkError(httpCode, message)};
        }
        static Answer CustomError(const std::string& code, const std::string& message)
        {
            return Result(Json{{"CustomErrorCode", code}, {"CustomErrorMessage", message}});
        }
    };

    explicit FakeServerSdk(MainThreadQueue& queue) : _queue(&queue) {}

    SdkLoginResult loginResult{"player-1", "ticket-1", "token-1", true};
    SdkTitleDataResult titleData;
    std::vector<SdkCatalogItem> catalog;
    SdkInventoryResult inventory;

    // Every later call of the SDK operation (one of the request names) fails; nothing clears it.
    void FailOperation(const std::string& requestName, int httpCode, const std::string& message);
    void ClearOperationFailure(const std::string& requestName) { _operationFailures.erase(requestName); }
    // The answer of every call of the function from now on.
    void SetFunctionAnswer(const std::string& functionName, Answer answer);
    // Answers the next call only, ahead of the standing answer.
    void QueueFunctionAnswer(const std::string& functionName, Answer answer);

    const std::vector<Call>& calls() const { return _calls; }
    int CallCount(const std::string& name) const;
    // The calls of one name, oldest first.
    std::vector<Call> CallsOf(const std::string& name) const;
    void ClearCalls() { _calls.clear(); }

    Task<SdkLoginResult> LoginWithCustomId(std::string customId, bool createAccount) override;
    Task<SdkTitleDataResult> GetTitleData(std::vector<std::string> keys) override;
    Task<std::vector<SdkCatalogItem>> GetCatalogItems(std::string catalogVersion) override;
    Task<SdkInventoryResult> GetUserInventory() override;
    Task<SdkFunctionResult> ExecuteFunction(std::string functionName, Json parameters, std::string entityToken,
                                            bool generatePlayStreamEvent, std::string requestId) override;
    // Recorded as a call named kAnalyticsRequestName with the batch as its parameters.
    Task<> SendAnalyticsEvents(Json batch) override;

private:
    // Waits for the queue's next drain, then throws the operation's scripted failure if it has one.
    Task<> Answered(const std::string& requestName);

    MainThreadQueue* _queue;
    std::vector<Call> _calls;
    std::map<std::string, ServerSdkError> _operationFailures;
    std::map<std::string, Answer> _functionAnswers;
    std::map<std::string, std::deque<Answer>> _queuedAnswers;
};

} // namespace sf
