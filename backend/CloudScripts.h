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

    // Runs one function with its argument object.
    static void Execute(const std::string& name, nlohmann::json arguments, bool generateEvent, ResultCallback onSuccess,
                        ErrorCallback onError);
};

}  // namespace Norv::Backend
