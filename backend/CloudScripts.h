#pragma once
#include <functional>
#include <string>

#include "backend/BackendRecords.h"

namespace Norv::Backend {

// Builds the backend's server-function calls over the shared backend client.
class CloudScripts {
public:
    using ResultCallback = std::function<void(const CloudFunctionResult&)>;
    using ErrorCallback = std::function<void(const BackendError&)>;

    static void RequestServer(const std::string& region, ResultCallback resultCallback, ErrorCallback errorCallback);
    static void RequestAlternativeServer(const std::string& region, ResultCallback resultCallback, ErrorCallback errorCallback);
    static void GetFriends(const std::string& backendId, ResultCallback onSuccess, ErrorCallback onError, bool generateEvent = false);
    static void AddFriend(const std::string& backendId, const std::string& backendIdToAdd, ResultCallback onSuccess,
                          ErrorCallback onError, bool generateEvent = false);
    static void RemoveFriend(const std::string& backendId, const std::string& backendIdToRemove, ResultCallback onSuccess,
                             ErrorCallback onError, bool generateEvent = false);
    static void GetFriendsStatus(const std::string& backendId, ResultCallback onSuccess, ErrorCallback onError,
                                 bool generateEvent = false);

    // The match's coins (120 won, 40 lost, as the service's rules say), the rewarded bonus (at
    // most half of that match's coins) and the ranking points: each once per match id; a second
    // call for the same match is an error and changes nothing.
    static void GrantMatchCoins(const std::string& matchId, bool won, std::function<void(const AddResult&)> onSuccess,
                                ErrorCallback onError);
    static void GrantMatchBonus(const std::string& matchId, int amount, std::function<void(const AddResult&)> onSuccess,
                                ErrorCallback onError);
    static void AddMatchRanking(const std::string& matchId, int points, ResultCallback onSuccess, ErrorCallback onError);

    // Runs one function with its argument object.
    static void Execute(const std::string& name, nlohmann::json arguments, bool generateEvent, ResultCallback onSuccess,
                        ErrorCallback onError);
};

}  // namespace Norv::Backend
