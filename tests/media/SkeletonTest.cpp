/*
 * Tests the skeleton runtime against a tiny rig built in memory, so the numbers can be worked out
 * by hand. The tests start with skins and how they combine, go on to rejected rig data, then
 * animation tracks and their queue, and end with the component that advances in engine frames.
 * Below the component level a test moves time itself: Update() advances the tracks, Apply() writes
 * the pose to a skeleton, and BuildDrawList() shows what is visible.
 */
#include <nlohmann/json.hpp>

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "tests/support/EngineFixture.h"

namespace {
using engine::AnimationState;
using engine::Skeleton;
using engine::SkeletonData;
using nlohmann::json;

// A small rig: two slots on a bone, skins for each, a 1 s animation with an event at 0.5 s.
json SmallRig() {
    // "default" and "base" both fill Body under the same name, one with a rectangle and one with
    // an ellipse, so the shape kind tells which skin was used. Badge has no setup attachment and
    // stays invisible until something sets it. "Rest" has no keys at all, which makes it useful
    // for seeing what a change of animation resets.
    return json::parse(R"({
      "name": "Small", "initialSkin": "base",
      "bones": [{"name": "root"}, {"name": "arm", "parent": "root", "x": 10, "y": 20}],
      "slots": [{"name": "Body", "bone": "root", "attachment": "body"},
                {"name": "Hat", "bone": "arm", "attachment": "hat"},
                {"name": "Badge", "bone": "arm"}],
      "skins": {
        "default": {"Body": {"body": {"type": "rect", "width": 10, "height": 10, "color": "808080"}}},
        "base": {"Body": {"body": {"type": "ellipse", "width": 20, "height": 30, "color": "FF0000"}}},
        "hats": {"Hat": {"hat": {"type": "rect", "x": 1, "y": 2, "width": 4, "height": 4, "color": "0000FF"}}},
        "badge": {"Badge": {"badge": {"type": "polygon", "points": [0,0, 2,0, 1,2], "color": "00FF00"}}}
      },
      "animations": {
        "Wave": {"duration": 1.0,
                 "bones": {"arm": {"rotate": [{"time": 0, "angle": 0}, {"time": 1, "angle": 90}]}},
                 "slots": {"Badge": {"attachment": [{"time": 0, "name": ""}, {"time": 0.5, "name": "badge"}]},
                           "Body": {"color": [{"time": 0, "color": "FFFFFF"}, {"time": 1, "color": "000000"}]}},
                 "events": [{"time": 0.5, "name": "Ping", "int": 3}]},
        "Rest": {"duration": 2.0}
      }})");
}

std::shared_ptr<const SkeletonData> Data() {
    std::string error;
    // The parser's message is printed on failure, so a mistake in the rig text above explains
    // itself.
    auto d = SkeletonData::FromJson(SmallRig(), &error);
    EXPECT_TRUE(d) << error;
    return d;
}

// Lists the slots that actually draw something, in drawing order; a slot without a visible
// attachment does not appear.
std::vector<std::string> DrawnSlots(const Skeleton& s) {
    std::vector<std::string> out;
    for (auto& item : s.BuildDrawList()) out.push_back(item.slot);
    return out;
}

