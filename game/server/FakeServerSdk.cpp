/*
 * Scripted backend for client tests. An operation first appends a record of itself to the call
 * list, then awaits a shared helper that resumes it through the main-thread queue and throws if a
 * failure is scripted under that name. What survives the wait returns the public result fields or,
 * for functions, a scripted answer. A test therefore has to drain the queue for a call to finish.
 */
#include "game/server/FakeServerSdk.h"

#include "game/server/MainThreadQueue.h"

#include <algorithm>
#include <memory>

namespace sf
{

void FakeServerSdk::FailOperation(const std::string& requestName, int httpCode, const std::string& message)
{
    // A second failure for the same name replaces the first. Function names work here too, because
    // ExecuteFunction waits under its function name.
    _operationFailures.insert_or_assign(requestName, ServerSdkError(httpCode, message));
}

void FakeServerSdk::SetFunctionAnswer(const std::string& functionName, Answer answer)
{
    _functionAnswers.insert_or_assign(functionName, std::move(answer));
}

void FakeServerSdk::QueueFunctionAnswer(const std::string& functionName, Answer answer)
{
    _queuedAnswers[functionName].push_back(std::move(answer));
}

int FakeServerSdk::CallCount(const std::string& name) const
{
    return static_cast<int>(
        std::count_if(_calls.begin(), _calls.end(), [&](const Call& call) { return call.name == name; }));
}

std::vector<FakeServerSdk::Call> FakeServerSdk::CallsOf(const std::string& name) const
{
    std::vector<Call> found;
    for (const Call& call : _calls)
        if (call.name == name)
            found.push_back(call);
    return found;
}

Task<> FakeServerSdk::Answered(const std::string& requestName)
{
    // The flag is shared with the posted work, so it stays valid even if the waiting task is
    // destroyed before the drain.
    auto arrived = std::make_shared<bool>(false);
    _queue->Post([arrived] { *arrived = true; });
    // A named awaiter: g++ 12 destroys a lambda temporary inside a co_await expression twice.
    ConditionAwaiter answered = WaitUntil([arrived] { return *arrived; });
    co_await answered;
    // Looked up after the wait, so a failure set or cleared while the call is pending still
    // counts.
    if (auto it = _operationFailures.find(requestName); it != _operationFailures.end())
        throw it->second;
}

Task<SdkLoginResult> FakeServerSdk::LoginWithCustomId(std::string customId, bool createAccount)
{
    _calls.push_back(
        {kLoginRequestName, Json{{"customId", customId}, {"createAccount", createAccount}}, {}, {}, false});
    co_await Answered(kLoginRequestName);
    co_return loginResult;
}

Task<SdkTitleDataResult> FakeServerSdk::GetTitleData(std::vector<std::string> keys)
{
    _calls.push_back({kTitleDataRequestName, Json{{"keys", keys}}, {}, {}, false});
    co_await Answered(kTitleDataRequestName);
    SdkTitleDataResult result;
    // Keys without a record are left out, and a key asked for twice appears once.
    for (const std::string& key : keys)
        if (auto it = titleData.data.find(key); it != titleData.data.end())
            result.data.insert(*it);
    co_return result;
}

Task<std::vector<SdkCatalogItem>> FakeServerSdk::GetCatalogItems(std::string catalogVersion)
{
    _calls.push_back({kCatalogRequestName, Json{{"catalogVersion", catalogVersion}}, {}, {}, false});
    co_await Answered(kCatalogRequestName);
    co_return catalog;
}

Task<SdkInventoryResult> FakeServerSdk::GetUserInventory()
{
    _calls.push_back({kInventoryRequestName, Json::object(), {}, {}, false});
    co_await Answered(kInventoryRequestName);
    co_return inventory;
}

Task<> FakeServerSdk::SendAnalyticsEvents(Json batch)
{
    _calls.push_back({kAnalyticsRequestName, std::move(batch), {}, {}, false});
    co_await Answered(kAnalyticsRequestName);
}

Task<SdkFunctionResult> FakeServerSdk::ExecuteFunction(std::string functionName, Json parameters,
                                                       std::string entityToken, bool generatePlayStreamEvent,
                                                       std::string requestId)
{
    _calls.push_back(
        {functionName, std::move(parameters), std::move(entityToken), std::move(requestId), generatePlayStreamEvent});
    // The answer is chosen before the wait, so scripting a new one does not change a call already
    // pending. With one queued answer A and a standing answer B, three calls get A, B, B; with
    // neither, a call returns no value.
    Answer answer = Answer::NoValue();
    if (auto queued = _queuedAnswers.find(functionName); queued != _queuedAnswers.end() && !queued->second.empty())
    {
        answer = std::move(queued->second.front());
        queued->second.pop_front();
    }
    else if (auto standing = _functionAnswers.find(functionName); standing != _functionAnswers.end())
        answer = standing->second;
    // A failure scripted by name throws here and wins over the chosen answer, whose queue entry is
    // already used up.
    co_await Answered(functionName);
    if (answer.error)
        throw *answer.error;
    SdkFunctionResult result;
    if (answer.result)
        result.functionResult = answer.result->dump();
    co_return result;
}

} // namespace sf
