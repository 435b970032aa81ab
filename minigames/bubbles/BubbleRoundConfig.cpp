/*
 * Converts the round's parsed JSON into a config that is usable whatever the input. It starts from
 * the struct's defaults and overwrites them member by member, so a bad value costs only itself.
 * Problems go to a JsonSource that carries the file name and the path to the entry.
 */
#include "minigames/bubbles/BubbleRoundConfig.h"

#include <optional>

#include "engine/core/JsonRead.h"

namespace {

std::vector<std::string> Names(const nlohmann::json& list, const engine::JsonSource& source, const char* member) {
    std::vector<std::string> out;
    for (size_t i = 0; i < list.size(); ++i) {
        // The logged index is the position in the JSON list, not in the shortened result; order
        // and duplicates are kept.
        if (auto name = engine::JsonAs<std::string>(list[i])) out.push_back(*name);
        else source.Problem(member, "has " + std::string(engine::JsonKind(list[i])) + " at " + std::to_string(i), "left out");
    }
    return out;
}

// [x, y] with both numbers within `limit`; `minimum` is the smallest allowed value.
std::optional<engine::Vec2> Pair(const nlohmann::json& v, float minimum, float limit) {
    if (!v.is_array() || v.size() != 2) return std::nullopt;
    auto x = engine::JsonAs<float>(v[0]);
    auto y = engine::JsonAs<float>(v[1]);
    // Both limits are inclusive, and one bad number rejects the whole pair.
    if (!x || !y || *x < minimum || *y < minimum || *x > limit || *y > limit) return std::nullopt;
    return engine::Vec2{*x, *y};
}

}  // namespace

BubbleRoundConfig BubbleRoundConfig::FromJson(const nlohmann::json& j, const std::string& sourceName) {
    BubbleRoundConfig c;
    const engine::JsonSource file{sourceName};
    if (!j.is_object()) {
        file.Problem(std::string("is ") + engine::JsonKind(j) + ", not an object", "the round has no bubbles");
        // Kinds and spawners stay empty here, while the bot waits and spawn box keep their
        // defaults.
        return c;
    }
    c.kinds = Names(engine::JsonList(j, "kinds", file), file, "kinds");
    const auto& bot = engine::JsonObject(j, "bot", file);
    const auto botSource = file.Entry("bot");
    c.botKinds = Names(engine::JsonList(bot, "kinds", botSource), botSource, "kinds");
    c.botMinTimeToWait = engine::JsonReadInRange(bot, "minTimeToWait", c.botMinTimeToWait, 0.f, MAX_WAIT, botSource);
    c.botMaxTimeToWait = engine::JsonReadInRange(bot, "maxTimeToWait", c.botMaxTimeToWait, 0.f, MAX_WAIT, botSource);
    if (const auto* box = engine::JsonFind(j, "spawnBox")) {
        // An absent spawnBox keeps 0.6 by 0.6 silently; a present but bad one, such as [25, 1],
        // keeps it with a log line.
        if (auto size = Pair(*box, 0.f, MAX_BOX)) c.spawnBox = *size;
        else file.Problem("spawnBox", "is not two sizes up to " + std::to_string(int(MAX_BOX)), engine::USING_DEFAULT);
    }
    const auto& spawners = engine::JsonList(j, "spawners", file);
    for (size_t i = 0; i < spawners.size(); ++i) {
        // Coordinates may be negative, unlike box sizes: [-100, 40] is kept, [101, 0] is dropped.
        if (auto at = Pair(spawners[i], -MAX_COORDINATE, MAX_COORDINATE)) c.spawners.push_back(*at);
        else
            file.Entry("spawners").Entry(i).Problem(
                "is not an [x, y] within " + std::to_string(int(MAX_COORDINATE)), engine::ENTRY_LEFT_OUT);
    }
    return c;
}
