/*
 * Checks when the computer opponent acts, what it decides, and how it gets its name and avatar.
 * Chance is scripted: a test queues whole numbers and waits, and the code under test takes them in
 * order, so each list must match the order of the draws. Time moves only by steps. What the bot
 * did is read from the recorder and from the buzzer presses of the ui; its clicks have ids below
 * zero, -1 for a right answer and -2 for a miss.
 */
#include <gtest/gtest.h>

#include <regex>

#include "match/bots/AvatarRandomizer.h"
#include "tests/match/MatchFixture.h"

using namespace matchtest;
using Decision = NormalGameBot::Decision;

namespace {
struct DecisionCase {
    GameMode mode;
    GameState state;
    // Seconds until the buzzer was pressed, which count only in TortaNaCara. The bot answers when
    // r is below 10 before 1.5 s, below 20 before 3 s, below 40 before 4.5 s and below 80 from
    // then on. For example, at 3 s a 39 answers and a 40 misses.
    float clickedTime;
    // The scripted draw. In VornaOuQuelta a Vorna turn answers below 50 and otherwise misses. In
    // Quelta and Paga, 0 to 59 answers, 60 to 89 passes and 90 or more misses.
    int r;
    Decision expected;
};

// The decision table at its boundaries.
const DecisionCase DECISIONS[] = {
    {GameMode::TortaNaCara, GameState::Vorna, 1.49f, 9, Decision::Answer},
    {GameMode::TortaNaCara, GameState::Vorna, 1.49f, 10, Decision::Miss},
    {GameMode::TortaNaCara, GameState::Vorna, 1.5f, 19, Decision::Answer},
    {GameMode::TortaNaCara, GameState::Vorna, 1.5f, 20, Decision::Miss},
    {GameMode::TortaNaCara, GameState::Vorna, 2.99f, 20, Decision::Miss},
    {GameMode::TortaNaCara, GameState::Vorna, 3.f, 39, Decision::Answer},
    {GameMode::TortaNaCara, GameState::Vorna, 3.f, 40, Decision::Miss},
    {GameMode::TortaNaCara, GameState::Vorna, 4.49f, 40, Decision::Miss},
    {GameMode::TortaNaCara, GameState::Vorna, 4.5f, 79, Decision::Answer},
    {GameMode::TortaNaCara, GameState::Quelta, 5.f, 80, Decision::Miss},
    {GameMode::VornaOuQuelta, GameState::Vorna, 0, 0, Decision::Answer},
    {GameMode::VornaOuQuelta, GameState::Vorna, 0, 49, Decision::Answer},
    {GameMode::VornaOuQuelta, GameState::Vorna, 0, 50, Decision::Miss},
    {GameMode::VornaOuQuelta, GameState::Vorna, 0, 99, Decision::Miss},
    {GameMode::VornaOuQuelta, GameState::Quelta, 0, 59, Decision::Answer},
    {GameMode::VornaOuQuelta, GameState::Quelta, 0, 60, Decision::Pass},
    {GameMode::VornaOuQuelta, GameState::Quelta, 0, 89, Decision::Pass},
    {GameMode::VornaOuQuelta, GameState::Quelta, 0, 90, Decision::Miss},
    {GameMode::VornaOuQuelta, GameState::Paga, 0, 59, Decision::Answer},
    {GameMode::VornaOuQuelta, GameState::Paga, 0, 60, Decision::Pass},
    {GameMode::VornaOuQuelta, GameState::Paga, 0, 90, Decision::Miss},
    {GameMode::VornaOuQuelta, GameState::Minigame, 0, 99, Decision::Answer},
    {GameMode::Pisos, GameState::Quelta, 0, 99, Decision::Answer},
};

class DecisionTest : public testsupport::EngineTest, public ::testing::WithParamInterface<DecisionCase> {};
}  // namespace

