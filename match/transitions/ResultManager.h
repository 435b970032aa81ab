#pragma once
#include <functional>
#include <string>

#include "engine/core/Engine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "match/state/TeamColor.h"
#include "online/lobby/MatchMakingAvatar.h"

// Result card view: a title, a description and one side's avatar.
class ResultUI : public engine::Component {
public:
    engine::Ref<engine::Text> resultTMP;
    engine::Ref<engine::Text> consequenceTMP;
    engine::Ref<engine::RectTransform> avatarRectTransform;
    engine::Ref<MatchMakingAvatar> avatar;
    engine::Ref<engine::Image> avatarBorder;
    engine::Ref<engine::Image> avatarFill;
    engine::Color blue1, blue2, yellow1, yellow2;
    // The card's content; hidden until the curtain has closed behind it.
    engine::Ref<engine::CanvasGroup> cardGroup;

    void Initialize(const std::string& result, const std::string& consequence, TeamColor teamToShow);
    void PlayEnterAnimation();
    void PlayExitAnimation(std::function<void()> OnExit = {});
};

class ResultManager : public engine::Component {
public:
    static ResultManager* Instance();
    engine::Ref<ResultUI> resultUI;

    void Awake() override;
    void Initialize(const std::string& title, const std::string& description, TeamColor teamToShow);

private:
    static inline engine::Ref<ResultManager> instance;
};

// Builds the "Result" scene's content (curtain open, card behind it).
void BuildResultScene();
