#pragma once
#include <memory>

#include "engine/core/Component.h"
#include "foundation/scenes/SceneNames.h"
#include "match/questions/Question.h"
#include "match/quiz/QuestionController.h"
#include "foundation/framework/EngineScoped.h"
#include "match/state/GameMode.h"
#include "match/state/MatchContext.h"

class QuestionUI;

// The two single-player question scenes, built in listening order: the match state first,
// then the penalty booking, the rules, the bot, the header, the screen and its panels.
class QuizScenes {
    struct SourceSlot {
        static std::shared_ptr<Norv::VornaOuQuelta::Questions::IQuestionSource>& Slot() {
            return MatchContext::Current().questionSource;
        }
    };

public:
    static constexpr const char* VORNA_OU_QUELTA_SCENE = Keldrun::SceneNames::Of(Keldrun::SceneName::SinglePlayer);
    static constexpr const char* TORTA_NA_CARA_SCENE = Keldrun::SceneNames::Of(Keldrun::SceneName::SingleTorta);

    // Where the scenes take their questions (the match context's); null (the default) is the
    // configured question service. Tests and tools set their own. When a question service
    // gives up, the scene offers to ask again or to go back to the menu.
    static inline Keldrun::StaticFacade<std::shared_ptr<Norv::VornaOuQuelta::Questions::IQuestionSource>, SourceSlot>
        questionSource;

    static void BuildVornaOuQuelta() { Build(GameMode::VornaOuQuelta); }
    static void BuildTortaNaCara() { Build(GameMode::TortaNaCara); }
    static void Build(GameMode mode);
};

// Hands the back key to the rules (which open or close the pause pop-up).
class QuizBackKey : public engine::Component {
public:
    engine::Ref<QuestionController> controller;

protected:
    void Update() override;
};
