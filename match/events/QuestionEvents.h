#pragma once
#include <memory>
#include <optional>

#include "foundation/eventbus/EventBus.h"
#include "match/questions/Question.h"
#include "match/state/GameTurn.h"
#include "match/state/TeamColor.h"

// Records of the question rounds on the main controller's bus.
class QuestionEvents {
public:
    using EventBase = GameEventBus::Events::EventBase;
    using Question = Norv::VornaOuQuelta::Questions::Question;

    class QuestionLoaded : public EventBase {
    public:
        explicit QuestionLoaded(Norv::VornaOuQuelta::Questions::Question question) : Question(std::move(question)) {}
        Norv::VornaOuQuelta::Questions::Question Question;
    };

    class QuestionStartLoading : public EventBase {
    public:
        explicit QuestionStartLoading(bool loaded) : Loaded(loaded) {}
        bool Loaded;
    };

    class SkipQuestionClicked : public EventBase {};
    class PayQuestionClicked : public EventBase {};

    // Answer ids: 1-3 an option (single player and turn-based), 0-2 online, 255 online pass or
    // pie button, -1 a bot answer (the rules pick an option), -2 a bot miss (always wrong).
    class QuestionClicked : public EventBase {
    public:
        static constexpr int BOT_ANSWER = -1;
        static constexpr int BOT_MISS = -2;
        explicit QuestionClicked(int id) : AnswerID(id) {}
        // The single-player rules write the option they picked for a bot answer back here,
        // so later listeners see it.
        mutable int AnswerID;
    };

    class QuestionResult : public EventBase {
    public:
        enum class Result : int32_t { Correct = 0, Wrong = 1, Vorna = 2, Quelta = 3, Paga = 4, TimeUp = 5 };

        explicit QuestionResult(Result r) : result(r) {}
        QuestionResult(Result r, ::TeamColor team, int points) : result(r), TeamColor(team), points(points) {}
        QuestionResult(const QuestionClicked& clicked, Question q, Result r, ::TeamColor team, int points)
            : result(r), question(std::move(q)), questionClicked(clicked), TeamColor(team), points(points) {}

        Result result;
        std::optional<Question> question;
        std::optional<QuestionClicked> questionClicked;
        ::TeamColor TeamColor = ::TeamColor::Azul;
        int points = 0;
    };

    class QuestionFeedbacks : public EventBase {
    public:
        QuestionFeedbacks(bool isVisible, bool changeTurn) : isVisible(isVisible), changeTurn(changeTurn) {}
        bool isVisible;
        bool changeTurn;
    };

    // Turn of the turn-based multiplayer flow.
    class ChangeTurn : public EventBase {
    public:
        explicit ChangeTurn(std::shared_ptr<GameTurn> turn) : Turn(std::move(turn)) {}
        std::shared_ptr<GameTurn> Turn;
    };

    // Turn of the single-player flow.
    class SingleChangeTurn : public EventBase {
    public:
        explicit SingleChangeTurn(std::shared_ptr<GameTurn> turn) : Turn(std::move(turn)) {}
        std::shared_ptr<GameTurn> Turn;
    };
};

inline const char* ToString(QuestionEvents::QuestionResult::Result r) {
    using R = QuestionEvents::QuestionResult::Result;
    switch (r) {
        case R::Correct: return "Correct";
        case R::Wrong: return "Wrong";
        case R::Vorna: return "Vorna";
        case R::Quelta: return "Quelta";
        case R::Paga: return "Paga";
        case R::TimeUp: return "TimeUp";
    }
    return "?";
}
