/*
 * Checks the file-backed protected store, the reachability watcher, the ranking week's date rules
 * and the device identifier. The storage and reachability tests run on a fresh engine with a
 * manual clock, so polling time passes only when a test steps it. The store tests reopen the same
 * file with new store objects, which proves that values come from the disk and not from memory.
 * The date and identifier tests are plain calls that need no engine.
 */
#include <sys/stat.h>

#include <filesystem>
#include <fstream>

#include "backend/DeviceIdentifier.h"
#include "backend/RankingWeek.h"
#include "platform/reachability/Reachability.h"
#include "platform/storage/ProtectedStore.h"
#include "tests/support/EngineFixture.h"

namespace fs = std::filesystem;
using namespace RankingWeek;

class StorageTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The process id keeps test processes that run side by side out of each other's directory.
        // Tests in one process share the name, so it is wiped before and after each.
        dir = fs::path(TEST_OUTPUT_DIR) / ("protected-" + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir);
        file = dir / "protected.json";
    }
    void TearDown() override {
        fs::remove_all(dir);
        EngineTest::TearDown();
    }
    fs::path dir, file;
};

TEST_F(StorageTest, TheProtectedFileIsPrivateReplacedWholeAndReadBack) {
    {
        // The block ends this store before the file is examined, so what follows sees only what
        // reached the disk.
        platform::FileProtectedStore store(file);
        EXPECT_FALSE(store.Get("DeviceAccount"));
        ASSERT_TRUE(store.Set("DeviceAccount", "{\"IdDevice\":\"abc\"}"));
        ASSERT_TRUE(store.Set("API_TOKEN", "t0k3n"));
    }
    struct stat st {};
    ASSERT_EQ(::stat(file.c_str(), &st), 0);
    // The mask drops the file type bits; 0600 is read and write for the owner and nothing for
    // group or others.
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    EXPECT_FALSE(fs::exists(dir / "protected.json.tmp"));
    platform::FileProtectedStore again(file);
    EXPECT_EQ(again.Get("DeviceAccount"), "{\"IdDevice\":\"abc\"}");
    EXPECT_TRUE(again.Remove("API_TOKEN"));
    EXPECT_FALSE(platform::FileProtectedStore(file).Get("API_TOKEN"));
    EXPECT_TRUE(again.Clear());
    EXPECT_FALSE(platform::FileProtectedStore(file).Get("DeviceAccount"));
    // "abc" is part of the stored value, so finding it in the log would mean that protected
    // content is written there.
    EXPECT_FALSE(log.Contains("abc"));
}

TEST_F(StorageTest, AnUnreadableFileIsMovedAsideWithAnErrorAndTheStoreStartsEmpty) {
    // Three kinds of damage: text that does not parse, valid JSON that is an array and not an
    // object, and bytes that are not valid UTF-8.
    for (const char* bad : {"{not json", "[1,2]", "\xff\xfe"}) {
        SCOPED_TRACE(bad);
        log.Clear();
        // All passes share one directory. A file set aside by the previous pass would satisfy the
        // existence check below even if this pass moved nothing.
        fs::remove(dir / "protected.json.unreadable");
        // The temporary stream closes at the end of the statement, so the bytes are in the file
        // before the store opens it.
        std::ofstream(file, std::ios::binary) << bad;
        platform::FileProtectedStore store(file);
        EXPECT_FALSE(store.Get("DeviceAccount"));
        EXPECT_TRUE(fs::exists(dir / "protected.json.unreadable"));
        EXPECT_FALSE(fs::exists(file));
        EXPECT_TRUE(log.HasErrors());
        ASSERT_TRUE(store.Set("k", "v"));
        EXPECT_EQ(platform::FileProtectedStore(file).Get("k"), "v");
        fs::remove(file);
    }
}

TEST_F(StorageTest, ReachabilityFollowsTheRouteAndReportsEachChangeOnce) {
    auto& r = platform::Reachability::Current();
    std::vector<platform::NetworkStatus> changes;
    r.StatusChanged.Add([&](platform::NetworkStatus s) { changes.push_back(s); });
    // A local address counts as connected at once and reports no change: the final list of changes
    // has no entry for it.
    r.WatchAddress("local://backend");
    EXPECT_EQ(r.Status(), platform::NetworkStatus::Connected);
    bool route = false;
    int probes = 0;
    // The probe reads `route` by reference, so flipping the variable decides the next poll.
    r.SetProbe([&](const std::string& host, int port) {
        ++probes;
        EXPECT_EQ(host, "backend.example");
        EXPECT_EQ(port, 8085);
        return route;
    });
    r.WatchAddress("http://backend.example:8085/x");
    // No frame has been stepped yet, so this status does not wait for the first poll interval.
    EXPECT_EQ(r.Status(), platform::NetworkStatus::NoDNSConnection);
    StepSeconds(2);
    EXPECT_EQ(probes, 1);
    route = true;
    // 2 s and 1.2 s make 3.2 s, just past the first interval, hence the second probe.
    StepSeconds(1.2);  // polled every 3 s
    EXPECT_EQ(probes, 2);
    EXPECT_EQ(r.Status(), platform::NetworkStatus::Connected);
    // At 6.3 s the third probe has run. It finds the route still up, so the list stays at two
    // changes.
    StepSeconds(3.1);
    EXPECT_EQ(changes, (std::vector<platform::NetworkStatus>{platform::NetworkStatus::NoDNSConnection, platform::NetworkStatus::Connected}));
    r.SetStatus(platform::NetworkStatus::WalledGarden);
    StepSeconds(6);
    EXPECT_EQ(r.Status(), platform::NetworkStatus::WalledGarden);  // a set status holds, no probes
    EXPECT_EQ(probes, 3);
    // A route check on the loopback needs no network.
    EXPECT_TRUE(platform::Reachability::HasRoute("127.0.0.1", 9));
}

