/*
 * Runs the round as a loop of turn events. ToggleTeam publishes a turn; ChangeTeam answers it by
 * restarting the countdown and offering the tiles next to the side's current one. A choice enters
 * through SelectTile, which stops the clock and sends the foot off; SetTile then records where the
 * side stands and either ends the game or passes the turn. A time-out and a return to the start
 * also finish through SetTile. CurrentColor comes from SinglePlayerManager, so per-side work must
 * be done before the next turn is published.
 */
#include "minigames/fakefloor/SingleFakeFloorManager.h"

#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "foundation/scenes/SceneNames.h"
#include "foundation/sound/SoundManagerStruct.h"
#include "match/events/BusHandlers.h"
#include "match/quiz/IGameplayHeader.h"
#include "match/services/MatchServices.h"
#include "match/state/MatchContext.h"
#include "match/state/SinglePlayerManager.h"
#include "match/transitions/TransitionManager.h"
#include "minigames/fakefloor/FakeFloorBotController.h"
#include "minigames/fakefloor/FakeFloorHeader.h"

using Keldrun::SoundManagerStruct;

void SingleFakeFloorManager::Awake() {
    instance = engine::Ref<SingleFakeFloorManager>(this);
    // The header shows both sides' match totals from the start.
    if (auto* h = dynamic_cast<FakeFloorHeader*>(header.Get())) {
        auto blue = SinglePlayerManager::GetPlayerInfo(TeamColor::Azul);
        auto yellow = SinglePlayerManager::GetPlayerInfo(TeamColor::Amarelo);
        h->UpdateScore(blue ? blue->GetTotalPoints() : 0, yellow ? yellow->GetTotalPoints() : 0);
    }
}

void SingleFakeFloorManager::OnEnable() {
    SubscribeBus(this, &SingleFakeFloorManager::ChangeTeam);
    PlayerMisses->Add(engine::Event<>::Handler::Bind(this, &SingleFakeFloorManager::PlayAvatarWrongAnimation));
}

void SingleFakeFloorManager::OnDisable() {
    UnsubscribeBus(this, &SingleFakeFloorManager::ChangeTeam);
    PlayerMisses->Remove(engine::Event<>::Handler::Bind(this, &SingleFakeFloorManager::PlayAvatarWrongAnimation));
}

void SingleFakeFloorManager::OnDestroy() {
    // Cleared only if it still points here, so a newer manager that has already registered itself
    // is not wiped out.
    if (instance.Get() == this) instance = {};
}

// The order matters: the start tiles are recorded before Reset looks one up, and the bot gets its
// side before the first turn is published. Blue opens.
void SingleFakeFloorManager::Start() {
    SoundManagerStruct::PlayMusic("Music_Pisos");
    InitializeTiles();
    Reset();
    ResetTiles();
    if (auto* bot = Bot.Get()) bot->InitializeBot(std::make_shared<FakeFloorBotBehaviour>(), TeamColor::Amarelo,
                                                  BotControllerBase::GetBotName(), BotControllerBase::GetAvatarEquips());
    ToggleTeam(TeamColor::Azul);
}

void SingleFakeFloorManager::Update() {
    if (!engine::Input::BackKeyDown()) return;
    constexpr const char* PAUSE = Keldrun::SceneNames::Of(Keldrun::SceneName::PopUp_Pause);
    auto& services = MatchContext::Current().Services();
    // The same key opens the pause window and closes it again.
    if (services.IsSceneLoaded(PAUSE)) services.CloseModal(PAUSE);
    else services.OpenModal(PAUSE);
}

TeamColor SingleFakeFloorManager::CurrentColor() { return SinglePlayerManager::GetCurrentTeam(); }

Tile* SingleFakeFloorManager::CurrentTile(TeamColor team) const {
    // Uses find, since operator[] would insert an empty entry and is not available in a const
    // method.
    auto it = CurrentTiles.find(team);
    return it == CurrentTiles.end() ? nullptr : it->second.Get();
}

Foot* SingleFakeFloorManager::FootOf(TeamColor team) const {
    return team == TeamColor::Amarelo ? yellowFoot.Get() : team == TeamColor::Azul ? blueFoot.Get() : nullptr;
}

void SingleFakeFloorManager::InitializeTiles() {
    CurrentTiles[TeamColor::Azul] = blueTeamInitial;
    CurrentTiles[TeamColor::Amarelo] = yellowTeamInitial;
}

void SingleFakeFloorManager::Reset() {
    // Frees the tile the side is leaving. CurrentTiles still holds that tile until SetTile
    // replaces it.
    if (auto* t = CurrentTile(CurrentColor())) t->isOccupied = false;
}

void SingleFakeFloorManager::ResetTiles() { HideTiles->Invoke(); }

void SingleFakeFloorManager::ToggleTeam(TeamColor team) {
    if (ended) return;
    PublishBus(QuestionEvents::SingleChangeTurn(GameTurn::Make(team, GameState::Minigame)));
}