TEST_P(DecisionTest, FollowsTheTable) {
    const auto& c = GetParam();
    auto random = std::make_shared<ScriptedRandom>();
    random->ints = {c.r};
    engine::Random::Set(random);
    // Comes before the two writes below, which go through Info and its current turn.
    SinglePlayerManager::Initialize();
    SinglePlayerManager::Info->Mode = c.mode;
    SinglePlayerManager::Info->CurrentTurn->currentState = c.state;
    EXPECT_EQ(NormalGameBot().MakeDecision(c.clickedTime), c.expected);
    EXPECT_TRUE(random->ints.empty());  // one fresh draw per decision
}

// Test names may hold only letters, digits and underscores and must differ, so the time is written
// in hundredths: 4.5 s with r = 79 ends in _t450_r79.
INSTANTIATE_TEST_SUITE_P(Boundaries, DecisionTest, ::testing::ValuesIn(DECISIONS), [](const auto& info) {
    const DecisionCase& c = info.param;
    return std::string(ToString(c.mode)) + "_" + ToString(c.state) + "_t" + std::to_string(int(c.clickedTime * 100)) + "_r" +
           std::to_string(c.r);
});

TEST_F(MatchTest, BotOnItsTurnDecidesAtOnceAndPublishesAfterItsWait) {
    StartQuiz({GameMode::VornaOuQuelta, true}, TeamColor::Amarelo);
    EXPECT_EQ(bot->Color(), TeamColor::Amarelo);
    // Draws: the decision (r = 10: answer), the wait (4 s), then the rules' pick of an option.
    random->ints = {10, 2};
    random->floats = {4.f};
    // The decision is made at once but published only after the 4 s wait: no click at 3.9 s, one
    // at 4.1 s.
    StepSeconds(3.9);
    EXPECT_TRUE(recorder->clicks.empty());
    StepSeconds(0.2);
    EXPECT_EQ(recorder->clicks, std::vector<int>{-1});
    EXPECT_EQ(recorder->results.back().result, Result::Correct);
    EXPECT_EQ(Points(TeamColor::Amarelo), 250);
}

TEST_F(MatchTest, BotPassesAndMissesAsDecided) {
    StartQuiz({GameMode::VornaOuQuelta, true});
    Pass();  // blue hands on: the bot is in Quelta
    random->ints = {70};  // pass
    random->floats = {2.f};
    StepSeconds(2.1);
    // One skip is from the blue side's Pass and the other from the bot, whose 70 lies in the
    // passing range of 60 to 89.
    EXPECT_EQ(recorder->skips, 2);
    EXPECT_EQ(SinglePlayerManager::GetCurrentTeam(), TeamColor::Azul);
    EXPECT_EQ(SinglePlayerManager::GetState(), GameState::Paga);
    // Queued before blue's wrong click, because the bot draws as soon as the next question is its
    // own. On a new question 50 and above is a miss.
    random->ints = {95};  // miss
    random->floats = {10.f};
    Click(1);  // blue wrong: next question to the bot
    NextQuestion();
    StepSeconds(10.1);
    EXPECT_EQ(recorder->clicks.back(), -2);
    EXPECT_EQ(Points(TeamColor::Amarelo), 0);
}

TEST_F(MatchTest, BotNeverHandsOnANewQuestion) {
    Controller::Settings["QuantityVornaQuelta"] = "200";
    StartQuiz({GameMode::VornaOuQuelta, true}, TeamColor::Amarelo);
    int answers = 0, misses = 0;
    // The blue side clicks with the id 1, so counting negative ids leaves only the bot's clicks.
    auto botClicks = [&] { return std::count_if(recorder->clicks.begin(), recorder->clicks.end(), [](int id) { return id < 0; }); };
    // Each round starts and ends with the bot on a new question. It uses one question, or two when
    // the bot misses and blue has to miss as well to hand the turn back, so up to 80 in all.
    for (int q = 0; q < 40; ++q) {
        ASSERT_EQ(SinglePlayerManager::GetCurrentTeam(), TeamColor::Amarelo);
        // The bot clicks once per round, so by round q it has q clicks and the next one makes it
        // more than q.
        ASSERT_TRUE(StepUntil([&] { return botClicks() > q; }, 60 * 12));
        (recorder->clicks.back() == -1 ? answers : misses)++;
        if (recorder->results.back().result == Result::Wrong) {
            NextQuestion();
            Click(1);  // blue wrong: back to the bot
        }
        NextQuestion();
    }
    EXPECT_EQ(recorder->skips, 0);
    // Answer and miss are equally likely on a new question, so about 20 of each are expected; more
    // than 5 leaves wide room for chance.
    EXPECT_GT(answers, 5);
    EXPECT_GT(misses, 5);
}

