/*
 * Runs the countdown and turns the round's end into one announced result. Update feeds SetTimer,
 * whose expiry starts the defeat; FinishGame starts a victory or defeat from outside.
 * resultStarted is set before either coroutine starts, so later calls change nothing. Either way
 * onMiniGameFinished fires, which stops Update, and the announcement follows after RESULT_DELAY.
 */
#include "minigames/shockwire/ShockManager.h"

#include "foundation/scenes/FadeManager.h"
#include "foundation/sound/SoundManagerStruct.h"
#include "match/quiz/IGameplayHeader.h"
#include "match/state/SinglePlayerManager.h"
#include "minigames/penalty/PenaltyResult.h"

using Keldrun::SoundManagerStruct;

void ShockManager::Awake() { instance = engine::Ref<ShockManager>(this); }

void ShockManager::OnEnable() { onMiniGameFinished->Add(engine::Event<bool>::Handler::Bind(this, &ShockManager::OnGameFinished)); }
void ShockManager::OnDisable() { onMiniGameFinished->Remove(engine::Event<bool>::Handler::Bind(this, &ShockManager::OnGameFinished)); }
void ShockManager::OnDestroy() {
    // A later manager may already have taken the slot; only the current owner empties it.
    if (instance.Get() == this) instance = {};
}

void ShockManager::Start() {
    SoundManagerStruct::PlayMusic("Music_Prova_Tensao");
    if (Keldrun::FadeManager::Instance())
        if (auto* scene = gameObject()->GetScene()) thisSceneName = Keldrun::FadeManager::GetEnumBySceneName(scene->Name());
    isGameEnded = false;
}

void ShockManager::Update() {
    if (isGameEnded) return;
    SetTimer(timer - engine::Time::DeltaTime());
    // Cut to whole seconds: 29.98 left shows 29.
    seconds = int(timer) % 60;
    if (auto* h = dynamic_cast<IGameplayHeader*>(header.Get())) h->UpdateTimer(float(seconds), GAME_TIME);
}

void ShockManager::SetTimer(float value) {
    // Both tests read the stored time, not the new value: a write from 0.01 to -0.01 is stored,
    // and the next one starts the defeat.
    if (timer <= COUNT_SOUND_AT && !startedCount) {
        SoundManagerStruct::PlaySound("Contagem");
        startedCount = true;
    }
    if (timer <= 0 && !isGameEnded) StartDefeat();
    else timer = value;
}

void ShockManager::OnGameFinished(bool) { isGameEnded = true; }

void ShockManager::FinishGame(bool victory) {
    // A timeout sets only resultStarted, so both flags are checked.
    if (m_cleared || resultStarted) return;
    m_cleared = true;
    if (!victory) return StartDefeat();
    resultStarted = true;
    onMiniGameFinished->Invoke(true);
    StartCoroutine(VictoryRoutine());
}

void ShockManager::StartDefeat() {
    if (resultStarted) return;
    resultStarted = true;
    StartCoroutine(DefeatRoutine());
}

engine::Routine ShockManager::VictoryRoutine() {
    SoundManagerStruct::PlaySound("Won_Maze");
    co_await engine::WaitForSeconds(PenaltyResult::RESULT_DELAY);
    PenaltyResult::Announce(true, thisSceneName, SinglePlayerManager::GetCurrentTeam());
}

engine::Routine ShockManager::DefeatRoutine() {
    onMiniGameFinished->Invoke(false);
    SoundManagerStruct::PlayVoice("Tempo_Esgotado", false);
    co_await engine::WaitForSeconds(PenaltyResult::RESULT_DELAY);
    PenaltyResult::Announce(false, thisSceneName, SinglePlayerManager::GetCurrentTeam());
}
