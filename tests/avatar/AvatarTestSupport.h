/*
 * Gives avatar tests a dressing rig and a picture source they control by hand. A test builds a Rig
 * around a HeldImages, equips items made with MakeItem, answers the recorded asks in the order it
 * wants, and reads back which picture a slot shows. Pictures are told apart by name, which
 * HeldImages sets to the address asked for.
 */
#pragma once
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "backend/BackendRecords.h"
#include "backend/avatar/AvatarEquip.h"
#include "backend/avatar/AvatarPictures.h"
#include "backend/avatar/TemplatesEquip.h"
#include "engine/core/GameObject.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/skeleton/Skin.h"

namespace avatartest {

using Item = Norv::Backend::CatalogItemRecord;

// Pairs come as (tag, address), the reverse of how an Images entry is filled: {"ItemDefault", url}
// is stored as {url, "ItemDefault"}.
inline Item MakeItem(std::string id, std::vector<std::pair<std::string, std::string>> pictures, std::string tag = "Hats") {
    Item item;
    item.Id = std::move(id);
    item.Tags = {std::move(tag)};
    for (auto& [t, url] : pictures) item.Images.push_back({url, t});
    return item;
}

inline std::shared_ptr<engine::RuntimeImage> Picture(const std::string& name) {
    return engine::RuntimeImage::FromRgba(1, 1, {255, 255, 255, 255}, name);
}

// Holds every ask until the test answers it, in any order.
class HeldImages : public IAvatarImages {
public:
    struct Ask {
        std::string url;
        Done done;
    };
    std::vector<Ask> asked;
    void Fetch(const std::string& url, Done done) override { asked.push_back({url, std::move(done)}); }
    // Answers ask `i` with a picture named by its address (or fails it).
    void Answer(size_t i, bool ok = true) {
        // Moving the callback out of the list keeps it alive while it runs, even if it asks for
        // another picture and the vector reallocates. An index that was never asked for throws
        // from at().
        auto done = std::move(asked.at(i).done);
        if (!done) return;
        if (ok) done(Picture(asked[i].url), {});
        else done(nullptr, "HTTP 500");
    }
    void AnswerAll() {
        // The size is read again on every pass, so asks added by a callback during the loop are
        // answered too.
        for (size_t i = 0; i < asked.size(); ++i) Answer(i);
    }
    std::vector<std::string> Urls() const {
        std::vector<std::string> out;
        for (auto& a : asked) out.push_back(a.url);
        return out;
    }
};

// An avatar skeleton of the shipped rig with the shipped templates and a dressing component.
struct Rig {
    engine::GameObject* go = nullptr;
    engine::SkeletonAnimation* skeleton = nullptr;
    AvatarEquip* equip = nullptr;

    static Rig Make(std::shared_ptr<IAvatarImages> images, const std::string& name = "Avatar") {
        Rig r;
        r.go = engine::GameObject::Create(name);
        // The object stays inactive while its components are added and wired, and is activated
        // once the templates, skeleton and picture source are all set.
        r.go->SetActive(false);
        r.skeleton = r.go->AddComponent<engine::SkeletonAnimation>();
        r.skeleton->skeletonDataAsset = TemplatesEquip::RIG;
        r.skeleton->Initialize();
        auto* t = r.go->AddComponent<TemplatesEquip>();
        t->Templates = TemplatesEquip::Shipped();
        r.equip = r.go->AddComponent<AvatarEquip>();
        r.equip->templatesEquip = engine::Ref<TemplatesEquip>(t);
        r.equip->skeletonAnimation = engine::Ref<engine::SkeletonAnimation>(r.skeleton);
        r.equip->images = std::move(images);
        r.go->SetActive(true);
        return r;
    }
    engine::Skeleton& Sk() const { return *skeleton->GetSkeleton(); }
    // The picture this avatar's own body skin shows at a slot's attachment (null: none).
    std::shared_ptr<const engine::RuntimeImage> PictureAt(const std::string& skin, const std::string& slot,
                                                          const std::string& attachment) const {
        const engine::Skin* s = Sk().FindSkin(skin);
        const int index = Sk().Data().FindSlot(slot);
        const engine::Attachment* a = s ? s->GetAttachment(index, attachment) : nullptr;
        // A missing skin or attachment gives null, and so does an attachment with no shape or
        // several, since there is then no single picture to report.
        if (!a || a->shapes.size() != 1) return nullptr;
        return a->shapes[0].image;
    }
    // An empty string stands for no picture, so expectations can compare plain strings without a
    // null check.
    std::string PictureName(const std::string& skin, const std::string& slot, const std::string& attachment) const {
        auto p = PictureAt(skin, slot, attachment);
        return p ? p->name : std::string();
    }
};

}  // namespace avatartest
