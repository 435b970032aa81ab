// Member by member damage to every asset file kind: a log line naming the file and the
// member, the member's default or the entry left out, and the rest of the file kept.
#include <cmath>

#include "engine/audio/AudioMixer.h"
#include "engine/audio/SoundTable.h"
#include "engine/skeleton/AnimationState.h"
#include "engine/skeleton/SkeletonData.h"
#include "foundation/notifications/NotificationScriptable.h"
#include "foundation/scenes/SceneName.h"
#include "foundation/sound/SoundPropertyLibrary.h"
#include "backend/avatar/TemplatesEquip.h"
#include "minigames/bubbles/Bubble.h"
#include "minigames/bubbles/BubbleRoundConfig.h"
#include "minigames/penalty/RouletteScene.h"
#include "tests/readers/ReaderFixture.h"

namespace readertest {
namespace {

using nlohmann::json;

TEST(NotificationReaderTest, DamagedEntryIsLeftOutAndTheOtherKept) {
    // The first entry fills every member and is the one that gets damaged. The second has only a
    // type and a text, so it also shows that value, colour and duration may be absent.
    const json good = json::parse(R"([
        {"type": "NoMoney", "value": 18, "notificationText": "Sem moedas", "notificationColor": [1, 2, 3, 4], "duration": 2.5},
        {"type": "JoinGuest", "notificationText": "Convidado"}])");
    // The usual outcome here: a damaged entry is dropped as a whole, not repaired, and its
    // neighbour stays.
    auto onlyGuest = [](const NotificationDictionary& d) {
        EXPECT_EQ(d.size(), 1u);
        EXPECT_EQ(d.count(NotificationTypes::JoinGuest), 1u);
    };
    // Each row gives a name, the damage done to the document, a fragment of the expected log line
    // or null, and a check of what was read. The value must agree with the type if it is present,
    // so the text "18" is refused just like a huge number. 1e39 is a finite double but exceeds the
    // largest float, about 3.4e38, and is therefore treated like infinity.
    const std::vector<Damage<NotificationDictionary>> cases = {
        {"type is a number", [](json& j) { j[0]["type"] = 18; },
         "t.json entry 0: member 'type' is a number, not a text; entry left out", onlyGuest},
        {"type is missing", [](json& j) { j[0].erase("type"); }, "entry 0: member 'type' is missing", onlyGuest},
        {"type is null", [](json& j) { j[0]["type"] = nullptr; }, "entry 0: member 'type' is null", onlyGuest},
        {"type is empty", [](json& j) { j[0]["type"] = ""; }, "unknown type", onlyGuest},
        {"text is a list", [](json& j) { j[0]["notificationText"] = {1}; }, "member 'notificationText' is a list",
         onlyGuest},
        {"value is text", [](json& j) { j[0]["value"] = "18"; }, "value does not match", onlyGuest},
        {"value is huge", [](json& j) { j[0]["value"] = json::parse("18446744073709551615"); }, "value does not match",
         onlyGuest},
        {"duration is huge", [](json& j) { j[0]["duration"] = 1e39; }, "duration is not a number", onlyGuest},
        {"duration is infinite", [](json& j) { j[0]["duration"] = INF; }, "duration is not a number", onlyGuest},
        {"duration is nested", [](json& j) { j[0]["duration"] = NestedValue(100); }, "duration is not a number",
         onlyGuest},
        {"colour byte is huge", [](json& j) { j[0]["notificationColor"] = {1e300, 2, 3, 4}; }, "colour", onlyGuest},
        {"entry is a number", [](json& j) { j[0] = 5; }, "entry 0 left out: not an object", onlyGuest},
        {"optional members missing", [](json& j) { j[0] = {{"type", "NoMoney"}, {"notificationText", "x"}}; }, nullptr,
         [](const NotificationDictionary& d) {
             // The size check is fatal because at() below would throw for a missing entry. The
             // expected 1.5 is the reader's default, as the damaged entry no longer carries its
             // 2.5.
             ASSERT_EQ(d.size(), 2u);
             EXPECT_FLOAT_EQ(d.at(NotificationTypes::NoMoney).duration, 1.5f);
         }},
    };
    // The name passed here is the one that the log lines must begin with.
    RunDamages<NotificationDictionary>(good, cases, [](const json& j) { return NotificationDictionaryFromJson(j, "t.json"); });
}

TEST(MixerReaderTest, MistypedMembersTakeTheirDefaults) {
    // The undamaged mixer starts in the Loud snapshot, with Music at 6. A check that finds 0
    // therefore proves that the damaged member was not used.
    const json good = json::parse(R"({
        "groups": [{"name": "Master", "exposed": "MasterVolume"}, {"name": "Music", "parent": "Master", "exposed": "MusicVolume"}],
        "snapshots": {"Default": {}, "Loud": {"Music": 6}}, "initialSnapshot": "Loud"})");
    using Mixer = std::shared_ptr<engine::AudioMixer>;
    auto musicDb = [](const Mixer& m) {
        // Starts at a value that no case expects, so a lookup that fails can't pass for a volume
        // of 0.
        float db = 99;
        EXPECT_TRUE(m->GetFloat("MusicVolume", db));
        return db;
    };
    // A volume that a float can't hold is refused and logged, and the group stays at 0. One that
    // is only far too low, such as -1e30, still fits a float and is silently raised to the lowest
    // level. A mistyped parent puts the group under Master.
    const std::vector<Damage<Mixer>> cases = {
        {"initial snapshot is a number", [](json& j) { j["initialSnapshot"] = 3; },
         "mixer.json: member 'initialSnapshot' is a number, not a text; using the default",
         [&](const Mixer& m) {
             ASSERT_TRUE(m);
             EXPECT_EQ(m->SnapshotNames().size(), 2u);
             // Losing the name of the initial snapshot means starting from Default, which sets no
             // volume for Music, and not from Loud.
             EXPECT_FLOAT_EQ(musicDb(m), 0);
         }},
        {"initial snapshot is null", [](json& j) { j["initialSnapshot"] = nullptr; }, "'initialSnapshot' is null",
         [](const Mixer& m) { ASSERT_TRUE(m); }},
        {"initial snapshot is missing", [](json& j) { j.erase("initialSnapshot"); }, nullptr,
         [](const Mixer& m) { ASSERT_TRUE(m); }},
        {"volume is a text", [](json& j) { j["snapshots"]["Loud"]["Music"] = "loud"; }, "'Loud': member 'Music' is not a volume",
         [&](const Mixer& m) {
             ASSERT_TRUE(m);
             EXPECT_FLOAT_EQ(musicDb(m), 0);
         }},
        {"volume is huge", [](json& j) { j["snapshots"]["Loud"]["Music"] = 1e39; }, "member 'Music' is not a volume",
         [&](const Mixer& m) { EXPECT_FLOAT_EQ(musicDb(m), 0); }},
        {"volume is infinite", [](json& j) { j["snapshots"]["Loud"]["Music"] = INF; }, "member 'Music' is not a volume",
         [&](const Mixer& m) { EXPECT_FLOAT_EQ(musicDb(m), 0); }},
        {"volume far below silence", [](json& j) { j["snapshots"]["Loud"]["Music"] = -1e30; }, nullptr,
         [&](const Mixer& m) { EXPECT_FLOAT_EQ(musicDb(m), engine::AudioMixer::MIN_DB); }},
        {"parent is a number", [](json& j) { j["groups"][1]["parent"] = 0; }, "entry 1: member 'parent' is a number",
         [](const Mixer& m) { EXPECT_EQ(m->FindGroup("Music")->Parent(), m->FindGroup("Master")); }},
        {"exposed is an object", [](json& j) { j["groups"][1]["exposed"] = json::object(); }, "member 'exposed' is an object",
         [](const Mixer& m) {
             // A mistyped exposed name leaves nothing to look the volume up by, so the call must
             // report false.
             float db;
             EXPECT_FALSE(m->GetFloat("MusicVolume", db));
         }},
    };
    RunDamages<Mixer>(good, cases, [](const json& j) { return engine::AudioMixer::FromJson(j, nullptr, "mixer.json"); });
}

