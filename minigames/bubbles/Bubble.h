#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Math.h"
#include "match/state/TeamColor.h"

class BubbleBehaviour;

enum class BubbleRarity : int { Common = 0, Unusual = 1, Rare = 2 };

// What the round is to a touch: whether one runs, online or not, and the local side.
struct BubbleRoundView {
    bool running = false;
    bool online = false;
    TeamColor local = TeamColor::None;
};

// What a touch did, for the round to apply: points for a side, the bomb's penalty, a
// vibration. The kind itself only pops bubbles and plays its sounds.
struct BubbleOutcome {
    enum class Effect { None, Score, Penalty };
    Effect effect = Effect::None;
    TeamColor team = TeamColor::None;
    int points = 0;
    bool vibrate = false;

    static BubbleOutcome Score(TeamColor team, int points) { return {Effect::Score, team, points, false}; }
    static BubbleOutcome Penalty(TeamColor team, bool vibrate) { return {Effect::Penalty, team, 0, vibrate}; }
    static BubbleOutcome Vibration() { return {Effect::None, TeamColor::None, 0, true}; }
    bool operator==(const BubbleOutcome&) const = default;
};

// One bubble kind: authored data plus what a touch does. Kinds are loaded once per path by
// BubbleLibrary and shared, so the same kind is the same object everywhere; SameKind also
// matches by asset name in case a kind was built by hand.
class Bubble {
public:
    virtual ~Bubble() = default;

    std::string name;  // asset name under "Bubbles/"
    std::vector<TeamColor> scoreableTeams;
    std::string bubbleSprite;  // image asset; empty draws a plain circle in `color`
    engine::Color color = engine::Color::White();
    std::string icon;      // short mark drawn on the bubble (bomb, invert, star)
    std::string particle;  // material name of the burst particles
    std::string _dataAsset;  // pop animation skeleton
    std::string popSkinName = "default";
    BubbleRarity rarity = BubbleRarity::Common;
    int points = 0;
    // Points a kind may give or take in one touch.
    static constexpr int MAX_POINTS = 1000;

    virtual void Explode(BubbleBehaviour* bubble, const std::function<void()>& onBubbleExplode);
    virtual BubbleOutcome Touch(BubbleBehaviour* bubble, TeamColor color, const BubbleRoundView& round);

    bool IsScoreableTeam(TeamColor color) const;
    int GetPoints() const { return points; }
    int GetPointBySize(float /*size*/) const { return points; }
    int GetScore(const BubbleBehaviour* /*bubble*/) const { return points; }
    const std::string& GetSprite() const { return bubbleSprite; }
    const std::string& GetParticle() const { return particle; }
    const std::string& GetPopSkinName() const { return popSkinName; }
    const std::string& GetSkeleton() const { return _dataAsset; }
    BubbleRarity GetSpawnRate() const { return rarity; }

    static bool SameKind(const Bubble* a, const Bubble* b);

protected:
    // "SFX_Bolha_Big" or "SFX_Bolha_Small", 50/50.
    static void PlayRandomPopSound();
};

using BubblePtr = std::shared_ptr<Bubble>;

class BombBubble : public Bubble {
public:
    BubbleOutcome Touch(BubbleBehaviour* bubble, TeamColor color, const BubbleRoundView& round) override;
};

struct Inversion {
    BubblePtr bubbleToInvert;
    BubblePtr invertTarget;
};

class InvertBubble : public Bubble {
public:
    std::vector<Inversion> inversions;
    BubbleOutcome Touch(BubbleBehaviour* bubble, TeamColor color, const BubbleRoundView& round) override;
    // Every listed kind on the field becomes its target. All lists are taken first, so a
    // table that swaps two kinds swaps them instead of turning both into one.
    void Invert();
};

struct TeamBubble {
    TeamColor color = TeamColor::None;
    BubblePtr bubble;
};

class SpecialBubble : public Bubble {
public:
    std::vector<TeamBubble> teamBubble;
    BubbleOutcome Touch(BubbleBehaviour* bubble, TeamColor color, const BubbleRoundView& round) override;
    // Online: touches every bubble of the toucher's team kind at once.
    void DoSpecialThing(TeamColor color, TeamColor local);
};

// Loads kinds from assets/minigames/bubbles/<name>.json by their resource path "Bubbles/<name>".
// One instance per path for the run: loading a path again gives the very same kind.
class BubbleLibrary {
public:
    static constexpr const char* RESOURCE_FOLDER = "Bubbles/";
    static constexpr const char* ASSET_FOLDER = "minigames/bubbles/";

    // Null (with an error line) for a missing or malformed asset or an unsafe name.
    static BubblePtr Load(const std::string& resourcePath);
    static BubblePtr LoadByName(const std::string& name) { return Load(RESOURCE_FOLDER + name); }
    // A kind named `name` from its parsed asset, not cached (its references load as usual).
    // Mistyped members take their defaults with a log line; null when `j` is not an object.
    static BubblePtr FromJson(const std::string& name, const nlohmann::json& j);
    static void Clear();

private:
    static BubblePtr Build(const std::string& name, const nlohmann::json& j, const std::string& cacheKey);
    static std::map<std::string, BubblePtr>& Cache();
};
