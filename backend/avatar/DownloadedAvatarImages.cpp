/*
 * Asks the image downloader for the address and decodes the bytes it returns, so the callback gets
 * either a picture with an empty error or null with a reason.
 */
#include "backend/avatar/DownloadedAvatarImages.h"

#include "platform/images/RuntimeImageDecoder.h"

void DownloadedAvatarImages::Fetch(const std::string& url, Done done) {
    downloader->Fetch(url, [done = std::move(done), url](const platform::ImageResult& r) {
        if (!done) return;
        if (!r.ok || !r.bytes) {
            done(nullptr, r.error.empty() ? "no picture" : r.error);
            return;
        }
        auto picture = platform::RuntimeImageDecoder::Decode(*r.bytes, url);
        if (!picture) done(nullptr, "not a picture");
        else done(picture, {});
    });
}
