#pragma once
#include <memory>

#include "backend/avatar/AvatarPictures.h"
#include "platform/images/ImageDownloader.h"

// Avatar pictures through the image downloader and its disk cache, decoded afresh for every
// ask so a replaced picture is freed with the attachment that showed it.
class DownloadedAvatarImages : public IAvatarImages {
public:
    explicit DownloadedAvatarImages(std::shared_ptr<platform::ImageDownloader> downloader) : downloader(std::move(downloader)) {}
    void Fetch(const std::string& url, Done done) override;
    platform::ImageDownloader& Downloader() { return *downloader; }

private:
    std::shared_ptr<platform::ImageDownloader> downloader;
};