TEST(SkinTest, CombinedSkinHoldsTheUnionAndTheLaterSkinWins) {
    Skeleton s(Data());
    auto combined = std::make_shared<engine::Skin>("final");
    combined->AddSkin(*s.FindSkin("base"));
    combined->AddSkin(*s.FindSkin("hats"));
    combined->AddSkin(*s.FindSkin("badge"));
    // One entry from each of the three skins, under three different slots.
    EXPECT_EQ(combined->Count(), 3u);
    const int body = s.Data().FindSlot("Body"), hat = s.Data().FindSlot("Hat"), badge = s.Data().FindSlot("Badge");
    EXPECT_TRUE(combined->GetAttachment(body, "body"));
    EXPECT_TRUE(combined->GetAttachment(hat, "hat"));
    EXPECT_TRUE(combined->GetAttachment(badge, "badge"));

    // Same key in both: the skin added last decides.
    engine::Skin other("other");
    engine::Attachment green;
    green.shapes.push_back({engine::ShapeKind::Rect, 0, 0, 1, 1, 0, engine::Color(0, 1, 0)});
    other.SetAttachment(body, "body", green);
    combined->AddSkin(other);
    // Replacing an entry does not add one: the count stays 3 while the red ellipse gives way to
    // the green rectangle.
    EXPECT_EQ(combined->Count(), 3u);
    EXPECT_EQ(combined->GetAttachment(body, "body")->shapes[0].color, engine::Color(0, 1, 0));

    s.SetSkin(combined);
    // Wearing the badge skin is not enough. The slot has to name the attachment as well, which
    // SetAttachment() does next.
    EXPECT_EQ(DrawnSlots(s), (std::vector<std::string>{"Body", "Hat"}));  // Badge shows nothing in setup
    ASSERT_TRUE(s.SetAttachment("Badge", "badge"));
    EXPECT_EQ(DrawnSlots(s), (std::vector<std::string>{"Body", "Hat", "Badge"}));
}

// "hats" has no Body entry, so the body must come from "default". A rectangle proves that; an
// ellipse would mean that the previously worn "base" still had an effect.
TEST(SkinTest, WornSkinFallsBackToDefaultAndUnknownNamesChangeNothing) {
    Skeleton s(Data());
    ASSERT_TRUE(s.SetSkin("hats"));
    auto items = s.BuildDrawList();
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[0].kind, engine::ShapeKind::Rect);  // "default" skin's body
    // A failed change returns false and leaves the worn skin as it was.
    EXPECT_FALSE(s.SetSkin("nope"));
    EXPECT_EQ(s.GetSkin()->Name(), "hats");
    EXPECT_FALSE(s.SetAttachment("Hat", "missing"));
    EXPECT_FALSE(s.SetAttachment("NoSlot", "hat"));
    // An empty name is a valid request that clears the slot, unlike the unknown names above.
    EXPECT_TRUE(s.SetAttachment("Hat", ""));
    EXPECT_EQ(DrawnSlots(s), std::vector<std::string>{"Body"});
}

TEST(SkinTest, DressingOneInstanceLeavesAnotherFromTheSameDataUnchanged) {
    auto data = Data();
    Skeleton a(data), b(data);
    const auto before = b.BuildDrawList();

    // 2 x 2 pixels of 4 bytes need exactly 16 bytes; all are 255, so the picture is opaque white.
    auto picture = engine::RuntimeImage::FromRgba(2, 2, std::vector<uint8_t>(16, 255), "downloaded");
    ASSERT_TRUE(picture);
    // The skin is reached through skeleton `a`, not through the shared data, so the edit must stay
    // with that one instance.
    engine::Skin* aBase = a.FindSkin("base");
    const int body = data->FindSlot("Body");
    aBase->SetAttachment(body, "body", aBase->GetAttachment(body, "body")->WithImage(picture));
    // The slots are set up again after the edit, before the list is read.
    a.SetSlotsToSetupPose();

    auto dressed = a.BuildDrawList();
    // Only Body shows: Hat names an attachment that neither "base" nor "default" holds, and Badge
    // names none.
    ASSERT_EQ(dressed.size(), 1u);
    EXPECT_EQ(dressed[0].kind, engine::ShapeKind::Image);
    EXPECT_EQ(dressed[0].image, picture);
    // The template's place and size are kept.
    EXPECT_FLOAT_EQ(dressed[0].width, 20);
    EXPECT_FLOAT_EQ(dressed[0].height, 30);

    auto after = b.BuildDrawList();
    ASSERT_EQ(after.size(), before.size());
    EXPECT_EQ(after[0].kind, engine::ShapeKind::Ellipse);
    EXPECT_FALSE(after[0].image);
    // A skeleton made later still gets the data's own skins.
    Skeleton c(data);
    // A third skeleton, made after the edit, shows that the shared data was not changed either,
    // which comparing with `b` alone would not prove.
    EXPECT_EQ(c.BuildDrawList()[0].kind, engine::ShapeKind::Ellipse);
}

