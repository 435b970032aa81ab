/*
 * Looks for a picture in memory, then on disk, then on the network, and takes bytes from the last
 * two only if SDL_image can decode them. Fetch puts a caller on the address's waiting list; the
 * first one starts the work and later ones just wait. From then on the work has to end in Finish,
 * which remembers a success, removes the list and posts the result to those on it. A path that
 * skipped Finish would leave later callers of that address waiting for good.
 */
#include "platform/images/ImageDownloader.h"

#include <SDL_image.h>
#include <openssl/evp.h>

#include <fstream>
#include <sstream>

#include "engine/core/Dispatcher.h"
#include "engine/core/Log.h"
#include "platform/http/Url.h"

namespace platform {

namespace {
// Gives a name made only of hex digits, since an address can hold characters that file names
// cannot. Each byte makes two digits: 0xAF becomes "af".
std::string Digest(const std::string& text) {
    unsigned char out[EVP_MAX_MD_SIZE];
    unsigned int n = 0;
    EVP_Digest(text.data(), text.size(), out, &n, EVP_sha256(), nullptr);
    static const char* digits = "0123456789abcdef";
    std::string hex;
    for (unsigned int i = 0; i < n; ++i) {
        hex.push_back(digits[out[i] >> 4]);
        hex.push_back(digits[out[i] & 15]);
    }
    return hex;
}

std::optional<std::string> ReadFile(const std::filesystem::path& path, size_t maxBytes) {
    std::error_code ec;
    auto size = std::filesystem::file_size(path, ec);
    // The size is checked before reading, so a file over the limit is not loaded and counts as not
    // cached.
    if (ec || size > maxBytes) return std::nullopt;
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

bool WriteFile(const std::filesystem::path& path, const std::string& bytes) {
    std::error_code ec;
    std::filesystem::create_directories(path.parent_path(), ec);
    auto temp = path;
    temp += ".part";
    {
        // The end of this block closes the stream, so its buffer is flushed before the rename
        // gives the file its final name.
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        if (!out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()))) {
            std::filesystem::remove(temp, ec);
            return false;
        }
    }
    std::filesystem::rename(temp, path, ec);
    if (ec) std::filesystem::remove(temp, ec);
    return !ec;
}
}  // namespace

ImageDownloader::ImageDownloader(std::shared_ptr<HttpClient> h, Options o)
    : http(std::move(h)), options(std::move(o)), pending(std::make_shared<std::map<std::string, std::vector<Callback>>>()) {}

std::filesystem::path ImageDownloader::CacheFile(const std::string& url) const {
    return options.cacheDirectory / (Digest(url) + ".img");
}

bool ImageDownloader::Decode(const std::string& bytes, int* width, int* height) {
    // The stream reads straight from bytes without a copy; the 1 passed to IMG_Load_RW makes it
    // close the stream, on failure too.
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    if (!rw) return false;
    SDL_Surface* surface = IMG_Load_RW(rw, 1);
    if (!surface) return false;
    *width = surface->w;
    *height = surface->h;
    SDL_FreeSurface(surface);
    return *width > 0 && *height > 0;
}

void ImageDownloader::Fetch(const std::string& url, Callback done) {
    auto post = [done](ImageResult r) {
        if (done) engine::MainThreadDispatcher::Post([done, r] { done(r); });
    };
    if (auto it = ready.find(url); it != ready.end()) {
        post(it->second);
        return;
    }
    auto& waiting = (*pending)[url];
    // Null callbacks from Start are added too: the size of the list is what shows that a download
    // is already running.
    waiting.push_back(done);
    if (waiting.size() > 1) return;  // already on its way

    ImageResult result;
    auto parsed = Url::Parse(url);
    if (!parsed || (parsed->scheme != "http" && parsed->scheme != "https" && parsed->scheme != "local")) {
        result.error = "address not allowed for pictures";
        Finish(url, result);
        return;
    }
    auto file = CacheFile(url);
    if (auto bytes = ReadFile(file, options.maxBytes)) {
        if (Decode(*bytes, &result.width, &result.height)) {
            result.ok = true;
            result.fromDisk = true;
            result.bytes = std::make_shared<const std::string>(std::move(*bytes));
            Finish(url, result);
            return;
        }
        std::error_code ec;
        std::filesystem::remove(file, ec);  // a damaged copy is fetched again
    }
    HttpRequest req = HttpRequest::Get(url);
    req.timeoutSeconds = options.timeoutSeconds;
    req.maxBodyBytes = options.maxBytes;
    // The answer may come after the downloader is gone. The callback holds its own share of the
    // alive flag and must test it before it touches any member.
    http->Send(std::move(req), [this, url, file, alive = alive](const HttpResponse& response) {
        if (!*alive) return;
        ImageResult r;
        if (!response.Answered()) r.error = std::string("no answer: ") + ToString(response.error);
        else if (!response.Succeeded()) r.error = "HTTP " + std::to_string(response.status);
        else if (!Decode(response.body, &r.width, &r.height)) r.error = "not a picture";
        else {
            r.ok = true;
            r.bytes = std::make_shared<const std::string>(response.body);
            if (!WriteFile(file, response.body)) engine::Log::Warning("[Images] A picture could not be kept on disk");
        }
        Finish(url, r);
    });
}

void ImageDownloader::Finish(const std::string& url, ImageResult result) {
    if (result.ok) ready[url] = result;
    else engine::Log::Warning("[Images] Picture refused: " + result.error);
    auto it = pending->find(url);
    if (it == pending->end()) return;
    // Moved out first, as erase destroys the list. With the entry gone, a Fetch after a failure
    // starts a new try.
    std::vector<Callback> callbacks = std::move(it->second);
    pending->erase(it);
    for (auto& cb : callbacks)
        if (cb) engine::MainThreadDispatcher::Post([cb, result] { cb(result); });
}

}  // namespace platform