TEST_F(MatchTest, ATurnOfTheBlueSideDoesNotStartTheBot) {
    StartQuiz({GameMode::VornaOuQuelta, true});
    // Longer than any wait scripted in these tests, the longest being 10 s, so a bot that had
    // started would have clicked.
    StepSeconds(15);
    EXPECT_TRUE(recorder->clicks.empty());
    EXPECT_EQ(recorder->skips, 0);
}

TEST_F(MatchTest, ATurnThatStartsBeforeTheQuestionIsAnsweredOnlyAfterItArrives) {
    // Holds the question back until DeliverOne, so the turn reaches the bot first.
    source->autoDeliver = false;
    StartQuiz({GameMode::VornaOuQuelta, true}, TeamColor::Amarelo);
    EXPECT_FALSE(bot->IsQuestionLoaded());
    StepSeconds(20);
    EXPECT_TRUE(recorder->clicks.empty());
    // Queued only now, since the bot must not draw before the question is there. Its 2 s wait
    // counts from the delivery and not from the start of the turn.
    random->ints = {10};
    random->floats = {2.f};
    source->DeliverOne();
    StepSeconds(1.9);
    EXPECT_TRUE(recorder->clicks.empty());
    StepSeconds(0.3);
    EXPECT_EQ(recorder->clicks.size(), 1u);
    // The turn and the question both reach the bot, and together they may lead to one answer only.
    StepSeconds(15);
    EXPECT_EQ(recorder->clicks.size(), 1u);
}

TEST_F(MatchTest, PieBotPressesTheBuzzerAfterItsDelayInRealTime) {
    StartQuiz({GameMode::TortaNaCara, true, true, true});
    // Must be queued before the event is published: the bot draws its delay while handling it, and
    // the next check reads it without a step.
    random->floats = {5.f};
    PublishBus(QuestionEvents::QuestionLoaded(source->next));
    EXPECT_FLOAT_EQ(bot->ClickedTime(), 5.f);
    engine::Time::SetTimeScale(0);  // the buzzer waits in real time
    StepSeconds(4.9);
    EXPECT_TRUE(ui->presses.empty());
    StepSeconds(0.2);
    ASSERT_EQ(ui->presses.size(), 1u);
    EXPECT_EQ(ui->presses[0].first, TeamColor::Amarelo);
}

// Disabling the bot ends all three of its subscriptions; enabling it again is refused by the
// bus rule, with a log line that names where the bot subscribes.
TEST_F(MatchTest, DisabledBotHearsNothingAndItsReturnIsLogged) {
    StartQuiz({GameMode::TortaNaCara, true, true, true});
    auto& bus = Norv::Game::VornaOuQuelta::Controllers::Controller::Bus();
    // The fixture may have subscribers of its own, so the counts are compared with these and not
    // with fixed numbers.
    const size_t loaded = bus.SubscriberCount<QuestionEvents::QuestionLoaded>();
    const size_t turns = bus.SubscriberCount<QuestionEvents::SingleChangeTurn>();
    const size_t starts = bus.SubscriberCount<QuestionEvents::QuestionStartLoading>();
    bot->SetEnabled(false);
    EXPECT_EQ(bus.SubscriberCount<QuestionEvents::QuestionLoaded>(), loaded - 1);
    EXPECT_EQ(bus.SubscriberCount<QuestionEvents::SingleChangeTurn>(), turns - 1);
    EXPECT_EQ(bus.SubscriberCount<QuestionEvents::QuestionStartLoading>(), starts - 1);
    random->floats = {5.f};
    PublishBus(QuestionEvents::QuestionLoaded(source->next));
    StepSeconds(6);
    EXPECT_TRUE(ui->presses.empty());
    // Emptied so that the entries found below can only come from enabling the bot again.
    log.Clear();
    bot->SetEnabled(true);
    EXPECT_TRUE(log.Contains("An item with the same key has already been added"));
    EXPECT_TRUE(log.Contains("QuestionsBotController.cpp:"));
}