TEST(SkeletonDataTest, RejectsBrokenRigs) {
    struct Case {
        const char* what;
        std::function<void(json&)> spoil;
    };
    // Each case breaks one thing in an otherwise valid rig, so a rejection can be traced to that
    // change. The polygon case, for example, leaves four numbers, which make two points.
    const Case cases[] = {
        {"skin names an unknown slot", [](json& j) { j["skins"]["base"]["Nope"] = json::object(); }},
        {"bone before its parent", [](json& j) { j["bones"][0]["parent"] = "arm"; }},
        {"bad colour", [](json& j) { j["skins"]["base"]["Body"]["body"]["color"] = "12345"; }},
        {"polygon with two points", [](json& j) { j["skins"]["badge"]["Badge"]["badge"]["points"] = {0, 0, 1, 1}; }},
        {"unknown shape", [](json& j) { j["skins"]["base"]["Body"]["body"]["type"] = "star"; }},
        {"animation of an unknown bone", [](json& j) { j["animations"]["Wave"]["bones"]["leg"] = json::object(); }},
        {"missing initial skin", [](json& j) { j["initialSkin"] = "gone"; }},
        {"number as text", [](json& j) { j["bones"][1]["x"] = "ten"; }},
    };
    for (auto& c : cases) {
        // Starts from a new copy each time; otherwise the damage of earlier cases would add up and
        // hide a check that does not work.
        json j = SmallRig();
        c.spoil(j);
        std::string error;
        EXPECT_FALSE(SkeletonData::FromJson(j, &error)) << c.what;
        // Being rejected is not enough: the caller must also get a message.
        EXPECT_FALSE(error.empty()) << c.what;
    }
}

TEST(SkeletonDataTest, LoadOfAMissingRigLogsAndReturnsNull) {
    // The capture has to exist before the load, or the message would be missed.
    engine::LogCapture log;
    EXPECT_FALSE(SkeletonData::Load("rigs/Nope.json"));
    EXPECT_TRUE(log.Contains("Skeleton data not found: rigs/Nope.json"));
}

TEST(AnimationStateTest, PosesBonesSlotsAndColours) {
    auto data = Data();
    Skeleton s(data);
    ASSERT_TRUE(s.SetSkin("hats"));
    AnimationState state(data);
    state.SetAnimation(0, "Wave", false);
    // Halfway through the 1 s animation: the rotation is half of 90 degrees, the colour is halfway
    // from white to black, and the badge key at exactly 0.5 s already counts.
    state.Update(0.5f);
    state.Apply(s);
    s.UpdateWorldTransform();
    EXPECT_FLOAT_EQ(s.FindBone("arm")->rotation, 45);
    EXPECT_EQ(s.FindSlot("Badge")->attachmentName, "badge");
    EXPECT_NEAR(s.FindSlot("Body")->color.r, 0.5f, 1e-4);

    // Placed by the root transform: the hat sits at bone (10, 20) plus its offset, rotated.
    auto items = s.BuildDrawList(engine::Affine2D::FromTrs({100, 0}, 0, {1, 1}));
    auto hat = std::find_if(items.begin(), items.end(), [](auto& i) { return i.slot == "Hat"; });
    ASSERT_NE(hat, items.end());
    const engine::Vec2 c = hat->transform.Translation();
    // The hat's offset (1, 2) turned by 45 degrees becomes (-0.707, 2.121). Added to the arm at
    // (10, 20) and the root transform's 100 in x, this gives about (109.29, 22.12).
    EXPECT_NEAR(c.x, 110 + (1 * 0.70710678f - 2 * 0.70710678f), 1e-3);
    EXPECT_NEAR(c.y, 20 + (1 * 0.70710678f + 2 * 0.70710678f), 1e-3);

    // Replacing the animation puts keyed attachments back to the setup pose.
    state.SetAnimation(0, "Rest", true);
    // Applied without an update in between, so the reset comes from changing the animation and not
    // from time passing.
    state.Apply(s);
    EXPECT_EQ(s.FindSlot("Badge")->attachmentName, "");
    EXPECT_FLOAT_EQ(s.FindBone("arm")->rotation, 0);
}