// Both readers of the sound list see the same damage.
struct Sounds {
    engine::SoundTable table;
    Keldrun::SoundPropertyLibrary library;
};

TEST(SoundListReaderTest, OneMistypedFieldCostsOnlyThatFieldOrEntry) {
    // Entry A fills every field that the cases damage, while B has nothing but its id and must
    // survive whatever happens to A.
    const json good = json::parse(R"({"sounds": [
        {"id": "A", "kind": "music", "loop": true, "clips": ["A", "A2"], "randomPitch": true, "min": 0.9, "max": 1.1,
         "tone": {"notes": [440, 0], "noteSeconds": 0.2, "volume": 0.5, "wave": "square"}},
        {"id": "B"}]})");
    // For damage that costs one field: neither reader may drop the entry.
    auto both = [](const Sounds& s) {
        EXPECT_EQ(s.table.Entries().size(), 2u);
        EXPECT_EQ(s.library.Entries().size(), 2u);
    };
    // For damage to the id, without which an entry can't be kept. Both readers have to agree on
    // that, or a sound would be known to one and not to the other.
    auto onlyB = [](const Sounds& s) {
        ASSERT_EQ(s.table.Entries().size(), 1u);
        EXPECT_EQ(s.table.Entries()[0].id, "B");
        ASSERT_EQ(s.library.Entries().size(), 1u);
        EXPECT_EQ(s.library.Entries()[0].id, "B");
    };
    // Returns a reference into the sounds passed in, so it is valid only as long as they are. The
    // at() throws if the table is unexpectedly empty, where plain indexing would be undefined.
    auto a = [](const Sounds& s) -> const engine::SoundEntry& { return s.table.Entries().at(0); };
    // How much is lost depends on the field. One bad note empties the whole note list, whereas a
    // bad clip is skipped and the good one before it stays. Numbers outside their range fall back
    // to the default, which is 1 for both pitch limits. The long tone asks for 400 notes of 9
    // seconds, or 3600 seconds; to stay within a minute at most 6 notes may remain, since 6 * 9 =
    // 54 and 7 * 9 = 63.
    const std::vector<Damage<Sounds>> cases = {
        {"loop is a text", [](json& j) { j["sounds"][0]["loop"] = "yes"; },
         "s.json entry 0: member 'loop' is a text, not a true/false; using the default",
         [&](const Sounds& s) {
             both(s);
             EXPECT_TRUE(a(s).loop);  // music loops by default
             EXPECT_TRUE(s.library.Entries()[0].loop);
         }},
        {"id is a number", [](json& j) { j["sounds"][0]["id"] = 7; }, "entry 0: member 'id' is a number", onlyB},
        {"id is missing", [](json& j) { j["sounds"][0].erase("id"); }, "entry 0: member 'id' is missing", onlyB},
        {"entry is a list", [](json& j) { j["sounds"][0] = {1, 2}; }, "entry 0: member 'id' is missing", onlyB},
        {"kind is null", [](json& j) { j["sounds"][0]["kind"] = nullptr; }, "member 'kind' is null",
         [&](const Sounds& s) {
             both(s);
             // A null kind makes the entry an effect, although the file's other members describe
             // music.
             EXPECT_EQ(a(s).kind, engine::SoundKind::Effect);
         }},
        {"a note is a text", [](json& j) { j["sounds"][0]["tone"]["notes"][1] = "C"; }, "member 'notes' has a text at 1",
         [&](const Sounds& s) { EXPECT_TRUE(a(s).tone.notes.empty()); }},
        {"a note is huge", [](json& j) { j["sounds"][0]["tone"]["notes"][0] = 1e39; }, "member 'notes' has a number at 0",
         [&](const Sounds& s) { EXPECT_TRUE(a(s).tone.notes.empty()); }},
        {"note length is huge", [](json& j) { j["sounds"][0]["tone"]["noteSeconds"] = 1e30; }, "'noteSeconds' is outside",
         [&](const Sounds& s) { EXPECT_FLOAT_EQ(a(s).tone.noteSeconds, engine::ToneSpec{}.noteSeconds); }},
        {"volume is infinite", [](json& j) { j["sounds"][0]["tone"]["volume"] = INF; }, "member 'volume' is out of range",
         [&](const Sounds& s) { EXPECT_FLOAT_EQ(a(s).tone.volume, engine::ToneSpec{}.volume); }},
        {"tone of an hour", [](json& j) { j["sounds"][0]["tone"]["notes"] = std::vector<float>(400, 440.f); j["sounds"][0]["tone"]["noteSeconds"] = 9; },
         "is longer than a minute", [&](const Sounds& s) { EXPECT_LE(a(s).tone.notes.size() * 9, 60u); }},
        {"clips hold a number", [](json& j) { j["sounds"][0]["clips"] = {"A", 1}; }, "member 'clips' has a number at 1",
         [](const Sounds& s) { EXPECT_EQ(s.library.Entries()[0].clips, std::vector<std::string>{"A"}); }},
        {"pitch is huge", [](json& j) { j["sounds"][0]["max"] = 1e39; }, "member 'max' is out of range",
         [](const Sounds& s) { EXPECT_FLOAT_EQ(s.library.Entries()[0].max, 1.f); }},
        {"pitch is zero", [](json& j) { j["sounds"][0]["min"] = 0; }, "member 'min' is outside",
         [](const Sounds& s) { EXPECT_FLOAT_EQ(s.library.Entries()[0].min, 1.f); }},
        {"sounds is an object", [](json& j) { j["sounds"] = json::object(); }, "s.json: member 'sounds' is not a list",
         [](const Sounds& s) { EXPECT_TRUE(s.table.Entries().empty()); }},
    };
    RunDamages<Sounds>(good, cases, [](const json& j) {
        // The same damaged document goes to both readers, so the rows can compare their results
        // side by side.
        return Sounds{engine::SoundTable::FromJson(j, nullptr, "s.json"), Keldrun::SoundPropertyLibrary::FromJson(j, nullptr, "s.json")};
    });
}

