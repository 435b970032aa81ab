#pragma once
#include <array>
#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "foundation/modal/ModalStruct.h"
#include "match/endgame/EndGameUI.h"
#include "match/state/MatchContext.h"
#include "online/lobby/MatchMakingAvatar.h"

// The scene controller of "End Game": works out the winner, both totals and the coins (120 to
// the winner, 40 to the loser), grants the local player's coins and uploads the statistics
// through the backend, offers the rewarded bonus and goes back to the main menu.
class EndGameController : public engine::Component {
public:
    static constexpr const char* SCENE_NAME = "End Game";
    static constexpr const char* AD_PLACEMENT = "End Game";
    static constexpr int WINNER_COINS = 120;
    static constexpr int LOSER_COINS = 40;
    static constexpr const char* ALREADY_TAKEN_TEXT = "Parece que você já resgatou essa recompensa! :/";
    static constexpr const char* ALREADY_TAKEN_BUTTON = "Entendi!";

    int totalScoreToGrant = 0;
    engine::Ref<engine::Text> txtScoreToGrant;
    engine::Ref<engine::Button> btnDoublePrize, btnMainMenu;
    engine::Ref<EndGameUI> endGameUI;
    std::array<engine::Ref<MatchMakingAvatar>, 2> avatars;

    void OnClickDoublePrize();
    void OnClickMainMenu();

    // What the screen worked out, for tools and tests.
    int BonusPrize() const { return _bonusPrize; }
    int ContDoublePrize() const { return _contDoublePrize; }
    bool AlreadySeeAd() const { return alreadySeeAd; }
    int LocalCoins() const { return localCoins; }
    TeamColor Winner() const { return winner; }

    // The dialog of a second bonus press: "Entendi!" runs `onContinue`.
    static Keldrun::ModalStruct AlreadyTakenDialog(Keldrun::Action onContinue);

protected:
    void Start() override;

private:
    void GrantCoins(bool won);
    void UploadStatistics();
    void BackToMenu();

    int _bonusPrize = 0;
    int _contDoublePrize = 0;
    bool alreadySeeAd = false;
    bool adPending = false;
    bool leaving = false;
    int localCoins = 0;
    TeamColor winner = TeamColor::None;
    MatchContext::Kind kind = MatchContext::Kind::None;
    std::string matchId;
};