TEST(AnimationStateTest, UnknownAnimationWarnsAndKeepsWhatPlays) {
    engine::LogCapture log;
    AnimationState state(Data());
    auto rest = state.SetAnimation(0, "Rest", true);
    // The failed call returns nothing, logs the name and must leave the running entry in place,
    // checked below by comparing with `rest`.
    EXPECT_FALSE(state.SetAnimation(0, "Dance", true));
    EXPECT_TRUE(log.Contains("Animation not found: Dance"));
    EXPECT_EQ(state.GetCurrent(0), rest);
}

TEST(AnimationStateTest, QueuedAnimationTakesOverAtTheEndWithTheTimeLeftOver) {
    AnimationState state(Data());
    std::vector<std::string> log;
    // Both handlers write to one log, so the order of ending and starting can be checked, not just
    // that both happened.
    state.Start.Add([&](engine::TrackEntry* e) { log.push_back("start " + e->GetAnimation()->name); });
    state.End.Add([&](engine::TrackEntry* e) { log.push_back("end " + e->GetAnimation()->name); });
    state.SetAnimation(0, "Wave", false);
    auto rest = state.AddAnimation(0, "Rest", true);
    state.Update(0.9f);
    EXPECT_NE(state.GetCurrent(0), rest);
    state.Update(0.3f);
    EXPECT_EQ(state.GetCurrent(0), rest);
    // 0.9 + 0.3 is 1.2 s, which is 0.2 s past the end of "Wave". That remainder goes to the next
    // animation, so a chain does not lose time at frame borders.
    EXPECT_NEAR(rest->TrackTime(), 0.2f, 1e-5);
    EXPECT_EQ(log, (std::vector<std::string>{"start Wave", "end Wave", "start Rest"}));

    // Behind a loop, a queued one-shot waits for the end of the running cycle.
    auto wave = state.AddAnimation(0, "Wave", false);
    // "Rest" lasts 2 s and is 0.2 s into its first cycle. The delay is 2.0, not the remaining 1.8,
    // so it is counted from the start of the running entry.
    EXPECT_NEAR(wave->Delay(), 2.0f, 1e-5);
    // Brings the track to 1.9 s, just before the cycle's end; the next step reaches 2.1 s and the
    // switch happens.
    state.Update(1.7f);
    EXPECT_EQ(state.GetCurrent(0), rest);
    state.Update(0.2f);
    EXPECT_EQ(state.GetCurrent(0), wave);
}

// The handler replaces the very entry whose completion is being reported, from inside Update().
// The state must survive that, and the new entry must take handlers of its own.
TEST(AnimationStateTest, HandlersMaySetTheNextAnimationWhileCompletionsAreRaised) {
    AnimationState state(Data());
    auto first = state.SetAnimation(0, "Wave", false);
    int restCompletions = 0;
    first->Complete.Add([&](engine::TrackEntry*) {
        auto next = state.SetAnimation(0, "Rest", true);
        next->Complete.Add([&](engine::TrackEntry*) { ++restCompletions; });
    });
    state.Update(1.0f);
    ASSERT_TRUE(state.GetCurrent(0));
    EXPECT_EQ(state.GetCurrent(0)->GetAnimation()->name, "Rest");
    // Exactly one cycle of "Rest". A count of 1 shows that the handler added inside the callback
    // works and that the replaced entry does not set it off.
    state.Update(2.0f);
    EXPECT_EQ(restCompletions, 1);
}

