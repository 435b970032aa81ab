/*
 * Runs the pie panel from result to closing. Both entry points go through Begin, which sets the
 * headline, dresses the two avatars in a temporary skin and starts PieScenes. That coroutine plays
 * the throw and the hit, then hands over to ShowRoutine for the sound, the callbacks and the
 * closing. Steps that undo the dressing are gathered in a list along the way and run just before
 * Hide. The offline and online paths differ in where the player info comes from, when onfinish
 * runs and whether NextQuestion is published.
 */
#include "match/screens/UltimateRoundFeedback.h"

#include "backend/avatar/AvatarManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "foundation/sound/SoundManagerStruct.h"
#include "match/avatars/MatchSides.h"
#include "match/events/BusHandlers.h"
#include "match/state/SinglePlayerManager.h"

namespace {
// Any colour other than Azul gives Azul, TeamColor::None included.
TeamColor Opposite(TeamColor c) { return c == TeamColor::Azul ? TeamColor::Amarelo : TeamColor::Azul; }
}  // namespace

void HolderSprites::InitializeCharacter() const {
    if (auto* a = avatar.Get()) a->texture = MatchSides::Render(color);
    std::string nickname;
    if (color == TeamColor::Azul) nickname = AvatarManager::BluePlayer().nickname;
    else if (color == TeamColor::Amarelo) nickname = AvatarManager::YellowPlayer().nickname;
    engine::Log::Info(std::string("Color: ") + ToString(color) + " | Player: " + nickname);
}

void HolderSprites::ResetSkin() const { engine::Log::Info("RESET SKIN"); }

// The result points into holders, so changing that vector can invalidate it. Begin and PieScenes
// copy the entry for the steps that run later.
const HolderSprites* TransitionHolder::GetHolder(TeamColor color) const {
    for (auto& h : holders)
        if (h.color == color) return &h;
    return nullptr;
}

// The entry is chosen by info.Color, not by the side the caller is dressing. Without a matching
// entry both images keep their previous look.
void TransitionHolder::Setup(const SinglePlayerMatchInfo& info) const {
    const HolderSprites* h = GetHolder(info.Color);
    if (!h) return;
    if (auto* e = effectImage.Get()) {
        e->sprite = h->effectSprite;
        e->color = h->effectColor;
    }
    if (auto* b = backgroundImage.Get()) {
        b->sprite = h->backgroundSprite;
        b->color = h->backgroundColor;
    }
}

std::shared_ptr<engine::Skin> TransitionHolder::GetSkinInitialSkin(const HolderSprites& h) const {
    auto* sa = MatchSides::Skeleton(h.color);
    if (!sa || !sa->Valid()) return nullptr;
    auto* skeleton = sa->GetSkeleton();
    // The worn skin is shared, not copied, so callers must not add to it; Begin builds a separate
    // skin for that reason.
    if (auto worn = skeleton->GetSkinShared()) return worn;
    const engine::Skin* initial = skeleton->FindSkin(skeleton->Data().InitialSkinName());
    // FindSkin gives a plain pointer that this code does not own, so the fallback is copied into a
    // skin the caller can hold.
    return initial ? std::make_shared<engine::Skin>(*initial) : nullptr;
}

const engine::Skin* TransitionHolder::FindSkin(const HolderSprites& h, const std::string& name) const {
    auto* sa = MatchSides::Skeleton(h.color);
    return sa && sa->Valid() ? sa->GetSkeleton()->FindSkin(name) : nullptr;
}

void TransitionHolder::SetSkin(const HolderSprites& h, std::shared_ptr<engine::Skin> skin) const {
    auto* sa = MatchSides::Skeleton(h.color);
    if (!sa || !sa->Valid()) return;
    sa->GetSkeleton()->SetSkin(std::move(skin));
    // Slots keep their current attachments across a skin change, so they go back to the setup pose
    // to pick up those of the new skin.
    sa->GetSkeleton()->SetSlotsToSetupPose();
}

void TransitionHolder::PlayCharacterAnimation(const HolderSprites& h, std::shared_ptr<const engine::Animation> animation) const {
    // Hides all avatars of this half first, so one left visible by an earlier round on the other
    // side cannot stay next to this one. The chosen avatar appears after its animation has been
    // started.
    for (auto& other : holders)
        if (auto* a = other.avatar.Get()) a->gameObject()->SetActive(false);
    if (auto* anim = MatchSides::Animation(h.color)) anim->PlayAnimation(std::move(animation), false);
    if (auto* a = h.avatar.Get()) a->gameObject()->SetActive(true);
}

