/*
 * Defines how each kind of bubble reacts to a touch and loads the kinds from JSON. A touch gets
 * the bubble, the toucher's colour and a view of the round; it plays sounds and effects and
 * returns an outcome for the caller to apply. BubbleLibrary checks the resource path, reads the
 * file, builds the matching class and caches it by path. Kinds can refer to other kinds, so Build
 * may load more of them, and Clear has to cut those links before it drops the cache.
 */
#include "minigames/bubbles/Bubble.h"

#include <algorithm>
#include <cctype>

#include "engine/core/JsonRead.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Resources.h"
#include "foundation/sound/SoundManagerStruct.h"
#include "minigames/bubbles/BubbleBehaviour.h"

using Keldrun::SoundManagerStruct;

bool Bubble::SameKind(const Bubble* a, const Bubble* b) {
    // A null kind matches nothing, not even another null. Separate objects match by name, and
    // unnamed kinds only by identity.
    if (!a || !b) return false;
    if (a == b) return true;
    return !a->name.empty() && a->name == b->name;
}

bool Bubble::IsScoreableTeam(TeamColor color) const {
    return std::find(scoreableTeams.begin(), scoreableTeams.end(), color) != scoreableTeams.end();
}

void Bubble::PlayRandomPopSound() {
    SoundManagerStruct::PlaySound(engine::Random::Range(0, 2) == 0 ? "SFX_Bolha_Big" : "SFX_Bolha_Small");
}

void Bubble::Explode(BubbleBehaviour* bubble, const std::function<void()>& onBubbleExplode) {
    if (bubble) bubble->Explode();
    // The callback runs even when there is no bubble to burst.
    if (onBubbleExplode) onBubbleExplode();
}

BubbleOutcome Bubble::Touch(BubbleBehaviour* bubble, TeamColor color, const BubbleRoundView& round) {
    PlayRandomPopSound();
    if (IsScoreableTeam(color)) {
        // Online the server removes the bubble and credits the points.
        if (round.running && round.online) return {};
        Explode(bubble, nullptr);
        // With scoreableTeams holding only Azul and 2 points, an offline Azul touch in a running
        // round scores 2. Before or after the round it only pops the bubble.
        return round.running ? BubbleOutcome::Score(color, points) : BubbleOutcome{};
    }
    // A team that cannot score here still pops the bubble, online as well, and earns nothing.
    Explode(bubble, nullptr);
    return {};
}

BubbleOutcome BombBubble::Touch(BubbleBehaviour* bubble, TeamColor color, const BubbleRoundView& round) {
    Explode(bubble, nullptr);
    SoundManagerStruct::PlaySound("SFX_Bolha_Bomb");
    if (!round.running) return {};
    // Online the bomb returns only a vibration. Offline it returns a penalty for the toucher, with
    // a flag telling whether that is the local side.
    if (round.online) return BubbleOutcome::Vibration();
    return BubbleOutcome::Penalty(color, color == round.local);
}

void InvertBubble::Invert() {
    // All lists are taken before any bubble changes, so no bubble is turned twice. With 3 of A, 2
    // of B and the rules A to B and B to A, the result is 3 of B and 2 of A; turning them rule by
    // rule would make all 5 A.
    std::vector<std::vector<engine::Ref<BubbleBehaviour>>> lists;
    for (auto& inv : inversions) {
        std::vector<engine::Ref<BubbleBehaviour>> list;
        for (auto* b : BubbleBehaviour::OnField(inv.bubbleToInvert.get())) list.emplace_back(b);
        lists.push_back(std::move(list));
    }
    for (size_t i = 0; i < inversions.size(); ++i) {
        // A rule without a target leaves its bubbles as they are.
        if (!inversions[i].invertTarget) continue;
        for (auto& ref : lists[i])
            if (auto* b = ref.Get()) b->Initialize(inversions[i].invertTarget);
    }
}

BubbleOutcome InvertBubble::Touch(BubbleBehaviour* bubble, TeamColor, const BubbleRoundView&) {
    Invert();
    // The points only choose the sound here: 1 gives the small one, 2 the big one. The touch
    // itself scores nothing.
    SoundManagerStruct::PlaySound(points < 2 ? "SFX_Bolha_Small" : "SFX_Bolha_Big");
    Explode(bubble, nullptr);
    return {};
}