TEST(AvatarTemplateReaderTest, AMistypedTemplateCostsItsMemberOrItsEntry) {
    // Only Shirts has a frame, and most of the damage is done there; Hats serves as the untouched
    // neighbour.
    const json good = json::parse(R"({"templates": {
        "Shirts": {"slotMale": "Camisa", "attachmentMale": "camisa", "frame": {"x": 0, "y": 75, "width": 172, "height": 154}},
        "Hats": {"slotMale": "ChapeuFrente", "attachmentMale": "chapeu_frente"}}})");
    using Table = std::vector<Equip>;
    // Looks a template up by its key, since the checks should not depend on the order in which the
    // reader stores them. The result points into the table, or is null if the key is absent.
    auto find = [](const Table& t, StoreTypes k) -> const Equip* {
        for (auto& e : t)
            if (e.Type == k) return &e;
        return nullptr;
    };
    // A frame with one unusable number is dropped entirely, because the other three describe no
    // rectangle. Two kinds of wrong key are told apart in the log: Genre is a known key that has
    // no pictures, while Capa is no key at all. In both cases the two good templates stay.
    const std::vector<Damage<Table>> cases = {
        {"slot is a number", [](json& j) { j["templates"]["Shirts"]["slotMale"] = 7; }, "member 'slotMale' is a number",
         [&](const Table& t) {
             ASSERT_EQ(t.size(), 2u);
             // The mistyped slot is left empty, but the template itself remains in the table.
             EXPECT_EQ(find(t, StoreTypes::Shirts)->SlotMale, "");
             EXPECT_EQ(find(t, StoreTypes::Hats)->SlotMale, "ChapeuFrente");
         }},
        {"frame is too large", [](json& j) { j["templates"]["Shirts"]["frame"]["width"] = 1e300; }, "member 'width'",
         [&](const Table& t) { EXPECT_FALSE(find(t, StoreTypes::Shirts)->hasFrame); }},
        {"template is a text", [](json& j) { j["templates"]["Shirts"] = "x"; }, "template 'Shirts' is not an object",
         [&](const Table& t) {
             ASSERT_EQ(t.size(), 1u);
             EXPECT_TRUE(find(t, StoreTypes::Hats));
         }},
        {"a key without pictures", [](json& j) { j["templates"]["Genre"] = j["templates"]["Hats"]; },
         "template 'Genre' is for a key without pictures (configuration error)",
         [&](const Table& t) {
             EXPECT_EQ(t.size(), 2u);
             // The count alone would not show which template was left out, so the key is looked up
             // as well.
             EXPECT_FALSE(find(t, StoreTypes::Genre));
         }},
        {"an unknown key", [](json& j) { j["templates"]["Capa"] = j["templates"]["Hats"]; }, "template 'Capa' names no equipment key",
         [&](const Table& t) { EXPECT_EQ(t.size(), 2u); }},
        {"templates is a list", [](json& j) { j["templates"] = json::array(); }, "member 'templates' is not an object",
         [](const Table& t) { EXPECT_TRUE(t.empty()); }},
    };
    RunDamages<Table>(good, cases, [](const json& j) { return TemplatesEquip::FromJson(j, "i.json"); });
}

