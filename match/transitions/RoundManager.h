#pragma once
#include <functional>
#include <string>

#include "engine/core/Engine.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

// Round banner view: the number and the title slide in from the sides.
class RoundUI : public engine::Component {
public:
    engine::Ref<engine::RectTransform> roundNumber;
    engine::Ref<engine::RectTransform> roundTitle;
    float textAnimDuration = 1;

    void Start() override;
    void Initialize(const std::string& number, const std::string& title, std::function<void()> OnShowText);

private:
    void PlaceOffScreen();
    bool placed = false;
};

// Runs the "Round" scene: freezes the game, shows the banner, then brings in the next scene.
class RoundManager : public engine::Component {
public:
    static RoundManager* Instance();
    engine::Ref<RoundUI> roundUI;

    void Awake() override;
    void Initialize(const std::string& number, const std::string& title, const std::string& sceneName);

private:
    engine::Routine NextScene(std::string sceneName);
    static inline engine::Ref<RoundManager> instance;
};

// Builds the "Round" scene's content (curtain open, texts off-screen).
void BuildRoundScene();
