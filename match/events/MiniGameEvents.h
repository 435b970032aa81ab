#pragma once
#include <memory>

#include "foundation/eventbus/EventBus.h"
#include "match/events/MiniGameAttribute.h"

class MiniGameEvents {
public:
    using EventBase = GameEventBus::Events::EventBase;

    class MiniGameStarted : public EventBase {
    public:
        explicit MiniGameStarted(std::shared_ptr<const MiniGameAttribute> miniGame) : MiniGame(std::move(miniGame)) {}
        std::shared_ptr<const MiniGameAttribute> MiniGame;
    };

    class MiniGameFinished : public EventBase {
    public:
        explicit MiniGameFinished(bool victory) : Victory(victory) {}
        bool Victory;  // the side in turn won the penalty game
    };

    // The penalty game could not be played (the roulette had nothing it could load): the
    // question ends as if it had never been asked for, with no points moved.
    class MiniGameNotPlayed : public EventBase {};

    class LoadMiniGame : public EventBase {
    public:
        explicit LoadMiniGame(bool loadRandom) : LoadRandomMiniGame(loadRandom) {}
        bool LoadRandomMiniGame;
    };
};
