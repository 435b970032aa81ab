/*
 * Runs the offline round from tutorial to result. Start sets up the bot, names and hostess, then
 * loads the tutorial scene on top and waits for its unload, which calls StartMinigame. That raises
 * MinigameStart and begins the one-second timer loop, whose end calls MinigameEnded. EndMinigame
 * then reports the winner to OnWinner, which stores the next turn and opens the result transition.
 * The started and ended flags let each phase run only once.
 */
#include "minigames/bubbles/SingleplayerBubbleManager.h"

#include <cmath>
#include <cstdio>

#include "backend/avatar/AvatarManager.h"
#include "engine/core/Log.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "foundation/sound/SoundManagerStruct.h"
#include "match/bots/BotBehaviour.h"
#include "match/state/SinglePlayerManager.h"
#include "match/transitions/TransitionManager.h"
#include "minigames/bubbles/BubblesBotController.h"
#include "minigames/bubbles/BubblesHeaderUI.h"
#include "minigames/bubbles/HostessFigure.h"

using Keldrun::SoundManagerStruct;

void SingleplayerBubbleManager::Awake() {
    BubbleManager::Awake();
    if (auto* avatars = AvatarManager::Instance()) avatars->UpdatePrimaryAvatar();
    SinglePlayerManager::Initialize();
}

TeamColor SingleplayerBubbleManager::LocalColor() const {
    return SinglePlayerManager::Info ? SinglePlayerManager::Info->localPlayerColor : TeamColor::Azul;
}

void SingleplayerBubbleManager::Start() {
    BubbleManager::Start();
    if (auto* bot = Bot.Get())
        bot->InitializeBot(std::make_shared<BubbleBotBehaviour>(), TeamColor::Amarelo, BotControllerBase::GetBotName(),
                           BotControllerBase::GetAvatarEquips());
    if (auto* avatars = AvatarManager::Instance()) avatars->HideNames();
    if (auto* h = headerGameplay.Get()) h->SetNames("Você", BotControllerBase::GetBotName());
    if (auto* g = girlRenderer.Get()) g->SetSkin(ToString(LocalColor()));

    if (!engine::SceneManager::IsRegistered(TUTORIAL_SCENE)) {
        engine::Log::Warning("[Bubbles] no tutorial scene; the round starts at once");
        StartMinigame();
        return;
    }
    // Subscribes before loading, so the unload cannot be missed. The listening flag tells
    // OnDestroy whether there is a handler to remove.
    engine::SceneManager::SceneUnloaded().Add(
        engine::Delegate<void(const std::string&)>::Bind(this, &SingleplayerBubbleManager::OnSceneUnloaded));
    listening = true;
    engine::SceneManager::LoadSceneAsync(TUTORIAL_SCENE, engine::LoadSceneMode::Additive);
}

void SingleplayerBubbleManager::OnDestroy() {
    if (listening)
        engine::SceneManager::SceneUnloaded().Remove(
            engine::Delegate<void(const std::string&)>::Bind(this, &SingleplayerBubbleManager::OnSceneUnloaded));
    BubbleManager::OnDestroy();
}

void SingleplayerBubbleManager::OnSceneUnloaded(const std::string& name) {
    // The event covers other scenes too, so the name is checked.
    if (name == TUTORIAL_SCENE && IsAlive()) StartMinigame();
}

void SingleplayerBubbleManager::StartMinigame() {
    if (started) return;
    started = true;
    MinigameStart.Invoke();
    SoundManagerStruct::PlayVoice("Bruvo_Inicio_Minigame");
    c_timer = StartCoroutine(StartTimer([this] {
        // Set first, because MinigameEnded is called here from inside the c_timer coroutine and
        // must not stop it.
        timerFinishing = true;
        MinigameEnded();
    }));
    if (auto* g = girl.Get()) g->SetActive(false);
}

std::string SingleplayerBubbleManager::FormatTimer(float seconds) {
    // Written as a negated test so that NaN gives "00" as well as negative values. Otherwise
    // seconds are rounded: 4.6 gives "05".
    if (!(seconds >= 0)) return "00";
    char buf[16];
    std::snprintf(buf, sizeof buf, "%02d", int(std::lround(seconds)));
    return buf;
}

void SingleplayerBubbleManager::ShowTimer() {
    if (auto* t = timerText.Get()) t->SetPlainText(FormatTimer(_timer));
    if (auto* f = timerFill.Get()) {
        f->fillAmount = std::max(0.f, _timer) / ROUND_SECONDS;
        // At exactly 10 the colour is unchanged; once set, it is not reset here.
        if (_timer < 10) f->color = LOW_TIME_COLOR;
    }
}

engine::Routine SingleplayerBubbleManager::StartTimer(std::function<void()> timerEnded) {
    if (auto* t = timerText.Get()) t->SetPlainText(FormatTimer(_timer));
    if (auto* f = timerFill.Get()) f->fillAmount = 1;
    while (_timer > 0) {
        co_await engine::WaitForSeconds(1);
        SetTimer(_timer - 1);
        ShowTimer();
    }
    if (timerEnded) timerEnded();
}

void SingleplayerBubbleManager::MinigameEnded() {
    if (ended) return;
    ended = true;
    StartCoroutine(EndMinigame([this](TeamColor winner) { OnWinner(winner); }));
    // From the timer's own last step the routine ends by itself; a direct call stops it.
    if (!timerFinishing && c_timer.IsRunning()) StopCoroutine(c_timer);
    c_timer = engine::Coroutine();
}

void SingleplayerBubbleManager::OnWinner(TeamColor winner) {
    // The winner's turn is stored before the transition to the next scene is requested.
    if (SinglePlayerManager::Info) SinglePlayerManager::Info->CurrentTurn = GameTurn::Make(winner, GameState::Vorna);
    bool won = winner == LocalColor();
    engine::Log::Info(std::string("[Bubbles] ") + ToString(winner) + " wins the bubbles round " + std::to_string(_pointsblue) +
                      " x " + std::to_string(_pointsYellow));
    TransitionManager::ResultTransition(won ? TITLE_WIN : TITLE_LOSE, won ? DESCRIPTION_WIN : DESCRIPTION_LOSE, NEXT_SCENE,
                                        winner);
}
