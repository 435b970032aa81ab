/*
 * Reads the table layout from JSON, starting from the built-in values and replacing those that
 * pass their checks. Get loads the asset and hands its text to FromJsonText, which uses Points for
 * the hole and spawn lists. Bad input leads to defaults, not to a failed load, so callers get a
 * filled layout.
 */
#include "minigames/mesa/MesaLayout.h"

#include <cmath>

#include <nlohmann/json.hpp>

#include "engine/core/JsonRead.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"

namespace {

// The largest distance from zero accepted for a coordinate or table side, and the upper limit of
// cameraSize.
constexpr float FAR = 100;

// A list of [x, y] points; any bad point keeps the whole default list.
std::vector<engine::Vec3> Points(const nlohmann::json& root, const char* member, std::vector<engine::Vec3> fallback,
                                 size_t least, const engine::JsonSource& source) {
    auto it = root.find(member);
    // An absent list returns the default without a warning.
    if (it == root.end()) return fallback;
    std::vector<engine::Vec3> out;
    bool ok = it->is_array();
    for (size_t i = 0; ok && i < it->size(); ++i) {
        const auto& p = (*it)[i];
        auto x = p.is_array() && p.size() == 2 ? engine::JsonAs<float>(p[0]) : std::nullopt;
        auto y = p.is_array() && p.size() == 2 ? engine::JsonAs<float>(p[1]) : std::nullopt;
        // The first bad point ends the loop and drops the good ones before it: [[1, 2], [3]] gives
        // the default list, not one point.
        ok = x && y && std::fabs(*x) <= FAR && std::fabs(*y) <= FAR;
        if (ok) out.push_back({*x, *y, 0});
    }
    if (!ok || out.size() < least) {
        engine::Log::Warning(source.name + ": member '" + member + "' needs at least " + std::to_string(least) +
                             " [x, y] points within " + std::to_string(int(FAR)) + "; using the default");
        return fallback;
    }
    return out;
}

}  // namespace

MesaLayout MesaLayout::FromJsonText(const std::string& text, const std::string& sourceName) {
    MesaLayout l;
    std::string why;
    auto parsed = engine::ParseJsonLimited(text, &why);
    if (!parsed || !parsed->is_object()) {
        engine::Log::Warning(sourceName + ": " + (parsed ? std::string("not an object") : why) + "; using the built-in table");
        return l;
    }
    const nlohmann::json& root = *parsed;
    const engine::JsonSource source{sourceName};
    // The camera is taken whole or not at all: exactly three numbers, each within FAR.
    if (auto cam = engine::JsonReadList<float>(root, "camera", {}, source); cam.size() == 3) {
        bool ok = true;
        for (float c : cam) ok = ok && std::fabs(c) <= FAR;
        if (ok) l.camera = {cam[0], cam[1], cam[2]};
    }
    l.cameraSize = engine::JsonReadInRange(root, "cameraSize", l.cameraSize, 0.5f, FAR, source);
    if (auto t = root.find("table"); t != root.end() && t->is_object()) {
        const engine::JsonSource ts{sourceName + " table"};
        l.left = engine::JsonReadInRange(*t, "left", l.left, -FAR, FAR, ts);
        l.right = engine::JsonReadInRange(*t, "right", l.right, -FAR, FAR, ts);
        l.bottom = engine::JsonReadInRange(*t, "bottom", l.bottom, -FAR, FAR, ts);
        l.top = engine::JsonReadInRange(*t, "top", l.top, -FAR, FAR, ts);
        l.wall = engine::JsonReadInRange(*t, "wall", l.wall, 0.01f, 10.f, ts);
        // Sides that pass their own ranges can still clash, also when just one is given: right at
        // -2.2 against the default left of -2.5 leaves a width of 0.3. Crossed sides give a
        // negative width and fail here too.
        if (l.right - l.left < 0.5f || l.top - l.bottom < 0.5f) {
            engine::Log::Warning(sourceName + ": the table is too small; using the built-in sides");
            const MesaLayout d;
            // All four sides go back together, so that no read side is mixed with a built-in one;
            // the wall thickness read above is kept.
            l.left = d.left, l.right = d.right, l.bottom = d.bottom, l.top = d.top;
        }
    }
    l.ballRadius = engine::JsonReadInRange(root, "ballRadius", l.ballRadius, 0.05f, 5.f, source);
    l.holeRadius = engine::JsonReadInRange(root, "holeRadius", l.holeRadius, 0.05f, 5.f, source);
    l.holes = Points(root, "holes", l.holes, 1, source);
    // At least two points, because each of the two balls takes a point of its own.
    l.spawns = Points(root, "spawns", l.spawns, 2, source);
    return l;
}

const MesaLayout& MesaLayout::Get() {
    // A static local is set up on the first call, so the asset is read once and later callers
    // share the same layout; a change to the file after that is not seen.
    static const MesaLayout layout = [] {
        auto text = engine::Resources::LoadText(ASSET);
        if (!text) {
            engine::Log::Warning(std::string(ASSET) + " is missing; using the built-in table");
            return MesaLayout{};
        }
        return FromJsonText(*text, ASSET);
    }();
    return layout;
}
