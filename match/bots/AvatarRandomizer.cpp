#include "match/bots/AvatarRandomizer.h"

#include "backend/GameController.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "match/events/BusHandlers.h"
#include "match/services/MatchServices.h"

namespace {
const std::string& Pick(const std::vector<std::string>& from) {
    return from[size_t(engine::Random::Range(0, int(from.size())))];
}
}  // namespace

void AvatarRandomizer::OnEnable() { SubscribeBus(this, &AvatarRandomizer::OnPlayerAvatarLoaded); }
void AvatarRandomizer::OnDisable() { UnsubscribeBus(this, &AvatarRandomizer::OnPlayerAvatarLoaded); }
void AvatarRandomizer::Start() {
    // The catalog controller's cache unless the scene gave another.
    if (!catalog) catalog = Norv::Backend::GameController::Instance();
    c_randomizer = StartCoroutine(Randomize());
}

std::vector<std::string> AvatarRandomizer::Candidates(StoreTypes type, const std::string& fallback) const {
    std::vector<std::string> ids;
    if (catalog) ids = catalog->CachedItemIds(type);
    if (ids.empty()) {
        engine::Log::Warning("[Bot] no cached catalog items of category " + std::to_string(int(type)) + "; using the default item");
        ids.push_back(fallback);
    }
    return ids;
}

engine::Routine AvatarRandomizer::Randomize() {
    const std::vector<std::string> genders = {"0", "1"};
    const auto hairs = Candidates(StoreTypes::Hairs, PlayerAvatar::DEFAULT_HAIR);
    const auto necklaces = Candidates(StoreTypes::Necklaces, PlayerAvatar::DEFAULT_NECKLACE);
    const auto hats = Candidates(StoreTypes::Hats, PlayerAvatar::DEFAULT_HAT);
    const auto glasses = Candidates(StoreTypes::Glasses, PlayerAvatar::DEFAULT_GLASSES);
    const auto skins = Candidates(StoreTypes::Skin, PlayerAvatar::DEFAULT_SKIN_COLOR);
    const auto shirts = Candidates(StoreTypes::Shirts, PlayerAvatar::DEFAULT_SHIRT);
    for (;;) {
        PlayerAvatar a;
        a.silhouette = Pick(genders);
        a.hair = Pick(hairs);
        a.necklace = Pick(necklaces);
        a.hat = Pick(hats);
        a.glasses = Pick(glasses);
        a.skinColor = Pick(skins);
        a.shirt = Pick(shirts);
        BotControllerBase::SetAvatarEquips(a);
        co_await engine::WaitForSeconds(RANDOMIZER_TIMER);
    }
}

void AvatarRandomizer::OnPlayerAvatarLoaded(const MatchMakingEvents::PlayerAvatarLoaded& e) {
    if (c_randomizer.IsRunning()) StopCoroutine(c_randomizer);
    if (e.IsOnline) return;
    const std::string name = BotControllerBase::GetRandomAvatarName();
    MatchServices::Current().ShowSecondaryAvatar(name, BotControllerBase::GetAvatarEquips());
}
