#pragma once
#include <string>

#include "foundation/scenes/SceneNames.h"
#include "minigames/bubbles/BubbleManager.h"

class BubblesBotController;

// The offline round against the bot: the client spawns, scores and picks the winner, who
// answers the first question. Play starts when the tutorial overlay unloads.
class SingleplayerBubbleManager : public BubbleManager<SingleplayerBubbleManager> {
public:
    static constexpr const char* TUTORIAL_SCENE = Keldrun::SceneNames::BUBBLES_TUTORIAL;
    static constexpr const char* NEXT_SCENE = Keldrun::SceneNames::Of(Keldrun::SceneName::SinglePlayer);
    static constexpr const char* TITLE_WIN = "Venceu o jogo das bolhas!";
    static constexpr const char* TITLE_LOSE = "Perdeu o jogo das bolhas!";
    static constexpr const char* DESCRIPTION_WIN = "Você começa respondendo";
    static constexpr const char* DESCRIPTION_LOSE = "Oponente começa respondendo";
    static constexpr engine::Color LOW_TIME_COLOR{1, 0.2f, 0.3f, 1};

    engine::Ref<BubblesBotController> Bot;

    // Once; later calls are ignored.
    void StartMinigame() override;
    engine::Routine StartTimer(std::function<void()> timerEnded) override;
    void MinigameEnded();
    bool Started() const { return started; }
    TeamColor LocalColor() const override;

    // "05", "00": the timer label's format.
    static std::string FormatTimer(float seconds);

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void OnSceneUnloaded(const std::string& name);
    void ShowTimer();
    void OnWinner(TeamColor winner);
    bool started = false;
    bool ended = false;
    bool listening = false;
    bool timerFinishing = false;
};