class BubbleKindReaderTest : public ::testing::Test {
protected:
    // The library is reached through static calls and would outlive the test, so it is emptied to
    // keep kinds loaded here out of later tests.
    void TearDown() override { BubbleLibrary::Clear(); }
};

TEST_F(BubbleKindReaderTest, BrokenReferencesAreLeftOutAndTheKindIsWhole) {
    // Two team entries, so that a case can spoil one and show that the other is kept. The points
    // and the rarity differ from the values that damaged members fall back to, which are 0 and
    // Common.
    const json good = json::parse(R"({"class": "SpecialBubble", "scoreableTeams": ["Azul"], "color": "FF6FB5",
        "rarity": "Rare", "points": 5, "teamBubble": [{"color": "Azul", "bubble": "Blue"}, {"color": "Amarelo", "bubble": "Yellow"}]})");
    auto special = [](const BubblePtr& k) {
        auto* sp = dynamic_cast<SpecialBubble*>(k.get());
        // Not a fatal check, because those can be used only in functions that return nothing. The
        // caller has to test the pointer itself.
        EXPECT_TRUE(sp);
        return sp;
    };
    // Builds a check for a given number of surviving team entries. The inner function captures by
    // value because it is run after this call has returned.
    auto whole = [&](size_t teams) {
        return [=](const BubblePtr& k) {
            auto* sp = special(k);
            ASSERT_TRUE(sp);
            EXPECT_EQ(sp->points, 5);
            EXPECT_EQ(sp->rarity, BubbleRarity::Rare);
            EXPECT_EQ(sp->teamBubble.size(), teams);
            // An entry that was kept must point to an actual kind; half-read entries would show up
            // here as null.
            for (auto& t : sp->teamBubble) EXPECT_TRUE(t.bubble);
        };
    };
    auto points = [](int expected) { return [=](const BubblePtr& k) { EXPECT_EQ(k->points, expected); }; };
    // The two large values for points fail at different steps. 2147483647 fits a 32-bit integer
    // but lies outside the limits set for this member, while 1e300 doesn't fit the type at all,
    // and the log wording differs accordingly. A mistyped class still yields a bubble, only not a
    // special one, so the kind stays usable.
    const std::vector<Damage<BubblePtr>> cases = {
        {"teamBubble: [1]", [](json& j) { j["teamBubble"] = {1}; },
         "Odd.json 'teamBubble' entry 0: is not an object; entry left out", whole(0)},
        {"one bad team entry", [](json& j) { j["teamBubble"][0] = 1; }, "'teamBubble' entry 0: is not an object", whole(1)},
        {"team colour is a number", [](json& j) { j["teamBubble"][1]["color"] = 2; },
         "'teamBubble' entry 1: member 'color' is a number", whole(1)},
        {"team kind is missing", [](json& j) { j["teamBubble"][1].erase("bubble"); }, "member 'bubble' is missing", whole(1)},
        {"teamBubble is a text", [](json& j) { j["teamBubble"] = "Blue"; }, "member 'teamBubble' is a text, not a list",
         whole(0)},
        {"points of int32 max", [](json& j) { j["points"] = 2147483647; }, "member 'points' is outside", points(0)},
        {"points of 1e300", [](json& j) { j["points"] = 1e300; }, "member 'points' is out of range", points(0)},
        {"points are a text", [](json& j) { j["points"] = "5"; }, "member 'points' is a text", points(0)},
        {"class is a number", [](json& j) { j["class"] = 3; }, "member 'class' is a number",
         [](const BubblePtr& k) { EXPECT_FALSE(dynamic_cast<SpecialBubble*>(k.get())); }},
        {"rarity is a list", [](json& j) { j["rarity"] = {"Rare"}; }, "member 'rarity' is a list",
         [](const BubblePtr& k) { EXPECT_EQ(k->rarity, BubbleRarity::Common); }},
        {"teams is a text", [](json& j) { j["scoreableTeams"] = "Azul"; }, "member 'scoreableTeams' is a text",
         [](const BubblePtr& k) { EXPECT_TRUE(k->scoreableTeams.empty()); }},
        {"inversions: [1]", [](json& j) { j = {{"class", "InvertBubble"}, {"inversions", {1}}}; },
         "'inversions' entry 0: is not an object", [](const BubblePtr& k) {
             auto* inv = dynamic_cast<InvertBubble*>(k.get());
             ASSERT_TRUE(inv);
             // With its only entry dropped, the list is empty but the kind is still of the class
             // that the document asked for.
             EXPECT_TRUE(inv->inversions.empty());
         }},
    };
    // The kind's name is passed without an extension; the log lines name it as Odd.json.
    RunDamages<BubblePtr>(good, cases, [](const json& j) { return BubbleLibrary::FromJson("Odd", j); });
}

