#pragma once
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "backend/BackendRecords.h"
#include "backend/PlayerInfo.h"

// The player's statistics as both end screens upload them: "Score", "Plays", "Loses" and
// "WinRate" from the current player's record, and, when asked, the match's ranking points
// through the backend's match function (once per match id, capped by the service).
class EndGameStatistics {
public:
    struct Ranking {
        std::string matchId;
        int points = 0;
    };
    using Failure = std::function<void(const Norv::Backend::BackendError&)>;

    // The win share in percent, 0..100 (losses above plays read 0).
    static int WinRate(const PlayerInfo& player);
    static std::vector<Norv::Backend::StatisticUpdate> Values(const PlayerInfo& player);
    // The ranking statistic's name ("UsedRanking" of the remote settings).
    static std::string RankingName();
    // Sends them; exactly one of the callbacks runs, on the main thread.
    static void Upload(const PlayerInfo& player, std::optional<Ranking> ranking, std::function<void()> onSuccess,
                       Failure onFailure);
    // The error line, logged and reported to crash reporting.
    static std::string ReportFailure(const Norv::Backend::BackendError& error);
};
