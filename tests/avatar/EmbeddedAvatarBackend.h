#pragma once
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "backend/BackendController.h"
#include "backend/GameController.h"
#include "backend/NetworkController.h"
#include "backend/PlayerAvatar.h"
#include "backend/avatar/AvatarPictures.h"
#include "backend/avatar/DownloadedAvatarImages.h"
#include "platform/backend/BackendClient.h"
#include "platform/backend/BackendHttpDoor.h"
#include "platform/backend/BackendService.h"
#include "platform/http/HttpClient.h"
#include "platform/images/ImageDownloader.h"

namespace avatartest {

// The game's backend as a test runs it: the service on a SQLite file of a fresh temporary
// folder behind its in-process door, a guest logged in, the game's facades over it, and the
// avatars' pictures through an image downloader whose disk cache sits in the same folder.
class EmbeddedAvatarBackend {
public:
    using Pump = std::function<bool(const std::function<bool()>&)>;

    ~EmbeddedAvatarBackend() {
        AvatarImages::SetShared(nullptr);
        downloader.reset();
        client.reset();
        http.reset();
        service.reset();
        std::error_code ec;
        if (!dir.empty()) std::filesystem::remove_all(dir, ec);
    }

    // False (with the reason in `why`) when the service or the login fails.
    bool Start(const std::string& name, const Pump& pump, std::string* why, double pictureTimeout = 15) {
        dir = std::filesystem::temp_directory_path() / ("avatar-" + name + "-" + std::to_string(::getpid()));
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        platform::BackendServiceOptions options;
        options.databasePath = (dir / "backend.sqlite").string();
        auto seed = platform::BackendSeed::LoadDefault(why);
        if (!seed) return false;
        options.seed = *seed;
        service = platform::BackendService::Open(std::move(options), why);
        if (!service) return false;
        http = std::make_shared<platform::HttpClient>();
        platform::BackendHttpDoor::RegisterLocal(http->Local(), service);
        client = std::make_shared<platform::BackendClient>(http, platform::BackendHttpDoor::LOCAL_URL);
        bool done = false, ok = false;
        client->LoginWithCustomId("avatar-" + name, true, [&](const platform::BackendCallResult& r) {
            ok = r.ok;
            if (!r.ok && why) *why = r.errorReport;
            done = true;
        });
        if (!pump([&] { return done; }) || !ok) return false;
        Norv::Backend::NetworkController::SetInstance(std::make_shared<Norv::Backend::NetworkController>(
            std::make_unique<Norv::Backend::BackendController>(client, http)));
        downloader = std::make_shared<platform::ImageDownloader>(http, platform::ImageDownloader::Options{dir / "images", 2 * 1024 * 1024,
                                                                                                            pictureTimeout});
        images = std::make_shared<DownloadedAvatarImages>(downloader);
        AvatarImages::SetShared(images);
        return true;
    }

    std::filesystem::path dir;
    std::shared_ptr<platform::BackendService> service;
    std::shared_ptr<platform::HttpClient> http;
    std::shared_ptr<platform::BackendClient> client;
    std::shared_ptr<platform::ImageDownloader> downloader;
    std::shared_ptr<DownloadedAvatarImages> images;
};

// A woman in her own items, and a man in his.
inline PlayerAvatar StoredFemale() {
    PlayerAvatar a;
    a.silhouette = "1";
    a.hair = "cabelo_cacheado";
    a.skinColor = "pele_clara";
    a.shirt = "camiseta_amarela";
    a.necklace = "colar_perolas";
    a.glasses = "oculos_redondo";
    a.hat = "chapeu_palha";
    return a;
}
inline PlayerAvatar DrawnMale() {
    PlayerAvatar a;
    a.silhouette = "0";
    a.hair = "cabelo_moicano";
    a.skinColor = "pele_morena";
    a.shirt = "camiseta_listrada";
    a.necklace = "colar_ouro";
    a.glasses = "oculos_sol";
    a.hat = "chapeu_bone";
    return a;
}

}  // namespace avatartest