TEST(BubbleRoundReaderTest, TheRoundIsReadWholeBeforeAnythingIsBuilt) {
    // Two kinds and two spawners, so that losing one can be told from losing the whole list.
    const json good = json::parse(R"({"kinds": ["Blue", "Yellow"],
        "bot": {"kinds": ["Yellow"], "minTimeToWait": 0.5, "maxTimeToWait": 1.0},
        "spawnBox": [0.5, 0.4], "spawners": [[0, 0], [1.5, -2]]})");
    using Config = BubbleRoundConfig;
    // Only the count is checked, so the same function serves whichever of the two spawners was
    // damaged.
    auto spawners = [](size_t n) { return [=](const Config& c) { EXPECT_EQ(c.spawners.size(), n); }; };
    // Lists lose just the entry that is wrong: a numeric kind leaves Yellow, and a bad spawner
    // leaves the other one. A spawner needs exactly usable coordinates, so one number, two texts,
    // infinity or 1e39 all cost the entry. The spawn box is a single setting, so one bad size,
    // including a negative one, brings back the default for the box.
    const std::vector<Damage<Config>> cases = {
        {"bot is a number", [](json& j) { j["bot"] = 5; }, "r.json: member 'bot' is a number, not an object",
         [](const Config& c) {
             EXPECT_TRUE(c.botKinds.empty());
             // Compared with a freshly made configuration rather than a written number, so a
             // changed default doesn't break the test.
             EXPECT_FLOAT_EQ(c.botMinTimeToWait, Config{}.botMinTimeToWait);
             EXPECT_EQ(c.kinds.size(), 2u);
             // Damage to the bot's part must not reach the kinds and spawners next to it.
             EXPECT_EQ(c.spawners.size(), 2u);
         }},
        {"bot kinds is a text", [](json& j) { j["bot"]["kinds"] = "Yellow"; }, "member 'kinds' is a text",
         [](const Config& c) { EXPECT_TRUE(c.botKinds.empty()); }},
        {"a kind is a number", [](json& j) { j["kinds"][0] = 1; }, "member 'kinds' has a number at 0",
         [](const Config& c) { EXPECT_EQ(c.kinds, std::vector<std::string>{"Yellow"}); }},
        {"spawner at 1e39", [](json& j) { j["spawners"][0] = {1e39, 0}; }, "'spawners' entry 0: is not an [x, y]", spawners(1)},
        {"spawner at infinity", [](json& j) { j["spawners"][1] = {0, -INF}; }, "'spawners' entry 1", spawners(1)},
        {"spawner of one number", [](json& j) { j["spawners"][0] = {1}; }, "'spawners' entry 0", spawners(1)},
        {"spawner of texts", [](json& j) { j["spawners"][0] = {"0", "0"}; }, "'spawners' entry 0", spawners(1)},
        {"spawners is an object", [](json& j) { j["spawners"] = json::object(); }, "member 'spawners' is an object",
         spawners(0)},
        {"spawn box of 1e39", [](json& j) { j["spawnBox"] = {1e39, 1}; }, "member 'spawnBox' is not two sizes",
         [](const Config& c) { EXPECT_FLOAT_EQ(c.spawnBox.x, Config{}.spawnBox.x); }},
        {"negative spawn box", [](json& j) { j["spawnBox"] = {-1, 1}; }, "member 'spawnBox'",
         [](const Config& c) { EXPECT_FLOAT_EQ(c.spawnBox.x, Config{}.spawnBox.x); }},
        {"negative wait", [](json& j) { j["bot"]["minTimeToWait"] = -1; }, "member 'minTimeToWait' is outside",
         [](const Config& c) { EXPECT_FLOAT_EQ(c.botMinTimeToWait, Config{}.botMinTimeToWait); }},
        {"wait is null", [](json& j) { j["bot"]["maxTimeToWait"] = nullptr; }, "member 'maxTimeToWait' is null",
         [](const Config& c) { EXPECT_FLOAT_EQ(c.botMaxTimeToWait, Config{}.botMaxTimeToWait); }},
        {"document is a list", [](json& j) { j = json::array(); }, "r.json: is a list, not an object", spawners(0)},
    };
    RunDamages<Config>(good, cases, [](const json& j) { return BubbleRoundConfig::FromJson(j, "r.json"); });
}