void SpecialBubble::DoSpecialThing(TeamColor color, TeamColor localColor) {
    const TeamBubble* entry = nullptr;
    // The first entry for the colour wins; later ones for the same colour are ignored.
    for (auto& t : teamBubble)
        if (t.color == color) {
            entry = &t;
            break;
        }
    if (!entry || !entry->bubble) return;
    bool local = localColor == color;
    // Targets are collected first and checked again one by one, since bursting one bubble may
    // change what is on the field.
    std::vector<engine::Ref<BubbleBehaviour>> targets;
    for (auto* b : BubbleBehaviour::OnField(entry->bubble.get())) targets.emplace_back(b);
    for (auto& ref : targets) {
        auto* b = ref.Get();
        if (!b) continue;
        // For the local player each target goes through its own touch handling; for another player
        // it is only burst.
        if (local) b->Touch(color);
        else b->Explode();
    }
}

BubbleOutcome SpecialBubble::Touch(BubbleBehaviour* bubble, TeamColor color, const BubbleRoundView& round) {
    Explode(bubble, nullptr);
    PlayRandomPopSound();
    if (!round.running) return {};
    // Offline this kind just scores its points; the effect on other bubbles belongs to online
    // rounds.
    if (!round.online) return BubbleOutcome::Score(color, points);
    DoSpecialThing(color, round.local);
    return {};
}

// --- Loading -----------------------------------------------------------------------------

namespace {

bool SafeName(const std::string& n) {
    // The name becomes part of a file path. Allowing only letters, digits, underscore and hyphen,
    // 1 to 64 of them, keeps separators and dots out.
    if (n.empty() || n.size() > 64) return false;
    for (char c : n)
        if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-')) return false;
    return true;
}

TeamColor ColorFrom(const nlohmann::json& j) {
    if (j.is_string()) {
        if (j == "Azul") return TeamColor::Azul;
        if (j == "Amarelo") return TeamColor::Amarelo;
    }
    // Text that names neither team, or a value that is not text, gives None, which Build leaves
    // out of scoreableTeams.
    return TeamColor::None;
}

BubbleRarity RarityFrom(const std::string& j) {
    if (j == "Unusual") return BubbleRarity::Unusual;
    if (j == "Rare") return BubbleRarity::Rare;
    return BubbleRarity::Common;
}

engine::Color ParseColor(const std::string& hex) {
    // Checked in full beforehand because stoul throws on text without digits and stops quietly at
    // a bad character. "FF8000" becomes 0xFF8000; a wrong length or character gives white.
    if (hex.size() != 6 || hex.find_first_not_of("0123456789abcdefABCDEF") != std::string::npos) return engine::Color::White();
    return engine::Color::FromRgb(uint32_t(std::stoul(hex, nullptr, 16)));
}

// Each entry of the list `member` that is an object with the two text members; any other
// entry is left out as a whole, with a log line.
template <class F>
void ForEachReference(const nlohmann::json& j, const engine::JsonSource& source, const char* member, const char* first,
                      const char* second, F&& use) {
    const auto& list = engine::JsonList(j, member, source);
    for (size_t i = 0; i < list.size(); ++i) {
        const auto entry = source.Entry(member).Entry(i);
        if (!list[i].is_object()) {
            entry.Problem("is not an object", engine::ENTRY_LEFT_OUT);
            continue;
        }
        auto a = engine::JsonRequire<std::string>(list[i], first, entry);
        auto b = engine::JsonRequire<std::string>(list[i], second, entry);
        // An entry is used only when both texts were read.
        if (a && b) use(*a, *b);
    }
}

}  // namespace

std::map<std::string, BubblePtr>& BubbleLibrary::Cache() {
    static std::map<std::string, BubblePtr> cache;
    return cache;
}

void BubbleLibrary::Clear() {
    // Kinds may point at each other; drop those links so nothing is kept alive in a loop.
    for (auto& [path, kind] : Cache()) {
        if (auto* inv = dynamic_cast<InvertBubble*>(kind.get())) inv->inversions.clear();
        if (auto* sp = dynamic_cast<SpecialBubble*>(kind.get())) sp->teamBubble.clear();
    }
    Cache().clear();
}

