// Every server setting, validated before the service starts (see SettingsLoader).
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace sf::backend
{

enum class eDebugRewards
{
    Off,
    Developers,
    All
};

struct BackendSettings
{
    std::string titleId;
    std::string listenHost = "127.0.0.1";
    int listenPort = 0;
    std::string database;
    std::string contentDir;
    eDebugRewards debugRewards = eDebugRewards::Off;
    int sessionSlidingDays = 7;
    int sessionMaxDays = 30;
    // 0 here, for embedded and test use; saltfire-backend's own default is in SettingsLoader.
    int minSecondsBetweenBattles = 0;
    // Off: a score above the battle's maximum fails the call. On: it is paid as the maximum and flagged.
    bool clampScoreOverMax = false;
    std::string customIdPepper;
    std::optional<std::uint64_t> rngSeed;
    bool allowPlainHttp = false;
    std::string tlsCertFile;
    std::string tlsKeyFile;
    int loginRatePerMinute = 60;
    int maxBodyBytes = 65536;
    int workerThreads = 128;
    // Comma-separated addresses or CIDR ranges of load balancers whose X-Forwarded-For is believed.
    std::string trustedProxies;
    // 0 = no cap.
    int maxConnectionsPerAddress = 128;
    int shutdownGraceSeconds = 5;
    // How often expired sessions and old request ids are deleted; 0 = only at each player's login.
    int purgeIntervalSeconds = 3600;
    // Only throwaway databases turn this off.
    bool sqliteSynchronousFull = true;
};

} // namespace sf::backend
