/*
 * Runs the picture downloader against a handler in the same process that answers by path and
 * counts the requests for each path. The tests compare these counts with the answers to tell a
 * cached picture, a shared download and a refusal apart. Make builds every downloader over the
 * same folder and client, so two in a row act like two runs of the game. FetchNow turns the
 * callback into a return value by stepping the engine.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/images/ImageDownloader.h"
#include "tests/support/EngineFixture.h"

namespace {

const unsigned char PNG_1X1[] = {
    0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a, 0x00, 0x00, 0x00, 0x0d, 0x49, 0x48, 0x44, 0x52, 0x00, 0x00,
    0x00, 0x01, 0x00, 0x00, 0x00, 0x01, 0x08, 0x06, 0x00, 0x00, 0x00, 0x1f, 0x15, 0xc4, 0x89, 0x00, 0x00, 0x00,
    0x0d, 0x49, 0x44, 0x41, 0x54, 0x78, 0xda, 0x63, 0x64, 0xf8, 0xcf, 0x50, 0x0f, 0x00, 0x03, 0x86, 0x01, 0x80,
    0x5a, 0x34, 0x7d, 0x6b, 0x00, 0x00, 0x00, 0x00, 0x49, 0x45, 0x4e, 0x44, 0xae, 0x42, 0x60, 0x82};

class ImageDownloaderTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The folder carries the name of the running test, so two tests never share cached
        // pictures.
        dir = std::filesystem::temp_directory_path() /
              (std::string("images-") + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Clears what an aborted run may have left; a leftover file would make the first fetch
        // come from disk.
        std::filesystem::remove_all(dir);
        http = std::make_shared<platform::HttpClient>(
            std::vector<std::shared_ptr<platform::IHttpTransport>>{std::make_shared<platform::LocalTransport>()});
        http->Local().Register("pics", [this](const platform::HttpRequest&, const platform::Url& url) {
            // Counted before the path is looked at, so refused and unknown pictures count as
            // requests too.
            ++requests[url.path];
            if (url.path == "/ok.png") return platform::HttpResponse::Status(200, std::string(reinterpret_cast<const char*>(PNG_1X1), sizeof PNG_1X1));
            if (url.path == "/big.png") return platform::HttpResponse::Status(200, std::string(5000, 'x'));
            if (url.path == "/text.png") return platform::HttpResponse::Status(200, "isto não é uma imagem");
            return platform::HttpResponse::Status(404, "sem imagem");
        });
    }
    void TearDown() override {
        std::filesystem::remove_all(dir);
        EngineTest::TearDown();
    }
    std::unique_ptr<platform::ImageDownloader> Make() {
        // Under these options the 5000-byte body of /big.png is expected to be refused as too
        // large.
        return std::make_unique<platform::ImageDownloader>(http, platform::ImageDownloader::Options{dir, 1000, 5});
    }
    // The callback writes into the two locals while StepUntil runs the engine. If no answer comes,
    // the check fails with the address and the default-built result is returned.
    platform::ImageResult FetchNow(platform::ImageDownloader& d, const std::string& url) {
        platform::ImageResult out;
        bool done = false;
        d.Fetch(url, [&](const platform::ImageResult& r) {
            out = r;
            done = true;
        });
        EXPECT_FALSE(done);  // never inside the call
        EXPECT_TRUE(StepUntil([&] { return done; }, 20)) << url;
        return out;
    }
    std::filesystem::path dir;
    std::shared_ptr<platform::HttpClient> http;
    std::map<std::string, int> requests;
};

TEST_F(ImageDownloaderTest, ASecondFetchComesFromDiskWithoutARequest) {
    auto first = Make();
    auto r = FetchNow(*first, "local://pics/ok.png");
    ASSERT_TRUE(r.ok) << r.error;
    EXPECT_EQ(r.width, 1);
    EXPECT_FALSE(r.fromDisk);
    // The first downloader is gone before the second exists, so nothing it held in memory can
    // answer the second fetch.
    first.reset();
    auto second = Make();  // a new run: only the disk remembers
    auto again = FetchNow(*second, "local://pics/ok.png");
    EXPECT_TRUE(again.ok);
    EXPECT_TRUE(again.fromDisk);
    EXPECT_EQ(requests["/ok.png"], 1);
}

TEST_F(ImageDownloaderTest, OneDownloadPerAddress) {
    auto d = Make();
    int answers = 0;
    // All three are asked before the engine steps, so they overlap. Adding r.ok counts only
    // successful answers.
    for (int i = 0; i < 3; ++i) d->Fetch("local://pics/ok.png", [&](const platform::ImageResult& r) { answers += r.ok; });
    // Start takes no callback and must join the running download as well: answers stays at 3 and
    // the count at 1.
    d->Start("local://pics/ok.png");
    Step(5);
    EXPECT_EQ(answers, 3);
    EXPECT_EQ(requests["/ok.png"], 1);
}

TEST_F(ImageDownloaderTest, RefusalsAreReportedAndNotKept) {
    struct Case {
        const char* url;
        const char* error;
        // A 2 means the refusal was not remembered and the second attempt asked again; a 0 means
        // the address was turned down before any request.
        int requestsAfterTwo;
    } cases[] = {
        {"local://pics/missing.png", "HTTP 404", 2},
        {"local://pics/big.png", "no answer: too large", 2},
        {"local://pics/text.png", "not a picture", 2},
        {"file:///etc/passwd", "address not allowed for pictures", 0},
    };
    auto d = Make();
    for (const auto& c : cases) {
        for (int attempt = 0; attempt < 2; ++attempt) {
            auto r = FetchNow(*d, c.url);
            EXPECT_FALSE(r.ok) << c.url;
            EXPECT_EQ(r.error, c.error) << c.url;
        }
        auto path = platform::Url::Parse(c.url);
        // Looking up a path that was never asked for inserts a 0, so the file address passes
        // whether or not it parses.
        EXPECT_EQ(requests[path ? path->path : ""], c.requestsAfterTwo) << c.url;
        EXPECT_FALSE(std::filesystem::exists(d->CacheFile(c.url))) << c.url;
        EXPECT_TRUE(log.Contains("Picture refused")) << c.url;
    }
    EXPECT_EQ(d->Cached(), 0u);
}

}  // namespace