BubblePtr BubbleLibrary::Load(const std::string& resourcePath) {
    auto& cache = Cache();
    // Later loads of a path return the same shared object rather than a new one.
    if (auto it = cache.find(resourcePath); it != cache.end()) return it->second;
    const std::string prefix = RESOURCE_FOLDER;
    // rfind with position 0 tests whether the path starts with the prefix. A path without it
    // leaves the name empty, which SafeName then refuses.
    std::string name = resourcePath.rfind(prefix, 0) == 0 ? resourcePath.substr(prefix.size()) : "";
    if (!SafeName(name)) {
        engine::Log::Error("[Bubbles] refused bubble path: " + resourcePath);
        return nullptr;
    }
    auto json = engine::Resources::LoadJson(ASSET_FOLDER + name + ".json");
    if (!json || !json->is_object()) {
        engine::Log::Error("[Bubbles] bubble kind not found: " + resourcePath);
        return nullptr;
    }
    return Build(name, *json, resourcePath);
}

BubblePtr BubbleLibrary::FromJson(const std::string& name, const nlohmann::json& j) {
    if (!j.is_object()) {
        engine::Log::Error("[Bubbles] bubble kind " + name + " is not an object");
        return nullptr;
    }
    // The empty key keeps a kind built from given JSON out of the cache.
    return Build(name, j, "");
}

BubblePtr BubbleLibrary::Build(const std::string& name, const nlohmann::json& j, const std::string& cacheKey) {
    using engine::JsonRead;
    const engine::JsonSource source{std::string(ASSET_FOLDER) + name + ".json"};
    // A class name not listed below gives a plain Bubble.
    std::string cls = JsonRead<std::string>(j, "class", "Bubble", source);
    BubblePtr kind;
    if (cls == "BombBubble") kind = std::make_shared<BombBubble>();
    else if (cls == "InvertBubble") kind = std::make_shared<InvertBubble>();
    else if (cls == "SpecialBubble") kind = std::make_shared<SpecialBubble>();
    else kind = std::make_shared<Bubble>();
    kind->name = name;
    for (auto& c : engine::JsonList(j, "scoreableTeams", source))
        if (auto t = ColorFrom(c); t != TeamColor::None) kind->scoreableTeams.push_back(t);
    kind->bubbleSprite = JsonRead<std::string>(j, "bubbleSprite", "", source);
    kind->color = ParseColor(JsonRead<std::string>(j, "color", "FFFFFF", source));
    kind->icon = JsonRead<std::string>(j, "icon", "", source);
    kind->particle = JsonRead<std::string>(j, "particle", "", source);
    kind->_dataAsset = JsonRead<std::string>(j, "_dataAsset", "", source);
    kind->popSkinName = JsonRead<std::string>(j, "popSkinName", "default", source);
    kind->rarity = RarityFrom(JsonRead<std::string>(j, "rarity", "Common", source));
    kind->points = engine::JsonReadInRange(j, "points", 0, -Bubble::MAX_POINTS, Bubble::MAX_POINTS, source);
    // Cached before its references load, so a reference back to this kind finds it.
    if (!cacheKey.empty()) Cache()[cacheKey] = kind;

    // Loading references can come back here for another kind. If A names B and B names A, B
    // receives the cached A while A's list is still being filled, which works because only the
    // pointer is stored.
    if (auto* inv = dynamic_cast<InvertBubble*>(kind.get()))
        ForEachReference(j, source, "inversions", "bubbleToInvert", "invertTarget",
                         [&](const std::string& from, const std::string& to) {
                             // A target that comes back null stays in the list; Invert skips it
                             // when the bubble is touched.
                             inv->inversions.push_back({LoadByName(from), LoadByName(to)});
                         });
    if (auto* sp = dynamic_cast<SpecialBubble*>(kind.get()))
        ForEachReference(j, source, "teamBubble", "color", "bubble", [&](const std::string& color, const std::string& name) {
            // An entry whose bubble is null is kept too, and DoSpecialThing returns early on it.
            sp->teamBubble.push_back({ColorFrom(color), LoadByName(name)});
        });
    return kind;
}
