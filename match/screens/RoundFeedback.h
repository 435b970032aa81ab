#pragma once
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/Text.h"

// Base result panel: shows itself, and closes itself after `timeToHide` seconds (real time),
// ending the question.
class RoundFeedback : public engine::Component {
public:
    engine::Ref<engine::Text> pointsText;
    float timeToHide = 2.5f;
    // What is shown and hidden; the component's own object when unset.
    engine::Ref<engine::GameObject> panel;

    // Shows the panel, announces it (QuestionFeedbacks true), then Show.
    void Initialize(bool changeTurn);
    virtual void Show(bool changeTurn, std::function<void()> onFinished, std::function<void()> onClose);
    virtual void Hide() {}

protected:
    engine::GameObject* Panel() const;
    void SetPanelShown(bool on);

private:
    engine::Routine HideAfter(bool changeTurn);
};
