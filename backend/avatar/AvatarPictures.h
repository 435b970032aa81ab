#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "backend/BackendRecords.h"
#include "backend/StoreTypes.h"
#include "backend/avatar/GenreTypes.h"
#include "engine/skeleton/RuntimeImage.h"

// Which picture of a catalog item dresses which equipment key.
class AvatarPictures {
public:
    struct Tags {
        const char* preferred;
        const char* male;
        const char* female;
    };
    // The key's tags; null for keys without pictures (Genre, Addons, All).
    static const Tags* TagsOf(StoreTypes key);
    static bool HasRule(StoreTypes key) { return TagsOf(key) != nullptr; }

    struct Choice {
        std::string tag;  // the tag of the picture taken; empty when none was found
        std::string url;  // may be empty: a present empty address is taken as it comes
    };
    // The preferred tag's first picture with an address, else the first picture of the
    // gender's fallback tag.
    static Choice Pick(const Norv::Backend::CatalogItemRecord& item, StoreTypes key, GenreTypes genre);
};

// Fetches a picture by address for the avatars (a download or a cache hit). The callback comes
// later on the main thread, never inside the call: the picture, or null with the reason.
class IAvatarImages {
public:
    using Done = std::function<void(std::shared_ptr<const engine::RuntimeImage> picture, const std::string& error)>;
    virtual ~IAvatarImages() = default;
    virtual void Fetch(const std::string& url, Done done) = 0;
};

// The run's picture source (the app sets one over its image downloader); none set: every
// picture fails and avatars keep the rig's look.
class AvatarImages {
public:
    static std::shared_ptr<IAvatarImages> Shared();
    static void SetShared(std::shared_ptr<IAvatarImages> images);
};
