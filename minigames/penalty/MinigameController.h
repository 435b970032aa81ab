#pragma once
#include <any>
#include <array>
#include <cstdint>

#include "engine/core/Engine.h"
#include "foundation/scenes/SceneName.h"
#include "foundation/sound/SoundManagerStruct.h"
#include "match/events/BusHandlers.h"
#include "match/events/ConnectionEvents.h"
#include "match/quiz/IGameplayHeader.h"
#include "match/state/MultiplayerManager.h"
#include "match/state/SinglePlayerManager.h"
#include "minigames/penalty/BaseShooter.h"
#include "minigames/penalty/PenaltyResult.h"

// The single-player throw games' shared controller, generic over the concrete game
// (`class MacaController : public MinigameController<MacaController>`): a 30 s countdown,
// the score against `maxScore`, the outcome, the result card and the hand-back to the quiz.
template <class T>
class MinigameController : public engine::Component {
public:
    static constexpr float GAME_TIME = 30;
    static constexpr float COUNT_SOUND_AT = 6.5f;
    // Timer, score, blue points, yellow points (three ints per mode each), current side.
    using RecoverableInfo = std::array<std::any, 5>;

    static T* Instance() { return instance.Get(); }

    int maxScore = 3;
    int score = 0;
    bool gameIsOver = false;
    float timer = GAME_TIME;
    bool startedCount = false;
    // A component implementing IGameplayHeader; optional.
    engine::Ref<engine::Component> header;
    engine::Ref<BaseShooter> shooter;
    Keldrun::SceneName sceneName = Keldrun::SceneName::None;
    engine::Coroutine c_timer;

    float Timer() const { return timer; }
    // Both tests look at the value stored before the write.
    void SetTimer(float value) {
        if (timer <= COUNT_SOUND_AT && !startedCount) {
            Keldrun::SoundManagerStruct::PlaySound("Contagem");
            startedCount = true;
        }
        if (timer <= 0) gameIsOver = true;
        else timer = value;
    }

    engine::Routine S_StarTimer() {
        SetTimer(GAME_TIME);
        ShowTimer(GAME_TIME);
        co_await engine::WaitForSeconds(1);
        // Once at 0 the write no longer changes it: 0 keeps showing until the routine stops.
        while (timer >= 0) {
            SetTimer(timer - 1);
            ShowTimer(timer > 0 ? timer : 0);
            co_await engine::WaitForSeconds(1);
        }
    }

    // Reaching the score wins while time is left; once the time is up every other case loses,
    // including a last hit that landed in the same step as the final second.
    void WinOrLostCondition() {
        if (score >= maxScore && timer > 0) {
            gameIsOver = true;
            StopCoroutine(c_timer);
            EndGame(true);
        } else if (timer <= 0) {
            gameIsOver = true;
            EndGame(false);
        }
    }

    void EndGame(bool victory) {
        gameIsOver = true;
        if (auto* s = shooter.Get()) s->SetEnabled(false);
        StartResult(victory);
    }

    // The outcome is decided once: later calls (a time-out after a win, a disconnect verdict)
    // are ignored.
    void GetVictory(const ConnectionEvents::TimeOutDisconnect& e) { StartResult(e.Value); }
    bool OutcomeDecided() const { return resultStarted; }

    RecoverableInfo BuildRecoverableInfo() const {
        RecoverableInfo info;
        info[0] = timer;
        info[1] = score;
        int slot = 2;
        for (TeamColor side : {TeamColor::Azul, TeamColor::Amarelo}) {
            std::array<int, 3> points{};
            if (auto p = MultiplayerManager::FindPlayer(side))
                for (int m = 0; m < 3; ++m) points[size_t(m)] = p->PointsOf(GameMode(m));
            info[size_t(slot++)] = points;
        }
        info[4] = uint8_t(MultiplayerManager::Info ? MultiplayerManager::GetCurrentTeam() : TeamColor::None);
        return info;
    }
    // Kept for a reconnecting peer; nothing asks for it yet.
    void GetRecoverableInfo(const ConnectionEvents::RecoverGameInfoRequest&) { lastRecoverableInfo = BuildRecoverableInfo(); }
    const RecoverableInfo& LastRecoverableInfo() const { return lastRecoverableInfo; }
    // Entries of the wrong type, and players beyond the two point slots, are left alone.
    void RecoverGameState(const RecoverableInfo& snapshot) {
        if (auto* t = std::any_cast<float>(&snapshot[0])) SetTimer(*t);
        if (auto* s = std::any_cast<int>(&snapshot[1])) score = *s;
        if (!MultiplayerManager::Info) return;
        auto& players = MultiplayerManager::Info->Players;
        for (size_t i = 0; i < players.size() && 2 + i < 4; ++i) {
            auto* points = std::any_cast<std::array<int, 3>>(&snapshot[2 + i]);
            if (!points || !players[i]) continue;
            for (int m = 0; m < 3; ++m) players[i]->SetPoints(GameMode(m), (*points)[size_t(m)]);
        }
    }

protected:
    MinigameController() = default;

    // A throw game is played in the turn state Minigame.
    void Awake() override {
        if (!PenaltyResult::IsOnline() && SinglePlayerManager::Info && SinglePlayerManager::Info->CurrentTurn)
            SinglePlayerManager::Info->CurrentTurn->currentState = GameState::Minigame;
    }
    void OnEnable() override {
        Keldrun::SoundManagerStruct::PlayMusic("Music_Prova");
        SetTimer(GAME_TIME);
        SubscribeBus(this, &MinigameController::GetVictory);
        SubscribeBus(this, &MinigameController::GetRecoverableInfo);
    }
    void OnDisable() override {
        Keldrun::SoundManagerStruct::PlayMusic("Music_VornaOuQuelta");
        UnsubscribeBus(this, &MinigameController::GetVictory);
        UnsubscribeBus(this, &MinigameController::GetRecoverableInfo);
    }
    void Start() override {
        // The handle outlives the scene, so a later game of the same kind finds the old one gone.
        if (!instance) instance = engine::Ref<T>(engine::FindObjectOfType<T>());
        if (instance.Get() != static_cast<T*>(this)) {
            engine::Destroy(gameObject());
            return;
        }
        c_timer = StartCoroutine(S_StarTimer());
    }
    void Update() override {
        if (!gameIsOver) WinOrLostCondition();
    }

private:
    void ShowTimer(float seconds) {
        if (auto* h = dynamic_cast<IGameplayHeader*>(header.Get())) h->UpdateTimer(seconds, GAME_TIME);
    }
    void StartResult(bool victory) {
        if (resultStarted) return;
        resultStarted = true;
        gameIsOver = true;
        StartCoroutine(victory ? Victory() : Defeat());
    }
    engine::Routine Victory() {
        Keldrun::SoundManagerStruct::PlaySound("Won_Maze");
        co_await engine::WaitForSeconds(PenaltyResult::RESULT_DELAY);
        PenaltyResult::Announce(true, sceneName);
    }
    engine::Routine Defeat() {
        Keldrun::SoundManagerStruct::PlayVoice("Tempo_Esgotado", false);
        co_await engine::WaitForSeconds(PenaltyResult::RESULT_DELAY);
        PenaltyResult::Announce(false, sceneName);
    }

    static inline engine::Ref<T> instance;
    bool resultStarted = false;
    RecoverableInfo lastRecoverableInfo;
};
