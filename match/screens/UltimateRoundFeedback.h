#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/skeleton/Animation.h"
#include "engine/skeleton/Skin.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Graphic.h"
#include "match/events/QuestionEvents.h"
#include "match/screens/RoundFeedback.h"
#include "match/state/MatchInfo.h"

// One side's look in one half of the pie panel.
struct HolderSprites {
    TeamColor color = TeamColor::None;
    // Shows the side's rendered avatar.
    engine::Ref<engine::RawImage> avatar;
    // Sprites of the side (asset paths; empty: the colours alone).
    std::string effectSprite;
    std::string backgroundSprite;
    engine::Color effectColor = engine::Color::White();
    engine::Color backgroundColor = engine::Color::White();

    void InitializeCharacter() const;
    void ResetSkin() const;
};

// One half of the pie panel: the upper one shows the side that throws, the lower one the side
// that is hit.
struct TransitionHolder {
    engine::Ref<engine::Image> effectImage;
    engine::Ref<engine::Image> backgroundImage;
    std::vector<HolderSprites> holders;

    // The first entry of that colour, null when there is none.
    const HolderSprites* GetHolder(TeamColor color) const;
    void Setup(const SinglePlayerMatchInfo& info) const;
    // The skin the side's avatar wears (its dressed look), else the rig's initial skin.
    std::shared_ptr<engine::Skin> GetSkinInitialSkin(const HolderSprites& h) const;
    // The skin of that name in the side's skeleton; null when absent.
    const engine::Skin* FindSkin(const HolderSprites& h, const std::string& name) const;
    void SetSkin(const HolderSprites& h, std::shared_ptr<engine::Skin> skin) const;
    // Shows only this entry's avatar in this half and plays the animation once on it.
    void PlayCharacterAnimation(const HolderSprites& h, std::shared_ptr<const engine::Animation> animation) const;
    void PlayCharacterAnimation(const HolderSprites& h, int animationId) const;
};

// The pie round's result panel: the winner of the question throws the pie (upper half), the
// other side takes it (lower half). Its closing step ends the question (NextQuestion) and
// hides it.
class UltimateRoundFeedback : public RoundFeedback {
public:
    using Result = QuestionEvents::QuestionResult::Result;
    static constexpr float HIDE_ANIMATION = 0.5f;
    static constexpr float PIE_SCENE_DELAY = 1;

    TransitionHolder upHolder;
    TransitionHolder downHolder;
    float timeToCallSplashAudio = 2;
    engine::Ref<engine::Animator> _animator;
    engine::Ref<engine::Animator> _feedbackAnimator;
    engine::Ref<engine::GameObject> correct;
    engine::Ref<engine::GameObject> wrong;
    std::shared_ptr<const engine::Animation> cenaTortaVence;
    std::shared_ptr<const engine::Animation> cenaTortaPerde;
    std::shared_ptr<const engine::Animation> idle;

    void LoadAvatars();
    // color: the side that throws the pie.
    void Initialize(TeamColor color, Result result, std::function<void()> onfinish);
    void OnlineInitialize(TeamColor color, Result result, const SinglePlayerMatchInfo& current,
                          const SinglePlayerMatchInfo& opposite, std::function<void()> onfinish);
    void Show(bool changeTurn, std::function<void()> onFinished, std::function<void()> onClose) override;
    void OnlineShow(bool changeTurn, std::function<void()> onFinished, std::function<void()> onClose);
    void Hide() override;
    void NextQuestion();

    bool IsShowing() const { return showing; }

private:
    void Begin(TeamColor color, Result result, const SinglePlayerMatchInfo* current, const SinglePlayerMatchInfo* opposite,
               std::function<void()> onfinish, bool online);
    engine::Routine PieScenes(TeamColor color, TeamColor opposite, std::function<void()> onfinish,
                              std::vector<std::function<void()>> closing, bool online);
    engine::Routine ShowRoutine(std::function<void()> onFinished, std::function<void()> onClose, bool online);
    void SetHeadline(Result result);
    bool showing = false;
};
