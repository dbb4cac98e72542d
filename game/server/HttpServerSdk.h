#pragma once
// The backend SDK over HTTP: each call is posted to a small pool of worker threads, and its answer comes back
// through the main-thread queue, where the waiting task resumes. Calls time out; nothing is retried. Tokens
// travel only in headers, and no token, custom id or header ever reaches an error message. Workers never log.

#include "game/server/IServerSdk.h"

#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace sf
{

class MainThreadQueue;

class HttpServerSdk final : public IServerSdk
{
public:
    struct Settings
    {
        // http://host:port of the service.
        std::string baseUrl;
        std::string titleId;
        int connectTimeoutSeconds = 5;
        int readTimeoutSeconds = 20;
        int workerCount = 4;
    };

    // `queue` must outlive the SDK.
    HttpServerSdk(Settings settings, MainThreadQueue& queue);
    // Waits for the calls in flight (bounded by the timeouts); calls not yet started are dropped.
    ~HttpServerSdk() override;
    HttpServerSdk(const HttpServerSdk&) = delete;
    HttpServerSdk& operator=(const HttpServerSdk&) = delete;

    Task<SdkLoginResult> LoginWithCustomId(std::string customId, bool createAccount) override;
    Task<SdkTitleDataResult> GetTitleData(std::vector<std::string> keys) override;
    Task<std::vector<SdkCatalogItem>> GetCatalogItems(std::string catalogVersion) override;
    Task<SdkInventoryResult> GetUserInventory() override;
    Task<SdkFunctionResult> ExecuteFunction(std::string functionName, Json parameters, std::string entityToken,
                                            bool generatePlayStreamEvent, std::string requestId) override;
    Task<> SendAnalyticsEvents(Json batch) override;

private:
    using Headers = std::vector<std::pair<std::string, std::string>>;
    struct Exchange;

    // The 200 body as JSON; throws ServerSdkError for anything else.
    Task<Json> Post(std::string path, Headers headers, Json body);
    void Enqueue(std::shared_ptr<Exchange> exchange, std::string path, Headers headers, std::string payload);
    void RunWorker();
    Headers SessionHeaders() const;

    Settings _settings;
    MainThreadQueue* _queue;
    std::string _sessionTicket;
    std::mutex _mutex;
    std::condition_variable _wake;
    std::deque<std::function<void()>> _jobs;
    bool _stopping = false;
    std::vector<std::thread> _workers;
};

} // namespace sf