void SingleFakeFloorManager::ToggleTeam() { ToggleTeam(SinglePlayerManager::GetNextTeam()); }

void SingleFakeFloorManager::ChangeTeam(const QuestionEvents::SingleChangeTurn&) {
    if (ended) return;
    // The previous countdown is stopped first; two running at once would end the new turn early.
    StopCoroutine(timer);
    timer = StartCoroutine(Countdown());
    ShowSelectableTiles();
}

void SingleFakeFloorManager::ShowSelectableTiles() {
    // The count is zeroed before the neighbours are shown, so it does not carry over from the last
    // turn.
    ResetAvailableTilesAmount();
    Tile* current = CurrentTile(CurrentColor());
    currentSelectableTiles = current ? current->ShowAdjacentTiles() : std::vector<engine::Ref<Tile>>{};
}

engine::Routine SingleFakeFloorManager::Countdown() {
    auto show = [this](int s) {
        if (auto* h = dynamic_cast<IGameplayHeader*>(header.Get())) h->UpdateTimer(float(s), GAUGE_MAX);
    };
    // Counts 10 down to 0 in eleven waits of one second; the extra wait on 0 below brings a full
    // turn to 12 s.
    for (int s = TURN_SECONDS; s >= 0; --s) {
        show(s);
        co_await engine::WaitForSeconds(1);
    }
    show(0);
    co_await engine::WaitForSeconds(1);
    OnTimerEnded();
}

void SingleFakeFloorManager::OnTimerEnded() {
    if (ended) return;
    // Copied now and captured by value, so the callback reports the side that ran out of time even
    // if it runs in a later turn.
    const TeamColor side = CurrentColor();
    SinglePlayerManager::SetInativity(side, true, [side] { PublishBus(ConnectionEvents::SingleInativity(side)); });
    ResetTiles();
    // The side stays where it stands; its tile stays occupied.
    SetTile(CurrentTile(side));
}

// Takes the move of the side whose turn it is. The clock stops before the hop, so the turn cannot
// time out while the foot is in the air, and the offer is emptied so that no further tile counts
// as offered.
void SingleFakeFloorManager::SelectTile(Tile* tile) {
    if (ended || !tile) return;
    StopCoroutine(timer);
    SinglePlayerManager::SetInativity(CurrentColor(), false, nullptr);
    Reset();
    ResetTiles();
    currentSelectableTiles.clear();
    if (auto* foot = FootOf(CurrentColor())) foot->OnWorldTileSelected(tile);
}

// Records the tile first, because CheckVictory reads it back from CurrentTiles, and only then
// moves on.
void SingleFakeFloorManager::SetTile(Tile* tile) {
    if (ended) return;
    CurrentTiles[CurrentColor()] = engine::Ref<Tile>(tile);
    if (CheckVictory()) EndGame(CurrentColor());
    else ToggleTeam();
}

bool SingleFakeFloorManager::CheckVictory() const {
    Tile* t = CurrentTile(CurrentColor());
    return t && t->FinishTile();
}

// Puts the side back on its start tile in the records; through SetTile this also passes the turn.
// Foot::Return moves the foot itself.
void SingleFakeFloorManager::ResetID() {
    if (ended) return;
    Tile* start = CurrentColor() == TeamColor::Amarelo ? yellowTeamInitial.Get() : blueTeamInitial.Get();
    SetTile(start);
}

void SingleFakeFloorManager::ResetFoot() {
    if (auto* foot = FootOf(CurrentColor())) foot->ResetFoot();
}

void SingleFakeFloorManager::EndGame(TeamColor team) {
    if (ended) return;
    // Set before anything else, so calls made from here on find the round closed and the points
    // are granted once.
    ended = true;
    StopCoroutine(timer);
    ResetTiles();
    Victory* panel = team == TeamColor::Amarelo ? victoryPanelYellow.Get() : victoryPanelBlue.Get();
    auto player = SinglePlayerManager::GetPlayerInfo(team);
    // Without player data the side's own name is shown.
    const std::string name = player ? player->PlayerName : std::string(ToString(team));
    if (panel) panel->Initialize(name + " venceu!", team);
    // SetTile passes CurrentColor as team, and no turn is published after ended is set, so the
    // points go to the side on the panel.
    SinglePlayerManager::GrantPlayerPoints(CurrentColor(), GameMode::Pisos, WIN_POINTS);
    engine::Log::Info("[FakeFloor] " + name + " wins " + std::to_string(WIN_POINTS));
    StartCoroutine(LoadNextLevel());
}

// Leaves the winner panel up for 3 s before moving to the next round's scene.
engine::Routine SingleFakeFloorManager::LoadNextLevel() {
    co_await engine::WaitForSeconds(NEXT_LEVEL_DELAY);
    TransitionManager::RoundTransition("Rodada 4/4", "Torta na cara!", Keldrun::SceneNames::Of(Keldrun::SceneName::SingleTorta), true);
}
