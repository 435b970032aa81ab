/*
 * Puts the end screen into its starting pose and then animates it into place. Initialize fills in
 * the texts, shows the winner's parts and shrinks or moves away what the entry will bring in;
 * AnimateEntry then tweens from that pose, so Initialize has to come first. The entry is triggered
 * from outside, through a callback left with the transition manager when the view is enabled.
 * Widget references are checked before use, so a missing widget is skipped.
 */
#include "match/endgame/EndGameUI.h"

#include "engine/core/Time.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/UiTweens.h"
#include "match/avatars/MatchSides.h"
#include "match/transitions/TransitionManager.h"

namespace {
void SetActive(const engine::Ref<engine::GameObject>& go, bool on) {
    if (auto* g = go.Get()) g->SetActive(on);
}
void ScaleTo0(const engine::Ref<engine::RectTransform>& rt) {
    if (auto* r = rt.Get()) r->gameObject()->localScale = {0, 0, 1};
}
}  // namespace

void EndGameUI::OnEnable() {
    // The end transition calls the entry animation of the view it finds loaded.
    TransitionManager::endGameEntry = [ref = engine::Ref<EndGameUI>(this)] {
        if (auto* ui = ref.Get()) ui->AnimateEntry();
    };
}

void EndGameUI::OnDestroy() {}

void EndGameUI::Initialize(TeamColor winnerColor, TeamColor playerColor, const std::string& scoreBlue,
                           const std::string& scoreYellow, const std::string& coinBlue, const std::string& coinYellow,
                           const std::string& bonus) {
    for (auto* rt : {&victoryLightBlue, &victoryLightYellow, &logo, &prizeBtn, &exitBtn}) ScaleTo0(*rt);
    // The yellow character takes over the blue one's height, so both stand level; without a blue
    // character it is 0.
    float y = 0;
    if (auto* b = charBlue.Get()) {
        y = b->AnchoredPosition().y;
        b->SetAnchoredPosition({-800, y});
    }
    if (auto* c = charYellow.Get()) c->SetAnchoredPosition({800, y});
    if (auto* t = bonusPrize.Get()) t->SetPlainText("+ " + bonus + " ");

    // Any colour other than Amarelo is treated as a blue win.
    const bool yellowWins = winnerColor == TeamColor::Amarelo;
    SetActive(victoryYellow, yellowWins);
    SetActive(victoryBlue, !yellowWins);
    auto* winnerLight = (yellowWins ? victoryLightYellow : victoryLightBlue).Get();
    auto* loserLight = (yellowWins ? victoryLightBlue : victoryLightYellow).Get();
    if (winnerLight) {
        winnerLight->gameObject()->SetActive(true);
        winnerLight->gameObject()->SetAsFirstSibling();
    }
    if (loserLight) loserLight->gameObject()->SetActive(false);
    loser = MatchSides::Animation(yellowWins ? TeamColor::Azul : TeamColor::Amarelo);

    if (auto* t = scoreTxtBlue.Get()) t->SetPlainText(scoreBlue + "pts");
    if (auto* t = scoreTxtYellow.Get()) t->SetPlainText(scoreYellow + "pts");
    if (auto* t = coinTxtBlue.Get()) t->SetPlainText(coinBlue);
    if (auto* t = coinTxtYellow.Get()) t->SetPlainText(coinYellow);

    const bool localYellow = playerColor == TeamColor::Amarelo;
    SetActive(coinHolderYellow, localYellow);
    SetActive(coinHolderBlue, !localYellow);
    // Reads back the text set above, so it must follow the score lines: "120" becomes "120pts",
    // then "+120pts" for the local side only.
    if (auto* t = (localYellow ? scoreTxtYellow : scoreTxtBlue).Get()) t->SetPlainText("+" + t->GetText());

    if (loser) StartCoroutine(LoserRoutine(loser));
}

// Plays the hit once, waits for its length, then loops the idle.
engine::Routine EndGameUI::LoserRoutine(engine::Ref<CharacterAnimation> character) {
    auto* c = character.Get();
    if (!c) co_return;
    c->PlayAnimation(tortanacara, false);
    // The length can be read only after the hit has started, from the entry now on track 0.
    // Without a skeleton or entry it stays 0 and the idle follows at once.
    float length = 0;
    if (auto* skeleton = c->GetSkeleton())
        if (auto* state = skeleton->GetAnimationState())
            if (auto entry = state->GetCurrent(0)) length = entry->Duration();
    co_await engine::WaitForSeconds(length);
    // Resolved again because the character may have been destroyed during the wait.
    if (auto* again = character.Get()) again->PlayAnimation(tortanacaraIdle, true);
}

void EndGameUI::AnimateEntry() {
    // Gives each entry tween the same ease and delay; `start` supplies only the movement and its
    // target, such as x from -800 to -260 for the blue character.
    auto entry = [this](const engine::Ref<engine::RectTransform>& rt, auto start) {
        if (auto* r = rt.Get()) start(r).SetEase(customEase).SetDelay(delay);
    };
    entry(logo, [&](engine::RectTransform* r) { return engine::Tweens::Scale(r->gameObject(), 0.6f, duration); });
    entry(charBlue, [&](engine::RectTransform* r) { return engine::UiTweens::AnchorPosX(r, -260, duration); });
    entry(charYellow, [&](engine::RectTransform* r) { return engine::UiTweens::AnchorPosX(r, 260, duration); });
    entry(prizeBtn, [&](engine::RectTransform* r) { return engine::Tweens::Scale(r->gameObject(), 1.f, duration); });
    entry(exitBtn, [&](engine::RectTransform* r) { return engine::Tweens::Scale(r->gameObject(), 1.f, duration); });
    if (auto* shine = btnShinning.Get())
        engine::Tweens::LocalMoveX(shine->gameObject(), 1200, 3).SetLoops(-1, engine::LoopType::Restart);
    // Both lights are tweened, so this needs no knowledge of the winner; Initialize has already
    // deactivated the loser's. With the default delay of 0.2 the turning starts at 0.2 s and the
    // growth at 0.4 s.
    for (auto* light : {victoryLightBlue.Get(), victoryLightYellow.Get()}) {
        if (!light) continue;
        engine::Tweens::Scale(light->gameObject(), 1.f, duration).SetDelay(2 * delay);
        // Linear easing keeps the speed even across the endless restarts.
        engine::Tweens::Rotate(light->gameObject(), 180, 3)
            .SetEase(engine::Ease::Linear)
            .SetLoops(-1, engine::LoopType::Restart)
            .SetDelay(delay);
    }
}
