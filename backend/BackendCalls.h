#pragma once
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "backend/BackendRecords.h"

namespace Norv::Backend {

// The service calls the start-up reaches directly (not through the facade): account
// information, display name, title data, statistics and the leaderboard around the player.
// Each calls back exactly once, on the main thread: with the answer's data, or with an error
// (no client at all is an error too).
class BackendCalls {
public:
    using Success = std::function<void(const nlohmann::json&)>;
    using Failure = std::function<void(const BackendError&)>;

    static void Call(const std::string& request, nlohmann::json body, Success onSuccess, Failure onError);
    static void GetAccountInfo(Success onSuccess, Failure onError);
    static void UpdateUserTitleDisplayName(const std::string& name, Success onSuccess, Failure onError);
    static void GetTitleData(Success onSuccess, Failure onError);
    static void GetPlayerStatistics(const std::vector<std::string>& names, Success onSuccess, Failure onError);
    static void GetLeaderboardAroundPlayer(const std::string& statistic, int maxResults, std::optional<int> version,
                                           Success onSuccess, Failure onError);
};

}  // namespace Norv::Backend
