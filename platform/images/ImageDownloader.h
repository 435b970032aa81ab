#pragma once
#include <cstddef>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/http/HttpClient.h"

namespace platform {

struct ImageResult {
    bool ok = false;
    std::string error;  // why not, for the log and the caller
    int width = 0;
    int height = 0;
    bool fromDisk = false;
    std::shared_ptr<const std::string> bytes;  // the file as downloaded
};

// Downloads pictures into a disk cache: http(s) and local addresses only, at most `maxBytes`,
// kept only when they decode as a picture. Failures are reported and not kept, so a later
// fetch tries again. One download per address at a time. Main thread only; callbacks arrive
// on the main thread, never inside the call.
class ImageDownloader {
public:
    using Callback = std::function<void(const ImageResult&)>;
    struct Options {
        std::filesystem::path cacheDirectory;
        size_t maxBytes = 2 * 1024 * 1024;
        double timeoutSeconds = 15;
    };

    ImageDownloader(std::shared_ptr<HttpClient> http, Options options);

    // Starts the download (when not cached) without waiting for it.
    void Start(const std::string& url) { Fetch(url, nullptr); }
    void Fetch(const std::string& url, Callback done);
    // Pictures held in memory (decoded and kept).
    size_t Cached() const { return ready.size(); }
    std::filesystem::path CacheFile(const std::string& url) const;

private:
    struct State;
    void Finish(const std::string& url, ImageResult result);
    static bool Decode(const std::string& bytes, int* width, int* height);

    std::shared_ptr<HttpClient> http;
    Options options;
    std::map<std::string, ImageResult> ready;
    std::shared_ptr<std::map<std::string, std::vector<Callback>>> pending;
    std::shared_ptr<bool> alive = std::make_shared<bool>(true);

public:
    ~ImageDownloader() { *alive = false; }
};

}  // namespace platform
