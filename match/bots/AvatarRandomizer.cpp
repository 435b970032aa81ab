/*
 * Draws random bot equipment from the catalog cache and stores it through BotControllerBase. Start
 * launches a coroutine that redraws at a fixed interval, and the avatar-loaded event stops it. In
 * an offline match that event also names the bot and shows it with the equipment last stored. Draw
 * and DrawBotAvatar give a single draw without the coroutine.
 */
#include "match/bots/AvatarRandomizer.h"

#include "backend/GameController.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "match/events/BusHandlers.h"
#include "match/services/MatchServices.h"

namespace {
// The list must not be empty. The result refers into that list, so callers passing a temporary
// must copy the string within the same statement, as Draw does by assigning it to a field.
const std::string& Pick(const std::vector<std::string>& from) {
    return from[size_t(engine::Random::Range(0, int(from.size())))];
}
}  // namespace

void AvatarRandomizer::OnEnable() { SubscribeBus(this, &AvatarRandomizer::OnPlayerAvatarLoaded); }
void AvatarRandomizer::OnDisable() { UnsubscribeBus(this, &AvatarRandomizer::OnPlayerAvatarLoaded); }
void AvatarRandomizer::Start() {
    // The catalog controller's cache unless the scene gave another.
    if (!catalog) catalog = Norv::Backend::GameController::Instance();
    // The catalog has to be chosen before this, because the coroutine reads it. The handle is kept
    // so the event handler can stop the drawing.
    c_randomizer = StartCoroutine(Randomize());
}

std::vector<std::string> AvatarRandomizer::Candidates(const std::shared_ptr<ICatalogCache>& catalog, StoreTypes type,
                                                      const std::string& fallback, bool quiet) {
    std::vector<std::string> ids;
    if (catalog) ids = catalog->CachedItemIds(type);
    // A null catalog and an empty category end up here alike. The fallback guarantees at least one
    // id, which Pick relies on.
    if (ids.empty()) {
        if (!quiet)
            engine::Log::Warning("[Bot] no cached catalog items of category " + std::to_string(int(type)) + "; using the default item");
        ids.push_back(fallback);
    }
    return ids;
}

PlayerAvatar AvatarRandomizer::Draw(const std::shared_ptr<ICatalogCache>& catalog, bool quiet) {
    static const std::vector<std::string> genders = {"0", "1"};
    PlayerAvatar a;
    // Silhouette carries the gender, "0" or "1", and does not come from the catalog.
    a.silhouette = Pick(genders);
    a.hair = Pick(Candidates(catalog, StoreTypes::Hairs, PlayerAvatar::DEFAULT_HAIR, quiet));
    a.necklace = Pick(Candidates(catalog, StoreTypes::Necklaces, PlayerAvatar::DEFAULT_NECKLACE, quiet));
    a.hat = Pick(Candidates(catalog, StoreTypes::Hats, PlayerAvatar::DEFAULT_HAT, quiet));
    a.glasses = Pick(Candidates(catalog, StoreTypes::Glasses, PlayerAvatar::DEFAULT_GLASSES, quiet));
    a.skinColor = Pick(Candidates(catalog, StoreTypes::Skin, PlayerAvatar::DEFAULT_SKIN_COLOR, quiet));
    a.shirt = Pick(Candidates(catalog, StoreTypes::Shirts, PlayerAvatar::DEFAULT_SHIRT, quiet));
    return a;
}

void AvatarRandomizer::DrawBotAvatar() { BotControllerBase::SetAvatarEquips(Draw(Norv::Backend::GameController::Instance(), true)); }

engine::Routine AvatarRandomizer::Randomize() {
    // Names what is missing from the cache once.
    for (auto [type, fallback] : {std::pair{StoreTypes::Hairs, PlayerAvatar::DEFAULT_HAIR}, {StoreTypes::Necklaces, PlayerAvatar::DEFAULT_NECKLACE},
                                  {StoreTypes::Hats, PlayerAvatar::DEFAULT_HAT}, {StoreTypes::Glasses, PlayerAvatar::DEFAULT_GLASSES},
                                  {StoreTypes::Skin, PlayerAvatar::DEFAULT_SKIN_COLOR}, {StoreTypes::Shirts, PlayerAvatar::DEFAULT_SHIRT}})
        (void)Candidates(catalog, type, fallback, false);
    for (;;) {
        // Draws before waiting, so the bot has equipment from the first pass. It is quiet because
        // the pass above has already warned; otherwise each empty category would log about five
        // times a second.
        BotControllerBase::SetAvatarEquips(Draw(catalog, true));
        co_await engine::WaitForSeconds(RANDOMIZER_TIMER);
    }
}

void AvatarRandomizer::OnPlayerAvatarLoaded(const MatchMakingEvents::PlayerAvatarLoaded& e) {
    // Stops first, for online matches too, so no later draw replaces the equipment that is about
    // to be shown.
    if (c_randomizer.IsRunning()) StopCoroutine(c_randomizer);
    if (e.IsOnline) return;
    const std::string name = BotControllerBase::GetRandomAvatarName();
    MatchServices::Current().ShowSecondaryAvatar(name, BotControllerBase::GetAvatarEquips());
}
