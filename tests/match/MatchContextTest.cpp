/*
 * Checks that the state the game keeps outside the scene tree belongs to the running engine and
 * ends with it. A table pairs a step that dirties one piece of state with a probe that tells
 * whether it reads as new, and one test runs each pair around RestartEngine. The other test goes
 * through the static accessors and compares them with MatchContext::Current(), then starts a
 * second match to see what a new match keeps.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "backend/Controller.h"
#include "backend/DeviceIdentifier.h"
#include "backend/UserDataFacade.h"
#include "backend/avatar/AvatarManager.h"
#include "foundation/framework/BaseController.h"
#include "foundation/framework/DataController.h"
#include "foundation/framework/DataEvent.h"
#include "foundation/notifications/NotificationManager.h"
#include "match/bots/BotControllerBase.h"
#include "match/events/QuestionEvents.h"
#include "match/questions/Question.h"
#include "match/services/MatchServices.h"
#include "match/services/TimeManager.h"
#include "match/state/GameManager.h"
#include "match/state/MatchContext.h"
#include "match/state/SinglePlayerManager.h"
#include "tests/support/EngineFixture.h"

namespace {
using Norv::Game::VornaOuQuelta::Controllers::Controller;

// The data record and the event handler below are looked up by type, so a type private to this
// test cannot be mixed up with an entry of the game.
struct Marker {
    int value = 0;
};

// Adds no behaviour; its distinct type is what lets the dynamic_cast below tell it from the
// default services.
class CountingServices : public DefaultMatchServices {};

// Never calls back; the case needs just a source that is not null.
class NoQuestions : public Norv::VornaOuQuelta::Questions::IQuestionSource {
public:
    void RequestQuestion(std::function<void(const Norv::VornaOuQuelta::Questions::Question&)>) override {}
};

class NoUploads : public Norv::Backend::IUserDataFacade {
public:
    void UploadUserData(const std::map<std::string, std::string>&, Callback) override {}
};

using MatchContextTest = testsupport::EngineTest;

// Each piece of state the game keeps outside the scene tree: left dirty by one engine, it
// must read as new under the next one, with nobody resetting it.
struct LeftoverCase {
    const char* name;
    // Dirties one piece of state under the running engine. It must make isFresh return false, or
    // the case would prove nothing.
    std::function<void()> leave;
    // Asked twice, before and after the restart, so it must not dirty the state itself.
    std::function<bool()> isFresh;
};

// The steps are lambdas so that their work is done inside the test, with an engine running, and
// not while this static table is built.
const LeftoverCase LEFTOVERS[] = {
    {"match state", [] { SinglePlayerManager::Initialize(); }, [] { return !SinglePlayerManager::Info; }},
    {"inactivity mark", [] { GameManager::SetInativity(TeamColor::Azul, true, {}); },
     [] { return !GameManager::Inativity[TeamColor::Azul] && !GameManager::Inativity[TeamColor::Amarelo]; }},
    {"match services", [] { MatchServices::Set(std::make_shared<CountingServices>()); },
     [] { return dynamic_cast<CountingServices*>(&MatchServices::Current()) == nullptr; }},
    {"question source", [] { MatchContext::Current().questionSource = std::make_shared<NoQuestions>(); },
     [] { return MatchContext::Current().questionSource == nullptr; }},
    {"online switch", [] { MatchContext::Current().isConnected = [] { return true; }; },
     [] { return !MatchContext::Current().IsOnline(); }},
    {"answer time", [] { TimeManager::Time = 12; }, [] { return TimeManager::Time == 30.0; }},
    {"bot identity", [] { BotControllerBase::SetBotName("Jogador #XYZ999"); },
     [] { return BotControllerBase::GetBotName() == BotControllerBase::DEFAULT_BOT_NAME; }},
    {"bus subscriber",
     [] {
         // Nothing here unsubscribes the delegate, so the subscriber count stays above zero until
         // the restart brings a new bus.
         Controller::Bus().Subscribe<QuestionEvents::QuestionLoaded>(
             engine::Delegate<void(const QuestionEvents::QuestionLoaded&)>([](const QuestionEvents::QuestionLoaded&) {}));
     },
     [] { return Controller::Bus().SubscriberCount<QuestionEvents::QuestionLoaded>() == 0; }},
    {"remote settings", [] { Controller::Settings["QuantityVornaQuelta"] = "3"; }, [] { return Controller::Settings->empty(); }},
    {"data record", [] { Keldrun::DataController::Add(Marker{7}); }, [] { return !Keldrun::DataController::Exist<Marker>(); }},
    {"data event handler",
     [] { Keldrun::DataEvent::Register<Marker>(engine::Delegate<void(const Marker&)>([](const Marker&) {})); },
     [] { return Keldrun::DataEvent::Count<Marker>() == 0; }},
    {"scene load in flight",
     [] {
         // No frame is stepped after Show, so the load is still in flight when the first probe
         // runs.
         engine::Engine::Current().RegisterScene("Somewhere", [](engine::Scene&) {});
         Keldrun::BaseController::Show("Somewhere", engine::LoadSceneMode::Additive);
     },
     [] { return !Keldrun::BaseController::IsLoading("Somewhere"); }},
    {"toast queue", [] { NotificationManager::notificationsToShow->push_back(NotificationScriptable{}); },
     [] { return NotificationManager::notificationsToShow->empty(); }},
    {"user data facade", [] { Norv::Backend::UserDataFacade::Set(std::make_shared<NoUploads>()); },
     [] { return Norv::Backend::UserDataFacade::Current() == nullptr; }},
    {"device identifier", [] { DeviceIdentifier::Set("set-by-a-test"); },
     [] { return DeviceIdentifier::Get() != "set-by-a-test"; }},
    {"side avatar", [] { AvatarManager::BluePlayer().nickname = "Maria"; },
     [] { return AvatarManager::BluePlayer().nickname.empty(); }},
};

TEST_F(MatchContextTest, NothingLeftByOneEngineReachesTheNext) {
    for (const auto& c : LEFTOVERS) {
        SCOPED_TRACE(c.name);
        c.leave();
        EXPECT_FALSE(c.isFresh()) << "the step left nothing to see";
        // Restarting per case also means that the next case starts on an engine no earlier case
        // has dirtied.
        RestartEngine();
        EXPECT_TRUE(c.isFresh());
    }
}

TEST_F(MatchContextTest, TheStaticAccessorsReadTheCurrentContext) {
    SinglePlayerManager::Initialize();
    MatchContext& context = MatchContext::Current();
    EXPECT_EQ(context.singlePlayerInfo, SinglePlayerManager::Info());
    EXPECT_EQ(&context.Bus(), &Controller::Bus());
    EXPECT_EQ(&context.Services(), &MatchServices::Current());
    GameManager::SetInativity(TeamColor::Amarelo, true, {});
    EXPECT_TRUE(context.inactivity[TeamColor::Amarelo]);
    // A new match in the same context keeps the bus and the services, and clears the marks.
    auto services = std::make_shared<CountingServices>();
    MatchServices::Set(services);
    // Kept from before the second Initialize, to show that a new match gets a new info object
    // instead of having the old one reset in place.
    auto firstMatch = context.singlePlayerInfo;
    SinglePlayerManager::Initialize();
    EXPECT_NE(context.singlePlayerInfo, firstMatch);
    EXPECT_FALSE(GameManager::Inativity[TeamColor::Amarelo]);
    EXPECT_EQ(&MatchServices::Current(), services.get());
    EXPECT_EQ(&MatchContext::Current(), &context);
}

}  // namespace
