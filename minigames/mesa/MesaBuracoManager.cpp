/*
 * Runs the table round from spawning the balls to announcing the result. Update counts the time
 * down, while holes report a ball twice: BallEnteredHole on entry, then AddBall through
 * onBallEnterHole once it has shrunk away. The entry count stops the clock and the drop count
 * starts the win. resultStarted lets either the win or the defeat through, and the chosen routine
 * announces it after a delay.
 */
#include "minigames/mesa/MesaBuracoManager.h"

#include "engine/core/Random.h"
#include "foundation/scenes/FadeManager.h"
#include "foundation/sound/SoundManagerStruct.h"
#include "match/quiz/IGameplayHeader.h"
#include "match/state/SinglePlayerManager.h"
#include "minigames/penalty/PenaltyResult.h"

using Keldrun::SoundManagerStruct;

void MesaBuracoManager::Awake() { instance = engine::Ref<MesaBuracoManager>(this); }

void MesaBuracoManager::OnEnable() {
    onBallEnterHole->Add(engine::Event<>::Handler::Bind(this, &MesaBuracoManager::AddBall));
    onMiniGameFinished->Add(engine::Event<bool>::Handler::Bind(this, &MesaBuracoManager::OnGameFinished));
}
void MesaBuracoManager::OnDisable() {
    SoundManagerStruct::PlayMusic("Music_VornaOuQuelta");
    onBallEnterHole->Remove(engine::Event<>::Handler::Bind(this, &MesaBuracoManager::AddBall));
    onMiniGameFinished->Remove(engine::Event<bool>::Handler::Bind(this, &MesaBuracoManager::OnGameFinished));
}
void MesaBuracoManager::OnDestroy() {
    // Cleared only if it still points here, so a newer manager that has taken the place stays
    // registered.
    if (instance.Get() == this) instance = {};
}

// Spawning waits for Start because BuildMesaScene fills _ball and spawnPoints after adding the
// component.
void MesaBuracoManager::Start() {
    SoundManagerStruct::PlayMusic("Music_Prova");
    SpawnBalls();
    if (Keldrun::FadeManager::Instance())
        if (auto* scene = gameObject()->GetScene()) thisSceneName = Keldrun::FadeManager::GetEnumBySceneName(scene->Name());
    isGameEnded = false;
}

void MesaBuracoManager::SpawnBalls() {
    if (!_ball) return;
    std::vector<engine::Vec3> free = spawnPoints;
    // Each ball takes a point of its own.
    for (int i = 0; i < MAXBALLS && !free.empty(); ++i) {
        // The pick is made among the points still left: with four points, the first ball draws
        // from indexes 0 to 3 and the second from 0 to 2. With fewer points than balls, fewer
        // balls appear.
        const int pick = engine::Random::Range(0, int(free.size()));
        const size_t at = size_t(pick >= 0 && pick < int(free.size()) ? pick : 0);
        if (auto* ball = engine::Instantiate(_ball)) ball->SetPosition(free[at]);
        free.erase(free.begin() + long(at));
    }
}

void MesaBuracoManager::Update() {
    if (isGameEnded) return;
    SetTimer(timer - engine::Time::DeltaTime());
    // Fractions are cut off, so 29.98 shows as 29.
    seconds = int(timer) % 60;
    if (auto* h = dynamic_cast<IGameplayHeader*>(header.Get())) h->UpdateTimer(float(seconds), GAME_TIME);
}

void MesaBuracoManager::SetTimer(float value) {
    // This tests the stored time, not the new value: a write that takes 6.51 to 6.49 is silent,
    // and the next one plays the sound.
    if (timer <= COUNT_SOUND_AT && !startedCount) {
        SoundManagerStruct::PlaySound("Contagem");
        startedCount = true;
    }
    // The time can end slightly below zero: 0.01 less 0.02 is stored as -0.01, and the next write
    // starts the defeat.
    if (timer <= 0 && !isGameEnded) StartDefeat();
    else timer = value;
}

// For a defeat this is what stops the clock and the balls; for a win BallEnteredHole has already
// done so.
void MesaBuracoManager::OnGameFinished(bool) { isGameEnded = true; }

void MesaBuracoManager::BallEnteredHole() {
    if (isGameEnded) return;
    // The second ball in stops the clock and freezes the table; the win follows its drop.
    if (++ballsIn >= MAXBALLS) isGameEnded = true;
}

void MesaBuracoManager::AddBall() {
    if (currentBalls >= 0 && currentBalls < int(icons.size()))
        if (auto* icon = icons[size_t(currentBalls)].Get()) icon->SetActive(true);
    ++currentBalls;
    if (currentBalls != MAXBALLS || resultStarted) return;
    // Set before the event is raised, so a handler that comes back here cannot start a second
    // result.
    resultStarted = true;
    onMiniGameFinished->Invoke(true);
    StartCoroutine(VictoryRoutine());
}

void MesaBuracoManager::StartDefeat() {
    if (resultStarted) return;
    resultStarted = true;
    onMiniGameFinished->Invoke(false);
    StartCoroutine(DefeatRoutine());
}

engine::Routine MesaBuracoManager::VictoryRoutine() {
    SoundManagerStruct::PlaySound("Won_Maze");
    co_await engine::WaitForSeconds(PenaltyResult::RESULT_DELAY);
    PenaltyResult::Announce(true, thisSceneName, SinglePlayerManager::GetCurrentTeam());
}

engine::Routine MesaBuracoManager::DefeatRoutine() {
    SoundManagerStruct::PlayVoice("Tempo_Esgotado", false);
    co_await engine::WaitForSeconds(PenaltyResult::RESULT_DELAY);
    PenaltyResult::Announce(false, thisSceneName, SinglePlayerManager::GetCurrentTeam());
}
