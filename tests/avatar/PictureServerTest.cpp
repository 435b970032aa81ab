// Avatar pictures over real sockets: a loopback picture server of the test's own holds each
// answer until the test releases it, in any order, or fails it, or never answers.
#include <gtest/gtest.h>
#include <httplib.h>

#include <condition_variable>
#include <fstream>
#include <mutex>
#include <set>
#include <sstream>
#include <thread>

#include "backend/avatar/DownloadedAvatarImages.h"
#include "tests/avatar/AvatarTestSupport.h"
#include "tests/http/HttpFixture.h"

using namespace avatartest;

namespace {

// Binary mode keeps the PNG bytes unchanged. A file that cannot be opened gives an empty string,
// not an error.
std::string ReadAsset(const std::string& path) {
    std::ifstream in(std::string(GAME_ASSETS_DIR) + "/" + path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// Request handlers run on the server's own threads while the test runs on another, so the asked
// and released names and the stop flag are read and written under the mutex.
class PictureServer {
public:
    PictureServer() {
        picture = ReadAsset("backend/images/chapeu_bone/ItemDefault.png");
        server.Get(R"(/p/(\w+)\.png)", [this](const httplib::Request& req, httplib::Response& res) {
            const std::string name = req.matches[1];
            std::unique_lock lock(mutex);
            // The name is recorded before the wait, so Asked() can report a request whose answer
            // is still held back.
            asked.insert(name);
            changed.notify_all();
            if (name.rfind("fail", 0) == 0) {
                res.status = 500;
                return;
            }
            // Held until released; "hang" ones until the server stops.
            changed.wait(lock, [&] { return stopping || released.count(name); });
            if (stopping) {
                res.status = 503;
                return;
            }
            res.set_content(picture, "image/png");
        });
        // The system picks a free port. Binding happens before the thread starts, so the port is
        // known by the time Url() is called.
        port = server.bind_to_any_port("127.0.0.1");
        thread = std::thread([this] { server.listen_after_bind(); });
        for (int i = 0; i < 5000 && !server.is_running(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ~PictureServer() {
        {
            // The flag must be set and the waiters woken before the server stops. A handler still
            // holding its answer would otherwise never return, and the join below would wait for
            // it forever.
            std::lock_guard lock(mutex);
            stopping = true;
        }
        changed.notify_all();
        server.stop();
        thread.join();
    }
    std::string Url(const std::string& name) const { return "http://127.0.0.1:" + std::to_string(port) + "/p/" + name + ".png"; }
    void Release(const std::string& name) {
        std::lock_guard lock(mutex);
        released.insert(name);
        changed.notify_all();
    }
    bool Asked(const std::string& name) {
        std::lock_guard lock(mutex);
        return asked.count(name) > 0;
    }

private:
    httplib::Server server;
    std::thread thread;
    int port = 0;
    std::string picture;
    std::mutex mutex;
    std::condition_variable changed;
    std::set<std::string> asked, released;
    bool stopping = false;
};

class PictureServerTest : public testsupport::HttpTest {
protected:
    void SetUp() override {
        HttpTest::SetUp();
        dir = std::filesystem::temp_directory_path() / ("avatar-pictures-" + std::to_string(::getpid()));
        // A picture left in this cache folder by an earlier run could be answered from disk
        // without ever reaching the server.
        std::filesystem::remove_all(dir);
        http = std::make_shared<platform::HttpClient>();
        // A short time-out, so the unanswered picture gives up soon.
        downloader = std::make_shared<platform::ImageDownloader>(http, platform::ImageDownloader::Options{dir, 2 * 1024 * 1024, 0.5});
        rig = Rig::Make(std::make_shared<DownloadedAvatarImages>(downloader));
    }
    void TearDown() override {
        // The server goes first, which ends any request still held while the client and downloader
        // exist.
        server.reset();
        rig = {};
        downloader.reset();
        http.reset();
        std::filesystem::remove_all(dir);
        HttpTest::TearDown();
    }
    void Hat(const std::string& name) { rig.equip->Equip(StoreTypes::Hats, MakeItem(name, {{"ItemDefault", server->Url(name)}})); }
    // The server sends the same bytes for every released name, so the picture's name, which is its
    // address, is what tells two hats apart.
    std::string Shown() {
        auto p = rig.PictureAt("Avatar_Masculino", "ChapeuFrente", "chapeu_frente");
        return p ? p->name : std::string();
    }
    std::filesystem::path dir;
    std::shared_ptr<platform::HttpClient> http;
    std::shared_ptr<platform::ImageDownloader> downloader;
    std::unique_ptr<PictureServer> server = std::make_unique<PictureServer>();
    Rig rig;
};

TEST_F(PictureServerTest, PicturesAnsweredInReverseOrderShowTheNewerItem) {
    Hat("older");
    Hat("newer");
    // Both requests must be in flight before either is released; otherwise the answers could not
    // arrive in reverse order.
    ASSERT_TRUE(PumpUntil([&] { return server->Asked("older") && server->Asked("newer"); }));
    server->Release("newer");
    ASSERT_TRUE(PumpUntil([&] { return rig.equip->PendingPictures() == 1; }));
    EXPECT_EQ(Shown(), server->Url("newer"));
    server->Release("older");
    ASSERT_TRUE(PumpUntil([&] { return rig.equip->PendingPictures() == 0; }));
    EXPECT_EQ(Shown(), server->Url("newer"));
    // The late answer for the older hat ends its pending ask but is not counted as applied.
    EXPECT_EQ(rig.equip->AppliedPictures(), 1);
}

TEST_F(PictureServerTest, AFailedOrTimedOutPictureLeavesItsSlot) {
    // Dresses the slot first, so that the failures below have a look to preserve.
    Hat("first");
    server->Release("first");
    ASSERT_TRUE(PumpUntil([&] { return rig.equip->PendingPictures() == 0; }));
    ASSERT_EQ(Shown(), server->Url("first"));
    // "failing" starts with "fail" and gets status 500 at once. "hanging" is simply never
    // released, so the downloader's 0.5 second time-out ends it.
    struct Case {
        const char* name;
        const char* line;
    } cases[] = {{"failing", "failed: HTTP 500; the slot keeps its look"},
                 {"hanging", "failed: no answer: timeout; the slot keeps its look"}};
    for (const auto& c : cases) {
        // Cleared per case, so the expected line cannot come from the previous one.
        log.Clear();
        Hat(c.name);
        ASSERT_TRUE(PumpUntil([&] { return rig.equip->PendingPictures() == 0; })) << c.name;
        EXPECT_EQ(Shown(), server->Url("first")) << c.name;
        EXPECT_TRUE(log.Contains(c.line)) << c.name;
    }
}

}  // namespace