// On the engine: the component advances in scaled frame time.
class SkeletonAnimationTest : public testsupport::EngineTest {
protected:
    // Builds an avatar from the in-memory rig by handing the data over directly instead of naming
    // an asset. Data and time scale are set before Initialize(), and no animation is started, so
    // each test chooses its own.
    engine::SkeletonAnimation* Make(float timeScale = 1) {
        auto* go = engine::GameObject::Create("Avatar");
        auto* anim = go->AddComponent<engine::SkeletonAnimation>();
        anim->skeletonData = Data();
        anim->timeScale = timeScale;
        EXPECT_TRUE(anim->Initialize());
        return anim;
    }
};

TEST_F(SkeletonAnimationTest, CompletionsAndEventsOncePerCycleForLoopsAndOnceForOneShots) {
    struct Case {
        bool loop;
        float timeScale;
        double seconds;
        int completions;
        int pings;
    };
    // Expected counts follow from seconds times scale. In the third case 2.1 s at double speed
    // make 4.2 s: cycles end at 1, 2, 3 and 4, and events fall at 0.5, 1.5, 2.5 and 3.5. The last
    // case stops at 0.9 s, after the event but before the first completion.
    const Case cases[] = {
        {true, 1, 3.6, 3, 4},   // cycles end at 1, 2, 3; events at 0.5, 1.5, 2.5, 3.5
        {false, 1, 3.6, 1, 1},  // a one-shot holds its last pose after one completion
        {true, 2, 2.1, 4, 4},   // twice as fast: 4.2 s of animation
        {true, 1, 0.9, 0, 1},
    };
    for (auto& c : cases) {
        auto* anim = Make(c.timeScale);
        auto entry = anim->GetAnimationState()->SetAnimation(0, "Wave", c.loop);
        int completions = 0, pings = 0, pingValue = 0;
        entry->Complete.Add([&](engine::TrackEntry*) { ++completions; });
        anim->GetAnimationState()->Event.Add([&](engine::TrackEntry*, const engine::AnimationEvent& e) {
            ++pings;
            pingValue = e.intValue;
        });
        StepSeconds(c.seconds);
        EXPECT_EQ(completions, c.completions) << "loop " << c.loop << " scale " << c.timeScale;
        EXPECT_EQ(pings, c.pings) << "loop " << c.loop << " scale " << c.timeScale;
        if (pings) {
            // 3 is the "int" of the Ping event in the rig, so the event's data is checked along
            // with its timing.
            EXPECT_EQ(pingValue, 3);
        }
        // The handlers hold references to this pass's counters, so the avatar is destroyed and a
        // frame stepped before those go out of scope.
        engine::Destroy(anim->gameObject());
        Step();
    }
}

TEST_F(SkeletonAnimationTest, DrawListFollowsTheObjectTransform) {
    auto* anim = Make();
    anim->gameObject()->localPosition = {50, 60, 0};
    anim->gameObject()->localScale = {2, 2, 1};
    auto items = anim->BuildDrawList();
    ASSERT_FALSE(items.empty());
    // Body hangs on the root bone with no offset, so its transform shows the object's own position
    // and scale directly.
    EXPECT_NEAR(items[0].transform.tx, 50, 1e-4);
    EXPECT_NEAR(items[0].transform.a, 2, 1e-4);
    EXPECT_EQ(items[0].slot, "Body");
}

// Two avatars play the same animation and differ only in `unscaledTime`. With the time scale at 0,
// half a second of frames must leave one at 0 and move the other to 0.5.
TEST_F(SkeletonAnimationTest, StoppedTimeFreezesTheAnimationUnlessItUsesRealTime) {
    auto* scaled = Make();
    auto* real = Make();
    real->unscaledTime = true;
    scaled->GetAnimationState()->SetAnimation(0, "Wave", true);
    real->GetAnimationState()->SetAnimation(0, "Wave", true);
    engine::Time::SetTimeScale(0);
    StepSeconds(0.5);
    EXPECT_FLOAT_EQ(scaled->GetAnimationState()->GetCurrent(0)->TrackTime(), 0);
    EXPECT_NEAR(real->GetAnimationState()->GetCurrent(0)->TrackTime(), 0.5f, 1e-4);
}

}  // namespace