TEST(RigReaderTest, NumbersOutOfRangeRefuseTheRigWithTheMemberNamed) {
    // The arm hangs from the root and the slot names both a bone and an attachment, so the rig is
    // complete until a case breaks one number in it.
    const json good = json::parse(R"({
        "bones": [{"name": "root"}, {"name": "arm", "parent": "root", "x": 10}],
        "slots": [{"name": "Body", "bone": "root", "attachment": "body"}],
        "skins": {"default": {"Body": {"body": {"type": "polygon", "points": [0, 0, 2, 0, 1, 2]}}}},
        "animations": {"Wave": {"duration": 1.0, "events": [{"time": 0.5, "name": "Ping", "int": 3}]}}})");
    // Bundles both outcomes of a load, because this reader reports trouble through an error text.
    // That is why the rows below expect no log line.
    struct Result {
        std::shared_ptr<engine::SkeletonData> data;
        std::string error;
    };
    // A refusal means no rig at all, not one with defaults, together with a reason that contains
    // the given fragment.
    auto refused = [](const char* why) {
        return [=](const Result& r) {
            EXPECT_FALSE(r.data);
            EXPECT_NE(r.error.find(why), std::string::npos) << r.error;
        };
    };
    // 1e-44 is not zero as a float, only extremely small, so a test for zero would let it through;
    // the reader asks for at least a millisecond. Event integers must be whole and fit 32 bits,
    // which rules out 2.5 and 1e30. The last row is the counterpart: the lowest 32-bit integer is
    // still accepted.
    const std::vector<Damage<Result>> cases = {
        {"bone at 1e39", [](json& j) { j["bones"][1]["x"] = 1e39; }, nullptr, refused("'x' is out of range")},
        {"bone rotation infinite", [](json& j) { j["bones"][1]["rotation"] = INF; }, nullptr,
         refused("'rotation' is out of range")},
        {"event int of 1e30", [](json& j) { j["animations"]["Wave"]["events"][0]["int"] = 1e30; }, nullptr,
         refused("'int' is not a whole number")},
        {"event int of a fraction", [](json& j) { j["animations"]["Wave"]["events"][0]["int"] = 2.5; }, nullptr,
         refused("'int' is not a whole number")},
        {"duration of 1e-44", [](json& j) { j["animations"]["Wave"]["duration"] = 1e-44; }, nullptr,
         refused("shorter than a millisecond")},
        {"polygon point of 1e39", [](json& j) { j["skins"]["default"]["Body"]["body"]["points"][2] = 1e39; }, nullptr,
         refused("polygon points")},
        {"shapes is a number", [](json& j) { j["skins"]["default"]["Body"]["body"] = {{"shapes", 3}}; }, nullptr,
         refused("'shapes' of body is not a list")},
        {"event int in range", [](json& j) { j["animations"]["Wave"]["events"][0]["int"] = -2147483648LL; }, nullptr,
         [](const Result& r) {
             ASSERT_TRUE(r.data) << r.error;
             // Written as a subtraction because 2147483648 doesn't fit an int, so its negation
             // would have a wider type.
             EXPECT_EQ(r.data->FindAnimation("Wave")->events[0].intValue, -2147483647 - 1);
         }},
    };
    RunDamages<Result>(good, cases, [](const json& j) {
        Result r;
        // The error text is filled through the pointer, so data and reason travel back together in
        // one result.
        r.data = engine::SkeletonData::FromJson(j, &r.error);
        return r;
    });
}