TEST_F(MatchTest, PieBotStopsItsBuzzerOnceEitherSidePressed) {
    StartQuiz({GameMode::TortaNaCara, true, true, true});
    random->floats = {5.f};
    PublishBus(QuestionEvents::QuestionLoaded(source->next));
    StepSeconds(2);
    ui->OnAnswerClicked(TeamColor::Azul);  // the local side presses first
    Step();
    EXPECT_FALSE(bot->IsPressingButton());
    StepSeconds(5);
    EXPECT_EQ(ui->presses.size(), 1u);

    // Next question: the blue press reaches the bot only as the turn record.
    ui->pressed = false;
    random->floats = {5.f};
    PublishBus(QuestionEvents::QuestionLoaded(source->next));
    // Cleared again after the question has loaded, so that only the turn record can tell the bot
    // that blue was first.
    ui->pressed = false;
    PublishBus(QuestionEvents::SingleChangeTurn(GameTurn::Make(TeamColor::Azul, GameState::Vorna)));
    // No step has run since the event, so the bot must stop its buzzer while handling it.
    EXPECT_FALSE(bot->IsPressingButton());
    StepSeconds(6);
    // Still the one press by blue from the first question: the bot has not pressed in either.
    EXPECT_EQ(ui->presses.size(), 1u);
}

TEST_F(MatchTest, PieBotDoesNotPressAHiddenBuzzer) {
    StartQuiz({GameMode::TortaNaCara, true, true, true});
    // Hidden before the question loads. The 3 s delay still runs out within the 4 s stepped, so
    // the press must be held back when it is due.
    ui->active = false;
    random->floats = {3.f};
    PublishBus(QuestionEvents::QuestionLoaded(source->next));
    StepSeconds(4);
    EXPECT_TRUE(ui->presses.empty());
}

TEST_F(MatchTest, PieBotAnswersWithItsBuzzerDelay) {
    StartQuiz({GameMode::TortaNaCara, true, true, true});
    random->floats = {5.f, 2.f};  // buzzer after 5 s, then the decision wait
    random->ints = {79, 2};       // answer (80 % after 4.5 s), then the option picked
    PublishBus(QuestionEvents::QuestionLoaded(source->next));
    // Just past the 5 s delay. The same 5 s then go into the decision, where they put the limit at
    // 80 and make 79 an answer.
    StepSeconds(5.1);
    ASSERT_EQ(ui->presses.size(), 1u);
    // The screen gives the pressing side the turn.
    PublishBus(QuestionEvents::SingleChangeTurn(GameTurn::Make(TeamColor::Amarelo, GameState::Vorna)));
    StepSeconds(2.1);
    EXPECT_EQ(recorder->clicks, std::vector<int>{-1});
    EXPECT_EQ(Points(TeamColor::Amarelo, GameMode::TortaNaCara), 1);
}

