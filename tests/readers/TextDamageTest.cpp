// Every reader of files and answers, given damaged text: no crash, nothing read, a log line.
#include <string>
#include <vector>

#include "backend/Controller.h"
#include "backend/PlayerStruct.h"
#include "engine/core/JsonRead.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/SoundTable.h"
#include "engine/skeleton/SkeletonData.h"
#include "foundation/notifications/NotificationScriptable.h"
#include "foundation/scenes/SceneName.h"
#include "foundation/sound/SoundPropertyLibrary.h"
#include "backend/avatar/TemplatesEquip.h"
#include "match/questions/Question.h"
#include "minigames/bubbles/Bubble.h"
#include "minigames/bubbles/BubbleRoundConfig.h"
#include "minigames/penalty/RouletteScene.h"
#include "platform/questions/LocalQuestionService.h"
#include "platform/questions/QuestionServiceSettings.h"
#include "tests/readers/ReaderFixture.h"

namespace readertest {
namespace {

using nlohmann::json;
using Norv::Game::VornaOuQuelta::Controllers::Controller;
using Norv::VornaOuQuelta::Questions::ParseQuestion;
using Norv::VornaOuQuelta::Questions::QuestionFromJson;

// Turns a failed load into a null value, so the FromJson readers below are also tested on being
// handed null.
json LoadOrNull(const std::string& path) { return engine::Resources::LoadJson(path).value_or(json()); }
// A failed load becomes an empty text, which the answer parsers must refuse like an empty
// document.
std::string TextOf(const std::string& path) { return engine::Resources::LoadText(path).value_or(""); }

// Boils a reader down to one number so that unrelated formats can share one test: the entries it
// found, or 1 and 0 where it gives a single value. The two counts must differ in a row, or damage
// could not be told from success.
struct Reader {
    const char* name;
    const char* path;      // where the document is written under the assets root
    // The damage helpers depend on its shape. It needs a quote for the broken bytes to follow, and
    // an outer bracket with something inside, because the deep part is inserted with a comma after
    // it.
    std::string good;      // a valid document
    size_t goodCount;      // what `read` gives for it
    size_t damagedCount;   // what it gives for text it cannot read (its defaults)
    bool logs;             // the reader itself logs unreadable text (answer parsers give a reason instead)
    std::function<size_t(const std::string& path)> read;
};

// A static, so the returned reference stays valid after the call. It knows just the one scene that
// the roulette document names.
const Keldrun::SceneTable& RouletteTable() {
    static const Keldrun::SceneTable table{{Keldrun::SceneName::Minigame_Choque, "Minigame_Choque"}};
    return table;
}

// The mixer is the one row whose damaged count is not 0: LoadOrDefault still hands out a mixer
// then, and that one has a single snapshot.
std::vector<Reader> Readers() {
    return {
        {"notifications", "notifications/n.json",
         R"([{"type": "NoMoney", "value": 18, "notificationText": "Sem moedas"}])", 1, 0, true,
         [](const std::string& p) { return LoadNotificationDictionary(p).size(); }},
        {"mixer", "audio/mixer.json",
         R"({"groups": [{"name": "Master"}], "snapshots": {"Default": {}, "Loud": {"Master": 3}}})", 2, 1, true,
         [](const std::string& p) { return engine::AudioMixer::LoadOrDefault(p)->SnapshotNames().size(); }},
        {"sound table", "audio/sounds.json", R"({"sounds": [{"id": "A"}, {"id": "B"}]})", 2, 0, true,
         [](const std::string& p) { return engine::SoundTable::FromJson(LoadOrNull(p), nullptr, p).Entries().size(); }},
        {"sound library", "audio/sounds.json", R"({"sounds": [{"id": "A"}, {"id": "B"}]})", 2, 0, true,
         [](const std::string& p) {
             return Keldrun::SoundPropertyLibrary::FromJson(LoadOrNull(p), nullptr, p).Entries().size();
         }},
        {"avatar templates", "rigs/AvatarItems.json", R"({"templates": {"Hats": {"slotMale": "ChapeuFrente"}}})", 1, 0,
         true, [](const std::string& p) { return TemplatesEquip::FromJson(LoadOrNull(p), p).size(); }},
        {"bubble kind", "minigames/bubbles/Odd.json", R"({"class": "Bubble", "points": 2})", 1, 0, true,
         [](const std::string&) {
             // Cleared before the load so that a kind from the previous text is not handed back,
             // and again afterwards so that this one does not stay. The path is unused, as the
             // library is asked by name; that name has to match the file in this row.
             BubbleLibrary::Clear();
             auto kind = BubbleLibrary::Load("Bubbles/Odd");
             BubbleLibrary::Clear();
             // Comparing the points shows that the document was really read, not just that some
             // kind came back.
             return size_t(kind && kind->points == 2);
         }},
        {"bubble round", "minigames/round.json", R"({"spawners": [[0, 0], [1, 1]]})", 2, 0, true,
         [](const std::string& p) { return BubbleRoundConfig::FromJson(LoadOrNull(p), p).spawners.size(); }},
        {"rig", "rigs/Odd.json", R"({"bones": [{"name": "root"}, {"name": "arm", "parent": "root"}]})", 2, 0, true,
         [](const std::string& p) {
             // The same file name is read again with each damaged text, so a rig kept from the
             // good one would hide the damage.
             engine::SkeletonData::ClearCache();
             auto rig = engine::SkeletonData::Load(p);
             engine::SkeletonData::ClearCache();
             return rig ? rig->Bones().size() : 0;
         }},
        {"roulette", "minigames/roulette.json", R"({"games": [{"scene": "Minigame_Choque"}]})", 1, 0, true,
         [](const std::string& p) { return LoadRouletteEntries(p, RouletteTable()).size(); }},
        {"question bank", "questions/bank.json",
         R"([{"Title": "T", "Answer1": "a", "Answer2": "b", "Answer3": "c", "CorrectAnswerID": 2}])", 1, 0, true,
         [](const std::string& p) {
             // The callback tells the bank whether an entry reads as a question and passes the
             // reason on through why.
             auto bank = platform::LocalQuestionService::LoadFromAssets(
                 p, [](const nlohmann::ordered_json& e, std::string* why) { return QuestionFromJson(e, why).has_value(); });
             return bank ? bank->Count() : 0;
         }},
        {"remote settings", "settings/remote_settings.json", R"({"A": "1", "B": "2"})", 2, 0, true,
         [](const std::string& p) { return Controller::SettingsFromJson(LoadOrNull(p), p).size(); }},
        {"service settings", "settings/services.json", R"({"QuestionServiceUrl": "https://q.example/"})", 1, 0, true,
         [](const std::string& p) {
             // The document has a slash at the end of the address and the expected text has none,
             // so a match gives 1 only if the setting was read and the slash dropped.
             return size_t(platform::QuestionServiceSettings::Resolve(engine::Resources::LoadJson(p), nullptr) ==
                           "https://q.example");
         }},
        {"question answer", "answer.json",
         R"({"Title": "T", "Answer1": "a", "Answer2": "b", "Answer3": "c", "CorrectAnswerID": 2})", 1, 0, false,
         [](const std::string& p) { return size_t(ParseQuestion(TextOf(p)).has_value()); }},
        {"player record", "player.json", R"({"PlayerMoney": 5, "PlayerAvatar": {"hat": "h"}})", 1, 0, false,
         [](const std::string& p) { return size_t(PlayerStruct::FromJson(TextOf(p)).has_value()); }},
    };
}

// The brackets are balanced, as in [[[]]] for 3, so nothing but the depth can be wrong with the
// text.
std::string Deep(int depth) { return std::string(size_t(depth), '[') + std::string(size_t(depth), ']'); }

// A good document with a member (or an element) nested past the limit.
std::string WithDeepPart(const std::string& good) {
    // The first bracket decides what may be inserted: an object needs a member name, a list takes
    // the bare value. {"A": "1"} becomes {"deep": [[...]], "A": "1"}, which is still well-formed,
    // and the inserted part alone is one level past the limit.
    const size_t at = good.find_first_of("[{");
    const bool object = good[at] == '{';
    return good.substr(0, at + 1) + (object ? "\"deep\": " : "") + Deep(engine::JSON_MAX_DEPTH + 1) + ", " +
           good.substr(at + 1);
}

// The good document with one broken byte inside its first text.
std::string WithBrokenUtf8(const std::string& good) {
    // The bytes 0xff and 0xfe occur nowhere in UTF-8, so quotes and brackets stay intact and only
    // the encoding is broken. In these documents the first text is a member name.
    const size_t quote = good.find('"');
    return good.substr(0, quote + 1) + "\xff\xfe" + good.substr(quote + 1);
}

// TempAssets already brings the ::testing::Test base, so only the parameter interface is added;
// TestWithParam would bring that base a second time.
class TextDamageTest : public TempAssets, public ::testing::WithParamInterface<Reader> {};

TEST_P(TextDamageTest, DamagedTextReadsAsNothingWithALogLine) {
    const Reader& r = GetParam();
    // The good document goes first: with a wrong path or a wrong reader, the damaged reads could
    // give their expected counts for the wrong reason.
    Write(r.path, r.good);
    {
        engine::LogCapture log;
        EXPECT_EQ(r.read(r.path), r.goodCount) << Lines(log);
    }
    // Each good document ends with its outer closing bracket, so cutting it in half leaves that
    // bracket open. 1e999 is neither a list nor an object, and is too large for a double as well.
    const struct {
        const char* what;
        std::string text;
    } damages[] = {
        {"empty", ""},
        {"blank", "  \n"},
        {"truncated", r.good.substr(0, r.good.size() / 2)},
        {"invalid UTF-8", WithBrokenUtf8(r.good)},
        {"200000 deep", Deep(200000)},
        {"a member nested too deep", WithDeepPart(r.good)},
        {"a bare number", "1e999"},
    };
    for (const auto& d : damages) {
        SCOPED_TRACE(d.what);
        Write(r.path, d.text);
        // Made anew for each damage and after the file is written, so a line logged for an earlier
        // text cannot satisfy this one.
        engine::LogCapture log;
        EXPECT_EQ(r.read(r.path), r.damagedCount);
        if (r.logs) {
            EXPECT_FALSE(log.Lines().empty());
        }
    }
}

INSTANTIATE_TEST_SUITE_P(EveryReader, TextDamageTest, ::testing::ValuesIn(Readers()),
                         [](const ::testing::TestParamInfo<Reader>& info) {
                             // GoogleTest accepts only letters, digits and underscores in these
                             // names, so "sound table" becomes sound_table. The names must also
                             // stay unique after the change.
                             std::string n = info.param.name;
                             for (char& c : n)
                                 if (c == ' ') c = '_';
                             return n;
                         });

}  // namespace
}  // namespace readertest