TEST(AnimationStateTest, ALoopOfADenormalDurationCompletesWithoutCounting) {
    auto anim = std::make_shared<engine::Animation>();
    anim->name = "Tiny";
    // Smaller than any normal float but not zero. Dividing even one frame by it, (1 / 60) / 1e-44,
    // gives about 1.7e42, which overflows a float to infinity, so the number of finished cycles
    // can't be counted.
    anim->duration = 1e-44f;
    // Set at time 0, the event would be due in each cycle, and firing it cycle by cycle would
    // practically not end. The test expects it not to fire at all.
    anim->events.push_back({0, "Tick", 0, 0, ""});
    // No skeleton data is needed, because the animation is handed over directly instead of being
    // looked up by name.
    engine::AnimationState state(nullptr);
    int completions = 0, events = 0;
    state.Complete.Add([&](engine::TrackEntry*) { ++completions; });
    state.Event.Add([&](engine::TrackEntry*, const engine::AnimationEvent&) { ++events; });
    ASSERT_TRUE(state.SetAnimation(0, anim, true));
    // The steps go from a normal frame to infinity and NaN, which no comparison or loop bound
    // inside the update may trip over.
    for (float dt : {1.f / 60, 1.f, 1e30f, std::numeric_limits<float>::infinity(), std::nanf("")}) state.Update(dt);
    // The loop must still report that it finished at least once; suppressing completions
    // altogether would also avoid the endless count.
    EXPECT_GE(completions, 1);
    EXPECT_LE(completions, 3);  // one per update that moved time, not one per cycle
    EXPECT_EQ(events, 0);
}

