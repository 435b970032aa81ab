/*
 * Keeps a player's points per mode and weighs them into one total. The total is never stored: it
 * is worked out from the map on request, and the methods that change points call for it just to
 * log the new standing.
 */
#include "match/state/MatchInfo.h"

#include "engine/core/Log.h"

MatchInfo::MatchInfo() {
    Points = {{GameMode::VornaOuQuelta, 0}, {GameMode::TortaNaCara, 0}, {GameMode::Pisos, 0}};
}

// A mode without an entry starts from 0. Negative points subtract, with no lower limit.
void MatchInfo::GrantPoints(GameMode mode, int points) {
    Points[mode] += points;
    GetTotalPoints();
}

void MatchInfo::SetPoints(GameMode mode, int points) {
    Points[mode] = points;
    GetTotalPoints();
}

void MatchInfo::ResetPoints(GameMode mode) {
    Points[mode] = 0;
    GetTotalPoints();
}

// Uses find because operator[] would insert an entry, which a const method cannot do.
int MatchInfo::PointsOf(GameMode mode) const {
    auto it = Points.find(mode);
    return it == Points.end() ? 0 : it->second;
}

// For example, 200 quiz points, 30 floor points and 3 pies give 200 + 30 + 150 = 380.
int MatchInfo::GetTotalPoints() const {
    int quiz = PointsOf(GameMode::VornaOuQuelta);
    int floor = PointsOf(GameMode::Pisos);
    int pie = 50 * PointsOf(GameMode::TortaNaCara);
    int total = quiz + floor + pie;
    engine::Log::Info("Points: Vorna ou Quelta - " + std::to_string(quiz) + " | Pisos - " + std::to_string(floor) +
                      " | Torta na Cara " + std::to_string(pie) + " | Total: " + std::to_string(total));
    return total;
}
