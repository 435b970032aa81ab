#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "foundation/scenes/SceneNames.h"
#include "minigames/bubbles/Bubble.h"
#include "match/state/MatchContext.h"
#include "match/state/TeamColor.h"

namespace engine {
class Text;
class Image;
class Slider;
}  // namespace engine
class BubbleBehaviour;
class BubblesHeaderUI;
class HostessFigure;

// What both variants of the round share: timer and countdown sounds, both totals and their
// limits, the points slider, the winner rule and the back key. The kinds reach the running
// round through Running(); each variant's static Instance is its own type (BubbleManager<T>).
class BubbleManagerBase : public engine::Component {
public:
    static constexpr int BLUE_MIN = 0;
    static constexpr int YELLOW_MIN = -50;
    static constexpr int POINTS_MAX = 50;
    static constexpr int BOMB_PENALTY = 100;
    static constexpr float ROUND_SECONDS = 30;
    static constexpr float COUNTDOWN_SOUND_DELAY = 1.5f;
    static constexpr float SLIDER_SECONDS = 0.35f;
    static constexpr float END_DELAY = 1;
    static constexpr const char* PAUSE_SCENE = Keldrun::SceneNames::Of(Keldrun::SceneName::PopUp_Pause);

    // The round created last that is still alive.
    static BubbleManagerBase* Running();

    // The match this round belongs to, handed over by the scene builder; unset is the current one.
    std::shared_ptr<MatchContext> context;
    MatchContext& Context() const { return context ? *context : MatchContext::Current(); }

    float _timer = ROUND_SECONDS;
    int _valueTimer = 0;
    engine::Coroutine c_timer;
    engine::Ref<engine::Text> timerText;
    engine::Ref<engine::Image> timerFill;
    engine::Ref<engine::Slider> pointsSlider;
    engine::Ref<BubblesHeaderUI> headerGameplay;
    int _pointsblue = 0;
    int _pointsYellow = 0;
    engine::Event<> MinigameStart;
    engine::Event<> MinigameEnd;
    // Both totals (blue, yellow) after every change; the header listens.
    engine::Event<int, int> ScoreChanged;
    std::vector<BubblePtr> Bubbles;
    engine::Ref<engine::GameObject> girl;
    engine::Ref<HostessFigure> girlRenderer;

    float Timer() const { return _timer; }
    // Schedules the countdown sound (see the .cpp) and takes v while time is left.
    void SetTimer(float v);

    int PointsBlue() const { return _pointsblue; }
    int PointsYellow() const { return _pointsYellow; }
    // Any colour other than Azul counts as yellow.
    void AddPoints(TeamColor color, int change);
    void SubtractPenalty(TeamColor color, const std::function<void()>& callback);
    void UpdateSlider();
    // What a kind's touch is told about the round.
    BubbleRoundView View() const { return {true, IsOnline(), LocalColor()}; }
    // Applies what a touch did: points, the bomb's penalty (vibrating when asked, vibration on).
    void Apply(const BubbleOutcome& outcome);

    // Kind drawn by rarity (15 % rare, 15 % unusual, 70 % common); null when there is none.
    BubblePtr DrawRandomBubble();
    // A kind of that rarity; when the list has none of it, any kind; null for an empty list.
    BubblePtr DrawRandomBubble(int rarity);
    // Every bubble on the field of that kind, popped ones not yet removed included.
    static std::vector<BubbleBehaviour*> BubblesOfType(const Bubble* kind);

    // Hands the winner to `onMinigameEnded` 1 s after play stops: yellow on a tie.
    engine::Routine EndMinigame(std::function<void(TeamColor)> onMinigameEnded);
    static TeamColor Winner(int blue, int yellow) { return yellow >= blue ? TeamColor::Amarelo : TeamColor::Azul; }

    virtual void StartMinigame() = 0;
    virtual engine::Routine StartTimer(std::function<void()> timerEnded) = 0;
    // The online variant answers true: kinds then leave outcomes to the game server.
    virtual bool IsOnline() const { return false; }
    virtual TeamColor LocalColor() const = 0;

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;
    void ShowTotals();

private:
    engine::Routine CountdownSound(int number);
    static int Clamp(TeamColor color, int total);
};

template <class T>
class BubbleManager : public BubbleManagerBase {
public:
    static T* Instance() { return instance.Get(); }

    static void Score(TeamColor color, int points) {
        if (auto* m = Instance()) m->AddPoints(color, points);
    }
    static void ResetScore(TeamColor color, const std::function<void()>& callback) {
        if (auto* m = Instance()) m->SubtractPenalty(color, callback);
    }
    static std::vector<BubbleBehaviour*> GetAllBubblesOfType(const Bubble* bubble) { return BubblesOfType(bubble); }
    static BubblePtr GetRandomBubble() {
        auto* m = Instance();
        return m ? m->DrawRandomBubble() : nullptr;
    }
    static BubblePtr GetRandomBubble(int rarity) {
        auto* m = Instance();
        return m ? m->DrawRandomBubble(rarity) : nullptr;
    }

protected:
    void Awake() override {
        instance = engine::Ref<T>(static_cast<T*>(this));
        BubbleManagerBase::Awake();
    }

private:
    static inline engine::Ref<T> instance;
};