// Case and surrounding spaces do not matter, and numbers run from 0 for Sunday to 6 for Saturday.
// What falls outside, such as "7", "-1", an unknown word or nothing, reads as Sunday.
TEST(RankingWeekTest, WeekdaysReadByNameOrNumberElseSunday) {
    struct Case {
        const char* text;
        DayOfWeek day;
    } cases[] = {{"Sunday", DayOfWeek::Sunday},   {"monday", DayOfWeek::Monday},   {" FRIDAY ", DayOfWeek::Friday},
                 {"saturday", DayOfWeek::Saturday}, {"3", DayOfWeek::Wednesday},  {"6", DayOfWeek::Saturday},
                 {"7", DayOfWeek::Sunday},         {"segunda", DayOfWeek::Sunday}, {"", DayOfWeek::Sunday},
                 {"-1", DayOfWeek::Sunday}};
    for (const auto& c : cases) EXPECT_EQ(ParseDayOfWeek(c.text), c.day) << c.text;
}

TEST(RankingWeekTest, DatesReadInBothFormsAndTheTargetIsTheNextResetDayAt21) {
    auto d = ParseInvariant("12/27/2026 21:30:05");
    ASSERT_TRUE(d);
    EXPECT_EQ(d->ToInvariantString(), "12/27/2026 21:30:05");
    EXPECT_EQ(d->Weekday(), DayOfWeek::Sunday);
    EXPECT_TRUE(ParseInvariant("2000-01-01"));
    EXPECT_TRUE(ParseInvariant("2026-12-27T08:00:00"));
    // Impossible days, months and hours are refused, and so are a time without seconds and
    // trailing text.
    for (const char* bad : {"", "2026-02-30", "13/01/2026", "12/27/2026 24:00:00", "12/27/2026 21:30", "abc", "12/27/2026x"})
        EXPECT_FALSE(ParseInvariant(bad)) << bad;
    LocalDateTime lateSunday{2026, 12, 27, 23, 0, 0};
    // On the reset day itself the target stays on that day even when 21:00 has passed: 23:00 on
    // Sunday still gives 21:00 the same evening, not a week later.
    EXPECT_EQ(NextResetTarget(lateSunday, DayOfWeek::Sunday).ToInvariantString(), "12/27/2026 21:00:00");
    EXPECT_EQ(NextResetTarget(lateSunday, DayOfWeek::Monday).ToInvariantString(), "12/28/2026 21:00:00");
    // 31 December 2026 is a Thursday, so Saturday lies two days on and the target crosses into the
    // next year.
    EXPECT_EQ(NextResetTarget({2026, 12, 31, 1, 0, 0}, DayOfWeek::Saturday).ToInvariantString(), "01/02/2027 21:00:00");
    // The week is open at both ends: one hour before the target is inside, while exactly seven
    // days before and the target itself are outside.
    EXPECT_TRUE(InWeekBefore({2026, 12, 27, 20, 0, 0}, {2026, 12, 27, 21, 0, 0}));
    EXPECT_FALSE(InWeekBefore({2026, 12, 20, 21, 0, 0}, {2026, 12, 27, 21, 0, 0}));
    EXPECT_FALSE(InWeekBefore({2026, 12, 27, 21, 0, 0}, {2026, 12, 27, 21, 0, 0}));
}

TEST(DeviceIdentifierTest, TheGamesIdentifierIsAKeyedHashOfTheMachineId) {
    std::string machine = "4c4c4544003957108052b4c04f384833";
    std::string id = DeviceIdentifier::FromMachineId(machine);
    EXPECT_EQ(id.size(), 32u);
    EXPECT_EQ(id.find_first_not_of("0123456789abcdef"), std::string::npos);
    EXPECT_EQ(id, DeviceIdentifier::FromMachineId(machine));
    EXPECT_NE(id, machine);
    // Dropping the first character and appending one keeps the length, so the difference must come
    // from the content.
    EXPECT_NE(id, DeviceIdentifier::FromMachineId(machine.substr(1) + "0"));
}
