/*
 * Checks the gate that limits how often saving an avatar asks for an interstitial ad. The fixture
 * replaces the wall clock with a settable calendar time and counts the ad requests that come over
 * the data event bus. The gate's memory is a text value in the preferences, so the tests both read
 * it back after a save and plant values of their own before one.
 */
#include "engine/core/Preferences.h"
#include "foundation/ads/AdManagerStruct.h"
#include "menus/AvatarAdGate.h"
#include "tests/support/EngineFixture.h"

class AvatarAdGateTest : public testsupport::EngineTest {
protected:
    int requests = 0;
    std::string placement;
    std::tm now{};
    void SetUp() override {
        EngineTest::SetUp();
        Keldrun::DataEvent::Register<AdManagerStruct>([this](const AdManagerStruct& r) {
            if (r.AdType == AdManagerStruct::AdTypes::Interstitial) ++requests, placement = r.SceneName;
        });
        Set(2026, 12, 30, 23, 58, 0);
    }
    void Set(int y, int mo, int d, int h, int mi, int s) {
        now = {};
        // std::tm counts years from 1900 and months from 0, so December 2026 is stored as 126 and
        // 11.
        now.tm_year = y - 1900, now.tm_mon = mo - 1, now.tm_mday = d, now.tm_hour = h, now.tm_min = mi, now.tm_sec = s;
    }
    bool Save() {
        // The lambda reads the member when the gate calls it, so a Set before the next Save is
        // enough to move the clock.
        return AvatarAdGate::OnAvatarSaved([this] { return now; });
    }
    std::string Stored() { return engine::Preferences::GetString(AvatarAdGate::LAST_AVATAR_AD, "<none>"); }
};

TEST_F(AvatarAdGateTest, AtMostOneAdEveryFiveMinutesStoringTheShownOnesTime) {
    EXPECT_TRUE(Save());  // never shown: the default 01/01/1970 is long ago
    EXPECT_EQ(placement, "Avatar");
    EXPECT_EQ(Stored(), "12/30/2026 23:58:00");
    Set(2026, 12, 30, 23, 59, 30);
    EXPECT_FALSE(Save());
    EXPECT_EQ(Stored(), "12/30/2026 23:58:00");  // the shown one's time stays
    Set(2026, 12, 31, 0, 2, 59);                   // 4 min 59 s: across midnight and the year end
    EXPECT_FALSE(Save());
    // From 23:58:00 to 00:03:00 is exactly 300 s, so the limit itself already allows an ad.
    Set(2026, 12, 31, 0, 3, 0);
    EXPECT_TRUE(Save());
    EXPECT_EQ(Stored(), "12/31/2026 00:03:00");
    EXPECT_EQ(requests, 2);
}

TEST_F(AvatarAdGateTest, StoredValuesReadOrCountAsLongAgo) {
    struct Case {
        const char* stored;
        bool asks;
    };
    const Case cases[] = {
        {"01/01/1970", true},            // the default text
        {"12/30/2026 23:53:00", true},    // exactly five minutes ago
        {"12/30/2026 23:53:01", false},   // a second short of five minutes
        {"12/30/2026 23:57:00", false},   // one minute ago
        {"30/12/2026 23:57:00", true},    // day first: does not read, long ago
        {"12/30/2026 11:57:00 PM", true}, // 12-hour form: does not read
        {"", true},
        {"banana", true},
        {"13/01/2026 10:00:00", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        // Writing the key for each case also replaces the time that a granted save stored in the
        // case before.
        engine::Preferences::SetString(AvatarAdGate::LAST_AVATAR_AD, c.stored);
        requests = 0;
        EXPECT_EQ(Save(), c.asks);
    }
    EXPECT_EQ(AvatarAdGate::FormatTime(now), "12/30/2026 23:58:00");
    auto back = AvatarAdGate::ParseTime("07/04/2026 09:05:03");
    ASSERT_TRUE(back);
    EXPECT_EQ(AvatarAdGate::FormatTime(*back), "07/04/2026 09:05:03");
}