void TransitionHolder::PlayCharacterAnimation(const HolderSprites& h, int animationId) const {
    for (auto& other : holders)
        if (auto* a = other.avatar.Get()) a->gameObject()->SetActive(false);
    if (auto* anim = MatchSides::Animation(h.color)) anim->PlayAnimation(animationId, false);
    if (auto* a = h.avatar.Get()) a->gameObject()->SetActive(true);
}

// Begin does not repeat this step, so it is needed beforehand for the avatar images to get their
// textures from here.
void UltimateRoundFeedback::LoadAvatars() {
    for (auto* half : {&upHolder, &downHolder})
        for (auto& h : half->holders) h.InitializeCharacter();
}

void UltimateRoundFeedback::SetHeadline(Result result) {
    auto* c = correct.Get();
    auto* w = wrong.Get();
    auto wrongText = [w](const char* text) {
        if (!w) return;
        w->SetActive(true);
        if (auto* t = w->GetComponentInChildren<engine::Text>(true)) t->SetPlainText(text);
    };
    // TimeUp and Wrong share the panel and the trigger and differ in the text. Any other result
    // leaves the headline as it was.
    switch (result) {
        case Result::TimeUp:
        case Result::Wrong:
            if (c) c->SetActive(false);
            wrongText(result == Result::TimeUp ? "Tempo Esgotado!" : "Resposta Errada!");
            if (auto* a = _feedbackAnimator.Get()) a->SetTrigger("Wrong");
            break;
        case Result::Correct:
            if (c) c->SetActive(true);
            if (w) w->SetActive(false);
            if (auto* a = _feedbackAnimator.Get()) a->SetTrigger("Right");
            break;
        default: break;
    }
}

void UltimateRoundFeedback::Initialize(TeamColor color, Result result, std::function<void()> onfinish) {
    Begin(color, result, nullptr, nullptr, std::move(onfinish), false);
}

void UltimateRoundFeedback::OnlineInitialize(TeamColor color, Result result, const SinglePlayerMatchInfo& current,
                                             const SinglePlayerMatchInfo& opposite, std::function<void()> onfinish) {
    Begin(color, result, &current, &opposite, std::move(onfinish), true);
}

// Null current and opposite mean the info is looked up by side. For color Azul, the upper half is
// dressed as Azul and the lower half as Amarelo with the skin BOT_Amarelo.
void UltimateRoundFeedback::Begin(TeamColor color, Result result, const SinglePlayerMatchInfo* current,
                                  const SinglePlayerMatchInfo* opposite, std::function<void()> onfinish, bool online) {
    const TeamColor other = Opposite(color);
    SetPanelShown(true);
    showing = true;
    SetHeadline(result);

    std::vector<std::function<void()>> closing;
    auto dress = [&](const TransitionHolder& half, TeamColor side, const std::string& pieSkin, const SinglePlayerMatchInfo* info) {
        const HolderSprites* h = half.GetHolder(side);
        if (!h) {
            engine::Log::Error(std::string("[Pie] no panel entry for ") + ToString(side));
            return;
        }
        auto base = half.GetSkinInitialSkin(*h);
        // A new skin takes the avatar's look first and the pie on top, so the worn skin stays
        // unchanged and can be put back. If the pie skin is missing, the avatar shows its normal
        // look.
        auto finalSkin = std::make_shared<engine::Skin>("final");
        if (base) finalSkin->AddSkin(*base);
        if (auto* pie = half.FindSkin(*h, pieSkin)) finalSkin->AddSkin(*pie);
        auto player = info ? nullptr : SinglePlayerManager::GetPlayerInfo(side);
        if (info) half.Setup(*info);
        else if (player) half.Setup(*player);
        half.SetSkin(*h, finalSkin);
        // This step runs seconds later, so it holds its own copy of the entry and the original
        // skin. The half is kept by pointer, being a member of this component.
        HolderSprites entry = *h;
        const TransitionHolder* halfPtr = &half;
        closing.push_back([halfPtr, entry, base] { halfPtr->SetSkin(entry, base); });
    };
    dress(upHolder, color, std::string("TOPO_") + ToString(color), current);
    dress(downHolder, other, other == TeamColor::Azul ? "BOT_AZUL" : "BOT_Amarelo", opposite);
    StartCoroutine(PieScenes(color, other, std::move(onfinish), std::move(closing), online));
}

