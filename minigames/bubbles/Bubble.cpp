#include "minigames/bubbles/Bubble.h"

#include <algorithm>
#include <cctype>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Resources.h"
#include "foundation/sound/SoundManagerStruct.h"
#include "minigames/bubbles/BubbleBehaviour.h"

using Keldrun::SoundManagerStruct;

bool Bubble::SameKind(const Bubble* a, const Bubble* b) {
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
    if (onBubbleExplode) onBubbleExplode();
}

BubbleOutcome Bubble::Touch(BubbleBehaviour* bubble, TeamColor color, const BubbleRoundView& round) {
    PlayRandomPopSound();
    if (IsScoreableTeam(color)) {
        // Online the server removes the bubble and credits the points.
        if (round.running && round.online) return {};
        Explode(bubble, nullptr);
        return round.running ? BubbleOutcome::Score(color, points) : BubbleOutcome{};
    }
    Explode(bubble, nullptr);
    return {};
}

BubbleOutcome BombBubble::Touch(BubbleBehaviour* bubble, TeamColor color, const BubbleRoundView& round) {
    Explode(bubble, nullptr);
    SoundManagerStruct::PlaySound("SFX_Bolha_Bomb");
    if (!round.running) return {};
    if (round.online) return BubbleOutcome::Vibration();
    return BubbleOutcome::Penalty(color, color == round.local);
}

void InvertBubble::Invert() {
    std::vector<std::vector<engine::Ref<BubbleBehaviour>>> lists;
    for (auto& inv : inversions) {
        std::vector<engine::Ref<BubbleBehaviour>> list;
        for (auto* b : BubbleBehaviour::OnField(inv.bubbleToInvert.get())) list.emplace_back(b);
        lists.push_back(std::move(list));
    }
    for (size_t i = 0; i < inversions.size(); ++i) {
        if (!inversions[i].invertTarget) continue;
        for (auto& ref : lists[i])
            if (auto* b = ref.Get()) b->Initialize(inversions[i].invertTarget);
    }
}

BubbleOutcome InvertBubble::Touch(BubbleBehaviour* bubble, TeamColor, const BubbleRoundView&) {
    Invert();
    SoundManagerStruct::PlaySound(points < 2 ? "SFX_Bolha_Small" : "SFX_Bolha_Big");
    Explode(bubble, nullptr);
    return {};
}

void SpecialBubble::DoSpecialThing(TeamColor color, TeamColor localColor) {
    const TeamBubble* entry = nullptr;
    for (auto& t : teamBubble)
        if (t.color == color) {
            entry = &t;
            break;
        }
    if (!entry || !entry->bubble) return;
    bool local = localColor == color;
    std::vector<engine::Ref<BubbleBehaviour>> targets;
    for (auto* b : BubbleBehaviour::OnField(entry->bubble.get())) targets.emplace_back(b);
    for (auto& ref : targets) {
        auto* b = ref.Get();
        if (!b) continue;
        if (local) b->Touch(color);
        else b->Explode();
    }
}

BubbleOutcome SpecialBubble::Touch(BubbleBehaviour* bubble, TeamColor color, const BubbleRoundView& round) {
    Explode(bubble, nullptr);
    PlayRandomPopSound();
    if (!round.running) return {};
    if (!round.online) return BubbleOutcome::Score(color, points);
    DoSpecialThing(color, round.local);
    return {};
}

// --- Loading -----------------------------------------------------------------------------

namespace {

bool SafeName(const std::string& n) {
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
    return TeamColor::None;
}

BubbleRarity RarityFrom(const nlohmann::json& j) {
    if (j == "Unusual") return BubbleRarity::Unusual;
    if (j == "Rare") return BubbleRarity::Rare;
    return BubbleRarity::Common;
}

engine::Color ParseColor(const std::string& hex) {
    if (hex.size() != 6 || hex.find_first_not_of("0123456789abcdefABCDEF") != std::string::npos) return engine::Color::White();
    return engine::Color::FromRgb(uint32_t(std::stoul(hex, nullptr, 16)));
}

template <class V>
V Get(const nlohmann::json& j, const char* key, V fallback) {
    auto it = j.find(key);
    if (it == j.end()) return fallback;
    try {
        return it->template get<V>();
    } catch (const nlohmann::json::exception&) {
        return fallback;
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
    if (auto it = cache.find(resourcePath); it != cache.end()) return it->second;
    const std::string prefix = RESOURCE_FOLDER;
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
    const auto& j = *json;
    std::string cls = Get<std::string>(j, "class", "Bubble");
    BubblePtr kind;
    if (cls == "BombBubble") kind = std::make_shared<BombBubble>();
    else if (cls == "InvertBubble") kind = std::make_shared<InvertBubble>();
    else if (cls == "SpecialBubble") kind = std::make_shared<SpecialBubble>();
    else kind = std::make_shared<Bubble>();
    kind->name = name;
    if (auto it = j.find("scoreableTeams"); it != j.end() && it->is_array())
        for (auto& c : *it)
            if (auto t = ColorFrom(c); t != TeamColor::None) kind->scoreableTeams.push_back(t);
    kind->bubbleSprite = Get<std::string>(j, "bubbleSprite", "");
    kind->color = ParseColor(Get<std::string>(j, "color", "FFFFFF"));
    kind->icon = Get<std::string>(j, "icon", "");
    kind->particle = Get<std::string>(j, "particle", "");
    kind->_dataAsset = Get<std::string>(j, "_dataAsset", "");
    kind->popSkinName = Get<std::string>(j, "popSkinName", "default");
    kind->rarity = RarityFrom(j.value("rarity", nlohmann::json("Common")));
    kind->points = Get<int>(j, "points", 0);
    // Cached before its references load, so a reference back to this kind finds it.
    cache[resourcePath] = kind;

    if (auto* inv = dynamic_cast<InvertBubble*>(kind.get())) {
        if (auto it = j.find("inversions"); it != j.end() && it->is_array())
            for (auto& e : *it)
                inv->inversions.push_back({LoadByName(Get<std::string>(e, "bubbleToInvert", "")),
                                           LoadByName(Get<std::string>(e, "invertTarget", ""))});
    }
    if (auto* sp = dynamic_cast<SpecialBubble*>(kind.get())) {
        if (auto it = j.find("teamBubble"); it != j.end() && it->is_array())
            for (auto& e : *it)
                sp->teamBubble.push_back({ColorFrom(e.value("color", nlohmann::json())), LoadByName(Get<std::string>(e, "bubble", ""))});
    }
    return kind;
}
