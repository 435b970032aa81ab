/*
 * Runs the scoring and pacing shared by the bubble rounds. Awake registers the round in its match
 * context, which is where Running() finds it for the bubbles. Outcomes enter through Apply, become
 * changes to the two clamped totals in AddPoints, and leave as a slider tween and a ScoreChanged
 * event. EndMinigame stops play first and names the winner after a delay.
 */
#include "minigames/bubbles/BubbleManager.h"

#include <algorithm>
#include <cstdio>

#include "engine/core/Numbers.h"
#include "engine/core/Preferences.h"
#include "engine/core/Random.h"
#include "engine/input/Input.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Toggle.h"
#include "foundation/sound/SoundManagerStruct.h"
#include "match/services/MatchServices.h"
#include "match/state/MatchContext.h"
#include "minigames/bubbles/BubbleBehaviour.h"
#include "minigames/bubbles/BubblesHeaderUI.h"

using Keldrun::SoundManagerStruct;

BubbleManagerBase* BubbleManagerBase::Running() {
    // The cast gives null when no round is registered or the registered component is of another
    // type, so callers must check.
    return dynamic_cast<BubbleManagerBase*>(MatchContext::Current().runningRound.Get());
}

void BubbleManagerBase::Awake() { Context().runningRound = engine::Ref<engine::Component>(this); }

void BubbleManagerBase::OnDestroy() {
    auto& running = Context().runningRound;
    // A newer round may have registered over this one; its entry must survive the older one's
    // destruction.
    if (running.Raw() == this) running.Reset();
}

int BubbleManagerBase::Clamp(TeamColor color, int total) {
    // Blue stays within 0 to 50 and yellow within -50 to 50: a total of -20 becomes 0 for blue but
    // stays -20 for yellow.
    return std::clamp(total, color == TeamColor::Azul ? BLUE_MIN : YELLOW_MIN, POINTS_MAX);
}

void BubbleManagerBase::Start() {
    _pointsblue = Clamp(TeamColor::Azul, _pointsblue);
    _pointsYellow = Clamp(TeamColor::Amarelo, _pointsYellow);
    SoundManagerStruct::PlayMusic("Music_Gameplay");
    SoundManagerStruct::PlaySound("SFX_Bolhas_Introducao");
    ShowTotals();
}

void BubbleManagerBase::Update() {
    if (!engine::Input::BackKeyDown()) return;
    auto& services = Context().Services();
    if (services.IsSceneLoaded(PAUSE_SCENE)) services.CloseModal(PAUSE_SCENE);
    else services.OpenModal(PAUSE_SCENE);
}

void BubbleManagerBase::ShowTotals() { ScoreChanged.Invoke(_pointsblue, _pointsYellow); }

void BubbleManagerBase::Apply(const BubbleOutcome& outcome) {
    // A player who never set the preference gets vibration, as the fallback is "True".
    const bool vibrate = outcome.vibrate && engine::Preferences::GetString("vibration", "True") == "True";
    MatchContext& match = Context();
    auto buzz = [vibrate, &match] {
        if (vibrate) match.Services().Vibrate();
    };
    switch (outcome.effect) {
        case BubbleOutcome::Effect::Score: AddPoints(outcome.team, outcome.points); break;
        // Returns instead of breaking because SubtractPenalty already calls buzz; falling through
        // would vibrate twice.
        case BubbleOutcome::Effect::Penalty: SubtractPenalty(outcome.team, buzz); return;
        case BubbleOutcome::Effect::None: break;
    }
    buzz();
}

void BubbleManagerBase::AddPoints(TeamColor color, int change) {
    if (color == TeamColor::Azul) _pointsblue = Clamp(color, engine::SaturatingAdd(_pointsblue, change));
    else _pointsYellow = Clamp(TeamColor::Amarelo, engine::SaturatingAdd(_pointsYellow, change));
    UpdateSlider();
}

void BubbleManagerBase::SubtractPenalty(TeamColor color, const std::function<void()>& callback) {
    // The penalty exceeds either side's whole range up to 50, so it lands on the floor: blue 50
    // goes to -50 and clamps to 0, yellow 50 ends at -50.
    AddPoints(color, -BOMB_PENALTY);
    if (callback) callback();
}

void BubbleManagerBase::UpdateSlider() {
    if (auto* s = pointsSlider.Get()) {
        engine::Ref<engine::Slider> ref(s);
        // Only blue's total drives the slider. The lambdas go through the Ref since the tween can
        // outlive this call.
        engine::Tweens::To(
            s, [ref] { return ref ? ref->Value() : 0.f; }, [ref](float v) { if (auto* x = ref.Get()) x->SetValue(v); },
            float(_pointsblue), SLIDER_SECONDS);
    }
    ShowTotals();
}

void BubbleManagerBase::SetTimer(float v) {
    if (v > 1 && v <= 6) {
        // With v = 3.2, n is 2 and "2" plays 1.5 s later; a following 3.1 gives 2 again and is
        // skipped through _valueTimer. Values below 2 give 0 and schedule nothing.
        int n = int(v) - 1;
        if (n >= 1 && n != _valueTimer) {
            _valueTimer = n;
            StartCoroutine(CountdownSound(n));
        }
    }
    // Once the stored time reaches zero or less it no longer changes, so a late call can't restart
    // the clock.
    if (_timer > 0) _timer = v;
}

engine::Routine BubbleManagerBase::CountdownSound(int number) {
    co_await engine::WaitForSeconds(COUNTDOWN_SOUND_DELAY);
    SoundManagerStruct::PlaySound(std::to_string(number));
}

BubblePtr BubbleManagerBase::DrawRandomBubble() {
    float r = engine::Random::Value();
    // A draw of 0.10 is rare, 0.20 unusual and 0.30 already common.
    BubbleRarity rarity = r < 0.15f ? BubbleRarity::Rare : r < 0.30f ? BubbleRarity::Unusual : BubbleRarity::Common;
    return DrawRandomBubble(int(rarity));
}

BubblePtr BubbleManagerBase::DrawRandomBubble(int rarity) {
    std::vector<BubblePtr> pool;
    // Null entries are skipped, and a kind listed twice enters the pool twice, which doubles its
    // chance.
    for (auto& b : Bubbles)
        if (b && int(b->GetSpawnRate()) == rarity) pool.push_back(b);
    if (pool.empty())
        for (auto& b : Bubbles)
            if (b) pool.push_back(b);
    if (pool.empty()) return nullptr;
    return pool[size_t(engine::Random::Range(0, int(pool.size())))];
}

std::vector<BubbleBehaviour*> BubbleManagerBase::BubblesOfType(const Bubble* kind) { return BubbleBehaviour::OnField(kind); }

engine::Routine BubbleManagerBase::EndMinigame(std::function<void(TeamColor)> onMinigameEnded) {
    SoundManagerStruct::PlayVoice("Tempo_Esgotado");
    MinigameEnd.Invoke();
    co_await engine::WaitForSeconds(END_DELAY);
    // The totals are read after the wait, so points applied during that second still count.
    if (onMinigameEnded) onMinigameEnded(Winner(_pointsblue, _pointsYellow));
}
