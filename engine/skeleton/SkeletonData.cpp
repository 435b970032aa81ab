/*
 * Turns rig JSON into shared, immutable data in which names are already resolved to indices. Load
 * looks in a cache by asset path and otherwise reads the JSON and passes it to FromJson, which
 * reads bones, slots, skins and animations in that order because each step looks up names from
 * earlier ones. The helpers treat an absent or null field as a default and throw on a bad one.
 * FromJson catches what they throw and returns null, so a caller gets a whole rig or none.
 */
#include "engine/skeleton/SkeletonData.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <mutex>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "engine/core/JsonRead.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"

namespace engine {
namespace {

using nlohmann::json;

// Thrown by the parse helpers and caught in FromJson, whose `error` receives the message.
struct RigError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Larger magnitudes are no place, size, angle or time a rig means, and overflow the transforms.
constexpr double MAX_RIG_NUMBER = 1e6;
// A looping animation shorter than this would spin through cycles.
constexpr float MIN_ANIMATION_SECONDS = 1e-3f;

// An absent or null key gives `fallback`, while a present value of the wrong type throws instead
// of being replaced. The limit is inclusive: 1e6 passes and 1000001 throws.
float Num(const json& j, const char* key, float fallback) {
    auto it = j.find(key);
    if (it == j.end() || it->is_null()) return fallback;
    if (!it->is_number()) throw RigError(std::string("'") + key + "' is not a number");
    auto v = JsonAs<double>(*it);
    if (!v || std::fabs(*v) > MAX_RIG_NUMBER) throw RigError(std::string("'") + key + "' is out of range");
    return float(*v);
}

int Int(const json& j, const char* key) {
    auto it = j.find(key);
    if (it == j.end() || it->is_null()) return 0;
    auto v = JsonAs<int32_t>(*it);
    if (!v) throw RigError(std::string("'") + key + "' is not a whole number in range");
    return *v;
}

std::string Str(const json& j, const char* key) {
    auto it = j.find(key);
    if (it == j.end() || it->is_null()) return {};
    if (!it->is_string()) throw RigError(std::string("'") + key + "' is not a text");
    return it->get<std::string>();
}

// Gives -1 for a character that is not a hex digit, which ParseColor turns into an error.
int HexDigit(char ch) {
    if (ch >= '0' && ch <= '9') return ch - '0';
    if (ch >= 'a' && ch <= 'f') return ch - 'a' + 10;
    if (ch >= 'A' && ch <= 'F') return ch - 'A' + 10;
    return -1;
}

// "RRGGBB" or "RRGGBBAA", with or without a leading '#'.
Color ParseColor(const json& j, const char* key) {
    std::string text = Str(j, key);
    if (text.empty()) return Color::White();
    if (text[0] == '#') text.erase(0, 1);
    if (text.size() != 6 && text.size() != 8) throw RigError("bad colour '" + text + "'");
    // Alpha starts at 1, so six digits give an opaque colour. "#FF8000" loses its '#' and becomes
    // 255/255, 128/255 and 0/255, that is 1, about 0.5 and 0, with alpha left at 1.
    float parts[4] = {1, 1, 1, 1};
    for (size_t i = 0; i < text.size() / 2; ++i) {
        int hi = HexDigit(text[i * 2]), lo = HexDigit(text[i * 2 + 1]);
        if (hi < 0 || lo < 0) throw RigError("bad colour '" + text + "'");
        parts[i] = float(hi * 16 + lo) / 255.f;
    }
    return {parts[0], parts[1], parts[2], parts[3]};
}

Shape ParseShape(const json& j) {
    if (!j.is_object()) throw RigError("a shape is not an object");
    Shape s;
    const std::string type = Str(j, "type");
    // A shape without a type is a rectangle.
    if (type == "rect" || type.empty()) s.kind = ShapeKind::Rect;
    else if (type == "ellipse") s.kind = ShapeKind::Ellipse;
    else if (type == "polygon") s.kind = ShapeKind::Polygon;
    else if (type == "region" || type == "image") s.kind = ShapeKind::Image;
    else throw RigError("unknown shape type '" + type + "'");
    s.x = Num(j, "x", 0);
    s.y = Num(j, "y", 0);
    s.width = Num(j, "width", 0);
    s.height = Num(j, "height", 0);
    s.rotation = Num(j, "rotation", 0);
    s.color = ParseColor(j, "color");
    s.imagePath = Str(j, "path");
    if (s.kind == ShapeKind::Image && s.imagePath.empty()) throw RigError("an image shape needs a 'path'");
    if (s.kind == ShapeKind::Polygon) {
        const auto* pts = JsonFind(j, "points");
        // Points are one flat list x0, y0, x1, y1 and so on: six numbers make a triangle, and an
        // odd count would leave an x without its y.
        if (!pts || !pts->is_array() || pts->size() < 6 || pts->size() % 2)
            throw RigError("a polygon needs 3 or more x,y points");
        for (size_t i = 0; i < pts->size(); i += 2) {
            auto x = JsonAs<double>((*pts)[i]);
            auto y = JsonAs<double>((*pts)[i + 1]);
            if (!x || !y || std::fabs(*x) > MAX_RIG_NUMBER || std::fabs(*y) > MAX_RIG_NUMBER)
                throw RigError("polygon points must be numbers in range");
            s.points.push_back({float(*x), float(*y)});
        }
    }
    return s;
}

// Accepts two forms: an object with a "shapes" list, or an object that is itself the single shape.
// An empty list is allowed and gives an attachment that draws nothing.
Attachment ParseAttachment(const std::string& name, const json& j) {
    Attachment a;
    a.name = name;
    if (const json* shapes = JsonFind(j, "shapes")) {
        const json& list = *shapes;
        if (!list.is_array()) throw RigError("'shapes' of " + name + " is not a list");
        for (auto& s : list) a.shapes.push_back(ParseShape(s));
    } else {
        a.shapes.push_back(ParseShape(j));
    }
    return a;
}

// The sort is stable, so keys sharing a time keep their order from the file.
template <class K>
void SortKeys(std::vector<K>& keys) {
    std::stable_sort(keys.begin(), keys.end(), [](const K& a, const K& b) { return a.time < b.time; });
}

// Returns a reference into `j`, so `j` must outlive its use. The empty fallback is static for the
// same reason: a local one would be gone when the caller iterates it.
const json& Array(const json& j, const char* key) {
    static const json empty = json::array();
    auto it = j.find(key);
    if (it == j.end() || it->is_null()) return empty;
    if (!it->is_array()) throw RigError(std::string("'") + key + "' is not a list");
    return *it;
}

const json& Object(const json& j, const char* key) {
    static const json empty = json::object();
    auto it = j.find(key);
    if (it == j.end() || it->is_null()) return empty;
    if (!it->is_object()) throw RigError(std::string("'") + key + "' is not an object");
    return *it;
}

// Needs the bones and slots of `data` to be filled in already, since timelines store indices and
// an unknown name throws. While reading, it tracks the latest key time of every kind to derive the
// duration.
std::shared_ptr<Animation> ParseAnimation(const SkeletonData& data, const std::string& name, const json& j) {
    auto anim = std::make_shared<Animation>();
    anim->name = name;
    float lastKey = 0;
    for (auto& [boneName, props] : Object(j, "bones").items()) {
        const int bone = data.FindBone(boneName);
        if (bone < 0) throw RigError("animation " + name + " keys unknown bone " + boneName);
        const struct {
            const char* key;
            Animation::BoneProperty prop;
        } kinds[] = {{"translate", Animation::BoneProperty::Translate},
                     {"rotate", Animation::BoneProperty::Rotate},
                     {"scale", Animation::BoneProperty::Scale}};
        for (auto& k : kinds) {
            const json& keys = Array(props, k.key);
            // A property without keys adds no timeline, so each stored timeline has at least one
            // key.
            if (keys.empty()) continue;
            Animation::BoneTimeline tl{bone, k.prop, {}};
            // A scale key that leaves out an axis means 1 for it; 0 would flatten the bone. For a
            // translation the neutral value is 0.
            const float def = k.prop == Animation::BoneProperty::Scale ? 1.f : 0.f;
            for (auto& key : keys) {
                Animation::VecKey v;
                v.time = Num(key, "time", 0);
                // A rotation has one number, read from "angle" and kept in `x`.
                v.x = k.prop == Animation::BoneProperty::Rotate ? Num(key, "angle", 0) : Num(key, "x", def);
                v.y = Num(key, "y", def);
                lastKey = std::max(lastKey, v.time);
                tl.keys.push_back(v);
            }
            SortKeys(tl.keys);
            anim->bones.push_back(std::move(tl));
        }
    }
    for (auto& [slotName, props] : Object(j, "slots").items()) {
        const int slot = data.FindSlot(slotName);
        if (slot < 0) throw RigError("animation " + name + " keys unknown slot " + slotName);
        if (auto& keys = Array(props, "color"); !keys.empty()) {
            Animation::ColorTimeline tl{slot, {}};
            for (auto& key : keys) {
                // A key without a colour means white.
                tl.keys.push_back({Num(key, "time", 0), ParseColor(key, "color")});
                lastKey = std::max(lastKey, tl.keys.back().time);
            }
            SortKeys(tl.keys);
            anim->colors.push_back(std::move(tl));
        }
        if (auto& keys = Array(props, "attachment"); !keys.empty()) {
            Animation::AttachmentTimeline tl{slot, {}};
            for (auto& key : keys) {
                // A key without a name stores the empty string, which hides the slot from that
                // time on.
                tl.keys.push_back({Num(key, "time", 0), Str(key, "name")});
                lastKey = std::max(lastKey, tl.keys.back().time);
            }
            SortKeys(tl.keys);
            anim->attachments.push_back(std::move(tl));
        }
    }
    for (auto& e : Array(j, "events")) {
        AnimationEvent ev;
        ev.time = Num(e, "time", 0);
        ev.name = Str(e, "name");
        if (ev.name.empty()) throw RigError("an event of " + name + " has no name");
        ev.intValue = Int(e, "int");
        ev.floatValue = Num(e, "float", 0);
        ev.stringValue = Str(e, "string");
        lastKey = std::max(lastKey, ev.time);
        anim->events.push_back(std::move(ev));
    }
    SortKeys(anim->events);
    // Without an explicit duration the animation ends at its latest key: bone keys up to 0.8 and
    // an event at 1.2 give 1.2. An explicit value is taken as it is, even when keys lie beyond it.
    anim->duration = Num(j, "duration", lastKey);
    if (anim->duration < 0) throw RigError("animation " + name + " has a negative duration");
    // Exactly zero is accepted, as for an animation whose keys all sit at time 0; only lengths
    // between zero and the minimum are refused.
    if (anim->duration > 0 && anim->duration < MIN_ANIMATION_SECONDS)
        throw RigError("animation " + name + " is shorter than a millisecond");
    return anim;
}

// Guards the map returned by Cache(); hold it for as long as the map or an iterator into it is in
// use.
std::mutex cacheMutex;
std::map<std::string, std::shared_ptr<const SkeletonData>>& Cache() {
    static std::map<std::string, std::shared_ptr<const SkeletonData>> cache;
    return cache;
}

}  // namespace

// Fills a local object and returns it only when everything parsed, so a failure leaves nothing
// half-built behind. `error` may be null and is written only on failure.
std::shared_ptr<SkeletonData> SkeletonData::FromJson(const json& j, std::string* error) {
    try {
        if (!j.is_object()) throw RigError("a rig is a JSON object");
        auto data = std::make_shared<SkeletonData>();
        data->name = Str(j, "name");
        data->initialSkin = Str(j, "initialSkin");
        for (auto& b : Array(j, "bones")) {
            BoneData bd;
            bd.name = Str(b, "name");
            // FindBone sees just the bones read so far, which is enough to catch a repeated name.
            if (bd.name.empty() || data->FindBone(bd.name) >= 0) throw RigError("bones need unique names");
            const std::string parent = Str(b, "parent");
            // For the same reason a parent must be listed before its children. Every parent index
            // is therefore smaller than the child's, and one pass from front to back meets parents
            // first. -1 marks a bone without a parent.
            bd.parent = parent.empty() ? -1 : data->FindBone(parent);
            if (!parent.empty() && bd.parent < 0) throw RigError("bone " + bd.name + " comes before its parent " + parent);
            bd.x = Num(b, "x", 0);
            bd.y = Num(b, "y", 0);
            bd.rotation = Num(b, "rotation", 0);
            bd.scaleX = Num(b, "scaleX", 1);
            bd.scaleY = Num(b, "scaleY", 1);
            data->bones.push_back(std::move(bd));
        }
        // Guarantees that bone 0 exists, because a slot that names no bone is attached to index 0
        // below.
        if (data->bones.empty()) data->bones.push_back(BoneData{"root"});
        for (auto& s : Array(j, "slots")) {
            SlotData sd;
            sd.name = Str(s, "name");
            if (sd.name.empty() || data->FindSlot(sd.name) >= 0) throw RigError("slots need unique names");
            const std::string bone = Str(s, "bone");
            sd.bone = bone.empty() ? 0 : data->FindBone(bone);
            if (sd.bone < 0) throw RigError("slot " + sd.name + " names unknown bone " + bone);
            sd.attachmentName = Str(s, "attachment");
            sd.color = ParseColor(s, "color");
            data->slots.push_back(std::move(sd));
        }
        for (auto& [skinName, slotsJson] : Object(j, "skins").items()) {
            Skin skin(skinName);
            if (!slotsJson.is_object()) throw RigError("skin " + skinName + " is not an object");
            for (auto& [slotName, atts] : slotsJson.items()) {
                const int slot = data->FindSlot(slotName);
                if (slot < 0) throw RigError("skin " + skinName + " names unknown slot " + slotName);
                if (!atts.is_object()) throw RigError("skin " + skinName + "/" + slotName + " is not an object");
                // Attachments are keyed by slot index, so the indices must not change once skins
                // are read.
                for (auto& [attName, att] : atts.items()) skin.SetAttachment(slot, attName, ParseAttachment(attName, att));
            }
            data->skins.push_back(std::move(skin));
        }
        // Can be checked only now that all skins are in; an empty name is allowed.
        if (!data->initialSkin.empty() && !data->FindSkin(data->initialSkin))
            throw RigError("initial skin " + data->initialSkin + " does not exist");
        for (auto& [animName, anim] : Object(j, "animations").items()) {
            if (!anim.is_object()) throw RigError("animation " + animName + " is not an object");
            data->animations[animName] = ParseAnimation(*data, animName, anim);
        }
        return data;
    } catch (const std::exception& e) {
        // RigError and nlohmann's type errors alike: the rig is unusable.
        if (error) *error = e.what();
        return nullptr;
    }
}

std::shared_ptr<const SkeletonData> SkeletonData::Load(const std::string& assetPath) {
    {
        // The lock covers the lookup alone, so reading and parsing a rig does not hold up other
        // threads that want a cached one.
        std::lock_guard lock(cacheMutex);
        if (auto it = Cache().find(assetPath); it != Cache().end()) return it->second;
    }
    auto j = Resources::LoadJson(assetPath);
    if (!j) {
        Log::Error("Skeleton data not found: " + assetPath);
        // Failures are not cached: the next call for this path tries again and logs again.
        return nullptr;
    }
    std::string error;
    auto data = FromJson(*j, &error);
    if (!data) {
        Log::Error("Skeleton data " + assetPath + " is invalid: " + error);
        return nullptr;
    }
    std::lock_guard lock(cacheMutex);
    // Two threads may have parsed the same path at once. emplace keeps the entry that came first,
    // so both callers get the same instance and the later copy is dropped.
    return Cache().emplace(assetPath, std::move(data)).first->second;
}

// Skeletons and callers that hold a shared pointer keep their data alive; later loads parse the
// asset again and give a new instance.
void SkeletonData::ClearCache() {
    std::lock_guard lock(cacheMutex);
    Cache().clear();
}

// Linear search; returns -1 when no bone has the name. The result indexes Bones().
int SkeletonData::FindBone(const std::string& boneName) const {
    for (size_t i = 0; i < bones.size(); ++i)
        if (bones[i].name == boneName) return int(i);
    return -1;
}

int SkeletonData::FindSlot(const std::string& slotName) const {
    for (size_t i = 0; i < slots.size(); ++i)
        if (slots[i].name == slotName) return int(i);
    return -1;
}

// The pointer refers into this object's own list, so it is valid only while the data lives.
const Skin* SkeletonData::FindSkin(const std::string& skinName) const {
    for (auto& s : skins)
        if (s.Name() == skinName) return &s;
    return nullptr;
}

std::shared_ptr<const Animation> SkeletonData::FindAnimation(const std::string& animationName) const {
    auto it = animations.find(animationName);
    return it == animations.end() ? nullptr : it->second;
}

// Names come out sorted, since the map is ordered by key, not in file order.
std::vector<std::string> SkeletonData::AnimationNames() const {
    std::vector<std::string> out;
    for (auto& [n, a] : animations) out.push_back(n);
    return out;
}

}  // namespace engine
