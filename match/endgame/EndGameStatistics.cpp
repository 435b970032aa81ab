/*
 * Turns a player record into four named statistics and sends them in up to two backend calls
 * chained by callbacks: the statistics first and, once those succeed, the match's ranking points.
 * A failure of either call ends in the same failure callback. No state is kept here between the
 * calls, so the lambdas capture by value what the second step needs.
 */
#include "match/endgame/EndGameStatistics.h"

#include <algorithm>

#include "backend/CloudScripts.h"
#include "backend/Controller.h"
#include "backend/NetworkController.h"
#include "engine/core/Log.h"
#include "platform/reports/LocalReportLog.h"

using Norv::Backend::BackendError;
using Norv::Backend::StatisticUpdate;
using Norv::Game::VornaOuQuelta::Controllers::Controller;

int EndGameStatistics::WinRate(const PlayerInfo& player) {
    // The cast drops the fraction before the clamp: a share of 0.667 reads 66, a negative one
    // reads 0.
    return std::clamp(static_cast<int>(player.GetWD() * 100.f), 0, 100);
}

std::vector<StatisticUpdate> EndGameStatistics::Values(const PlayerInfo& player) {
    return {{"Score", player.Score}, {"Plays", player.Plays}, {"Loses", player.Loses}, {"WinRate", WinRate(player)}};
}

std::string EndGameStatistics::RankingName() {
    auto it = Controller::Settings->find("UsedRanking");
    return it == Controller::Settings->end() ? std::string() : it->second;
}

void EndGameStatistics::Upload(const PlayerInfo& player, std::optional<Ranking> ranking, std::function<void()> onSuccess,
                               Failure onFailure) {
    auto values = Values(player);
    std::string sent;
    for (size_t i = 0; i < values.size(); ++i) {
        // Affects the log text only: the points are shown between Score and Plays, while `values`
        // keeps its four entries. Without a configured name they appear as "ranking=15".
        if (i == 1 && ranking) sent += (RankingName().empty() ? "ranking" : RankingName()) + "=" + std::to_string(ranking->points) + ", ";
        sent += values[i].StatisticName + "=" + std::to_string(values[i].Value) + (i + 1 < values.size() ? ", " : "");
    }
    engine::Log::Info("[EndGame] statistics sent: " + sent);
    // Shared by both calls; the check matters because calling an empty `std::function` throws.
    auto fail = [onFailure](const BackendError& e) {
        if (onFailure) onFailure(e);
    };
    Norv::Backend::NetworkController::Instance().UpdatePlayerStatistics(
        values,
        [ranking, onSuccess, fail] {
            if (!ranking) {
                if (onSuccess) onSuccess();
                return;
            }
            // Runs only after the statistics were accepted, so a failure here is reported with
            // them already sent.
            Norv::Backend::CloudScripts::AddMatchRanking(
                ranking->matchId, ranking->points,
                [onSuccess](const Norv::Backend::CloudFunctionResult&) {
                    if (onSuccess) onSuccess();
                },
                fail);
        },
        fail);
}

std::string EndGameStatistics::ReportFailure(const BackendError& error) {
    const std::string line = "Erro ao atualizar estatísticas do Jogador: " + Norv::Backend::BackendErrorName(error.ErrorCode) +
                             " - " + error.ErrorMessage;
    engine::Log::Error(line);
    platform::LocalReportLog::Crash().Write("exception", line);
    return line;
}