TEST(BotIdentityTest, RandomNameIsJogadorAndSixCharacters) {
    for (int i = 0; i < 50; ++i) {
        std::string name = BotControllerBase::GetRandomAvatarName();
        // "Jogador #" has 9 characters and the random part 6, which makes 15.
        EXPECT_EQ(name.size(), 15u);
        EXPECT_TRUE(std::regex_match(name, std::regex("Jogador #[A-Z0-9]{6}"))) << name;
        // Drawing a name also stores it as the bot's name, shared by the whole process.
        EXPECT_EQ(BotControllerBase::GetBotName(), name);
    }
    // Puts the shared name back, since other tests expect it to be "BOT".
    BotControllerBase::ResetIdentity();
    EXPECT_EQ(BotControllerBase::GetBotName(), "BOT");
}

namespace {
class FakeCatalog : public ICatalogCache {
public:
    std::map<StoreTypes, std::vector<std::string>> items;
    // A category without an entry gives an empty list, as when nothing of that kind is cached.
    std::vector<std::string> CachedItemIds(StoreTypes t) const override {
        auto it = items.find(t);
        return it == items.end() ? std::vector<std::string>{} : it->second;
    }
};
}  // namespace

TEST_F(MatchTest, AvatarRandomizerDrawsFromTheCatalogUntilBothAvatarsAreKnown) {
    auto catalog = std::make_shared<FakeCatalog>();
    catalog->items = {{StoreTypes::Hairs, {"h1", "h2"}},   {StoreTypes::Necklaces, {"n1"}}, {StoreTypes::Hats, {"t1", "t2"}},
                      {StoreTypes::Glasses, {"g1"}},       {StoreTypes::Skin, {"s1", "s2"}}};  // no shirts cached
    auto* randomizer = engine::GameObject::Create("Matchmaking")->AddComponent<AvatarRandomizer>();
    // Set before the first step, because Start already draws from it.
    randomizer->catalog = catalog;
    // Draw order: gender, hair, necklace, hat, glasses, skin, shirt.
    random->ints = {1, 1, 0, 0, 0, 1, 0};
    Step();  // Start
    PlayerAvatar drawn = BotControllerBase::GetAvatarEquips();
    EXPECT_EQ(drawn.silhouette, "1");
    EXPECT_EQ(drawn.hair, "h2");
    EXPECT_EQ(drawn.necklace, "n1");
    EXPECT_EQ(drawn.hat, "t1");
    EXPECT_EQ(drawn.glasses, "g1");
    EXPECT_EQ(drawn.skinColor, "s2");
    EXPECT_EQ(drawn.shirt, PlayerAvatar::DEFAULT_SHIRT);  // missing category: the default item
    EXPECT_TRUE(log.Contains("[Bot] no cached catalog items"));
    // The draws go on until the player's avatar is reported; time alone does not end them.
    StepSeconds(1);
    EXPECT_TRUE(randomizer->IsRandomizing());

    // False stands for a match that is not online. Only then does the randomizer give the bot a
    // name and pass its avatar on to be shown; the next test sends true.
    PublishBus(MatchMakingEvents::PlayerAvatarLoaded(false));
    EXPECT_FALSE(randomizer->IsRandomizing());
    ASSERT_FALSE(services->calls.empty());
    EXPECT_EQ(services->calls.back(), "Avatar " + BotControllerBase::GetBotName());
    EXPECT_NE(BotControllerBase::GetBotName(), "BOT");
    // The avatar passed on must be the one stored for the bot, so that later screens show the same
    // opponent.
    EXPECT_EQ(services->lastAvatar, BotControllerBase::GetAvatarEquips());
}

TEST_F(MatchTest, AvatarRandomizerOnlineKeepsTheNameAndShowsNothing) {
    auto* randomizer = engine::GameObject::Create("Matchmaking")->AddComponent<AvatarRandomizer>();
    Step();
    // Online the opponent is a real player, so the drawing stops, the name stays at its default
    // and nothing is passed on.
    PublishBus(MatchMakingEvents::PlayerAvatarLoaded(true));
    EXPECT_FALSE(randomizer->IsRandomizing());
    EXPECT_EQ(BotControllerBase::GetBotName(), "BOT");
    EXPECT_TRUE(services->calls.empty());
}