TEST(RouletteReaderTest, AnEntryWithoutATextSceneIsLeftOut) {
    // The second game is marked unavailable, so that a fallback to available can be seen in the
    // result.
    const json good = json::parse(R"({"games": [{"name": "Fio", "scene": "Minigame_Choque", "available": true},
                                                {"name": "Maçã", "scene": "Minigame_Maca", "available": false}]})");
    // Scene texts are resolved through this table, so it has to contain both scenes used above.
    const Keldrun::SceneTable table{{Keldrun::SceneName::Minigame_Choque, "Minigame_Choque"},
                                    {Keldrun::SceneName::Minigame_Maca, "Minigame_Maca"}};
    using Entries = std::vector<MinigameSceneStruct>;
    // Only the scene is essential. A mistyped name is replaced by the scene's name, and a mistyped
    // availability counts as true, even for the text "no". A game that is a nested list has no
    // members, so it is treated as having no scene.
    const std::vector<Damage<Entries>> cases = {
        {"scene is a number", [](json& j) { j["games"][0]["scene"] = 6; }, "g.json entry 0: member 'scene' is a number",
         [](const Entries& e) {
             ASSERT_EQ(e.size(), 1u);
             // Checks that the right entry is left, as the count alone would also fit if the good
             // one had been dropped.
             EXPECT_EQ(e[0].minigameName, "Maçã");
         }},
        {"name is a number", [](json& j) { j["games"][0]["name"] = 1; }, "member 'name' is a number",
         [](const Entries& e) { EXPECT_EQ(e.at(0).minigameName, "Minigame_Choque"); }},
        {"available is a text", [](json& j) { j["games"][1]["available"] = "no"; }, "member 'available' is a text",
         [](const Entries& e) { EXPECT_TRUE(e.at(1).available); }},
        {"games is a number", [](json& j) { j["games"] = 2; }, "no game list in g.json",
         [](const Entries& e) { EXPECT_TRUE(e.empty()); }},
        {"a game is a list", [](json& j) { j["games"][0] = NestedValue(50); }, "entry 0: member 'scene' is missing",
         [](const Entries& e) { EXPECT_EQ(e.size(), 1u); }},
    };
    // The table is captured by reference, which is fine because the cases run before this call
    // returns.
    RunDamages<Entries>(good, cases, [&](const json& j) { return RouletteEntriesFromJson(j, table, "g.json"); });
}

}  // namespace
}  // namespace readertest
