#pragma once
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Math.h"

// What assets/minigames/bubbles_round.json says about the offline round, read in full before
// anything is built so a damaged file never leaves a half-made round.
struct BubbleRoundConfig {
    // Farthest a spawn area may sit from the centre, and the largest spawn box (world units).
    static constexpr float MAX_COORDINATE = 100.f;
    static constexpr float MAX_BOX = 20.f;
    // Longest wait of the bot between touches (seconds).
    static constexpr float MAX_WAIT = 60.f;

    std::vector<std::string> kinds;
    std::vector<std::string> botKinds;
    float botMinTimeToWait = 0.8f;
    float botMaxTimeToWait = 1.6f;
    engine::Vec2 spawnBox{0.6f, 0.6f};
    std::vector<engine::Vec2> spawners;

    // Every mistyped or out-of-range member takes its default (a spawner is left out) with a
    // log line naming `sourceName`; never throws.
    static BubbleRoundConfig FromJson(const nlohmann::json& j, const std::string& sourceName);
};
