#pragma once
#include <memory>
#include <string>
#include <vector>

#include "backend/ICatalogCache.h"
#include "match/events/MatchMakingEvents.h"
#include "match/bots/BotControllerBase.h"

// On the matchmaking screen: draws a random bot avatar from the cached catalog every 0.2 s
// until both avatars are known; for an offline match the bot then gets a random name and the
// screen shows the bot with the last drawn equipment.
class AvatarRandomizer : public engine::Component {
public:
    static constexpr float RANDOMIZER_TIMER = 0.2f;

    // Set by the scene, else the catalog controller's; an uncached category keeps its default item.
    std::shared_ptr<ICatalogCache> catalog;

    void OnPlayerAvatarLoaded(const MatchMakingEvents::PlayerAvatarLoaded& e);
    // One draw by the same rule (gender and each category from the cached catalog).
    static PlayerAvatar Draw(const std::shared_ptr<ICatalogCache>& catalog, bool quiet = false);
    // One draw from the catalog controller's cache, given to the bot.
    static void DrawBotAvatar();
    bool IsRandomizing() const { return c_randomizer.IsRunning(); }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;

private:
    engine::Routine Randomize();
    // The category's cached ids; a missing or empty category falls back to the default item.
    static std::vector<std::string> Candidates(const std::shared_ptr<ICatalogCache>& catalog, StoreTypes type,
                                               const std::string& fallback, bool quiet);

    engine::Coroutine c_randomizer;
};