engine::Routine UltimateRoundFeedback::PieScenes(TeamColor color, TeamColor other, std::function<void()> onfinish,
                                                 std::vector<std::function<void()>> closing, bool online) {
    co_await engine::WaitForSecondsRealtime(PIE_SCENE_DELAY);
    if (auto* h = upHolder.GetHolder(color)) upHolder.PlayCharacterAnimation(*h, cenaTortaVence);
    if (auto* h = downHolder.GetHolder(other)) downHolder.PlayCharacterAnimation(*h, cenaTortaPerde);
    const HolderSprites* up = upHolder.GetHolder(color);
    const HolderSprites* down = downHolder.GetHolder(other);
    // Added after the skin steps, so on closing the avatars get their own skins back before idle
    // starts.
    if (up) closing.push_back([this, e = *up] { upHolder.PlayCharacterAnimation(e, idle); });
    if (down) closing.push_back([this, e = *down] { downHolder.PlayCharacterAnimation(e, idle); });
    // Holds its own copy of the list, because this coroutine ends while ShowRoutine is still
    // waiting to call it.
    auto onClose = [closing] {
        for (auto& c : closing) c();
    };
    if (online) OnlineShow(false, std::move(onfinish), onClose);
    else Show(false, std::move(onfinish), onClose);
}

void UltimateRoundFeedback::Show(bool, std::function<void()> onFinished, std::function<void()> onClose) {
    StartCoroutine(ShowRoutine(std::move(onFinished), std::move(onClose), false));
}

void UltimateRoundFeedback::OnlineShow(bool, std::function<void()> onFinished, std::function<void()> onClose) {
    StartCoroutine(ShowRoutine(std::move(onFinished), std::move(onClose), true));
}

// With the default times, counted from the Show trigger, the splash sounds at 2 s, the hide
// animation starts at 2.5 s and the closing steps run at 3 s. PieScenes has already waited 1 s
// before that.
engine::Routine UltimateRoundFeedback::ShowRoutine(std::function<void()> onFinished, std::function<void()> onClose,
                                                   bool online) {
    if (auto* a = _animator.Get()) a->SetTrigger("Show");
    co_await engine::WaitForSecondsRealtime(timeToCallSplashAudio);
    Keldrun::SoundManagerStruct::PlaySound("Torta_Splash");
    // Offline, onFinished runs with the splash; online it waits until the hide animation starts.
    if (!online && onFinished) onFinished();
    if (auto* c = correct.Get()) c->SetActive(false);
    if (auto* w = wrong.Get()) w->SetActive(false);
    // Waits for what remains of timeToHide, 0.5 s by default. If the splash comes later than
    // timeToHide, the wait is zero and hiding starts right after the sound.
    co_await engine::WaitForSecondsRealtime(std::max(0.f, timeToHide - timeToCallSplashAudio));
    if (auto* a = _animator.Get()) a->SetTrigger("Hide");
    if (online && onFinished) onFinished();
    co_await engine::WaitForSecondsRealtime(HIDE_ANIMATION);
    // Must come before Hide: the idle steps make the avatars active again, and Hide then switches
    // them off.
    if (onClose) onClose();
    // The end of the hide animation: the single-player rules wait for this to load the
    // next question. The online pie round moves on by the server instead.
    if (!online) NextQuestion();
    Hide();
}

// Ends the period in which IsShowing is true, which began in Begin.
void UltimateRoundFeedback::Hide() {
    for (auto* half : {&upHolder, &downHolder})
        for (auto& h : half->holders) {
            h.ResetSkin();
            if (auto* a = h.avatar.Get()) a->gameObject()->SetActive(false);
        }
    showing = false;
    SetPanelShown(false);
}

// Sends the same closing event as the base panel, but with the turn change fixed to false.
void UltimateRoundFeedback::NextQuestion() { PublishBus(QuestionEvents::QuestionFeedbacks(false, false)); }
