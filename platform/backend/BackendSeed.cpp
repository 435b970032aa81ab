/*
 * Turns the JSON text of the seed into the BackendSeed that the service takes its prices, grants
 * and limits from. LoadDefault fetches the text from the resources and hands it to FromJson, which
 * gives up as a whole only when the text does not parse, is not an object or names no currency.
 * Catalog items, stores, grants and statistics are read entry by entry, and one without its
 * required members is skipped while the rest still load. FindItem and FindGrant then look entries
 * up by id or cause.
 */
#include "platform/backend/BackendSeed.h"

#include "engine/core/JsonRead.h"
#include "engine/core/Resources.h"

namespace platform {

using engine::JsonRead;
using engine::JsonRequire;
using engine::JsonReadList;
using Json = nlohmann::json;

namespace {

// Looks for the member first, so one that was left out gives an empty result without JsonRequire
// being asked for it. An empty limit means the statistics check does not apply that bound.
std::optional<int64_t> OptionalInt(const Json& o, const char* member, const engine::JsonSource& src) {
    if (!engine::JsonFind(o, member)) return std::nullopt;
    return JsonRequire<int64_t>(o, member, src, "ignoring it");
}

}  // namespace

std::optional<BackendSeed> BackendSeed::FromJson(std::string_view text, std::string* whyNot) {
    auto parsed = engine::ParseJsonLimited(text, whyNot);
    if (!parsed || !parsed->is_object()) {
        // A failed parse leaves its own reason in whyNot, so this text is set just when the parse
        // worked but gave a list or a plain value.
        if (whyNot && parsed) *whyNot = "the seed is not an object";
        return std::nullopt;
    }
    const Json& root = *parsed;
    engine::JsonSource src{"backend seed"};
    BackendSeed seed;
    auto currency = JsonRequire<std::string>(root, "currency", src, "no seed");
    // Prices, balances and grants are all counted in this one currency, so a seed without it is
    // refused instead of being filled with a default.
    if (!currency || currency->empty()) {
        if (whyNot) *whyNot = "the seed names no currency";
        return std::nullopt;
    }
    seed.currency = *currency;
    seed.newAccountCoins = engine::JsonReadInRange<int64_t>(root, "newAccountCoins", 0, 0, 1000000, src);
    const Json& catalog = engine::JsonList(root, "catalog", src);
    for (size_t i = 0; i < catalog.size(); ++i) {
        auto e = src.Entry(i);
        const Json& o = catalog[i];
        if (!o.is_object()) continue;
        auto id = JsonRequire<std::string>(o, "id", e);
        auto price = JsonRequire<int64_t>(o, "price", e);
        // A price of 0 is kept as a free item. A negative one drops the item, since a purchase
        // subtracts the price from the balance.
        if (!id || !price || *price < 0) continue;
        BackendCatalogItem item{*id, JsonReadList<std::string>(o, "tags", {}, e), *price, {},
                                JsonReadList<std::string>(o, "bundle", {}, e)};
        const Json& images = engine::JsonList(o, "images", e);
        for (const Json& img : images) {
            if (!img.is_object()) continue;
            auto tag = JsonRead<std::string>(img, "tag", "", e);
            auto url = JsonRead<std::string>(img, "url", "", e);
            // An image needs its url; a missing tag is kept as an empty text.
            if (!url.empty()) item.images.emplace_back(tag, url);
        }
        seed.catalog.push_back(std::move(item));
    }
    const Json& stores = engine::JsonList(root, "stores", src);
    for (size_t i = 0; i < stores.size(); ++i) {
        auto e = src.Entry(i);
        auto id = JsonRequire<std::string>(stores[i], "id", e);
        if (!id) continue;
        seed.stores.push_back({*id, JsonRead<std::string>(stores[i], "friendlyId", "", e),
                               JsonRead<std::string>(stores[i], "tag", "", e)});
    }
    const Json& title = engine::JsonObject(root, "titleData", src);
    for (auto it = title.begin(); it != title.end(); ++it) {
        // Values that are not texts are skipped, because titleData maps text to text.
        if (it->is_string()) seed.titleData[it.key()] = it->get<std::string>();
    }
    seed.weeklyResetHour = engine::JsonReadInRange<int>(root, "weeklyResetHour", 21, 0, 23, src);
    const Json& grants = engine::JsonList(root, "grants", src);
    for (size_t i = 0; i < grants.size(); ++i) {
        auto e = src.Entry(i);
        const Json& o = grants[i];
        auto cause = JsonRequire<std::string>(o, "cause", e);
        if (!cause) continue;
        BackendGrantRule rule;
        rule.cause = *cause;
        rule.amounts = JsonReadList<int64_t>(o, "amounts", {}, e);
        rule.shareOf = JsonRead<std::string>(o, "shareOf", "", e);
        rule.sharePercent = engine::JsonReadInRange<int>(o, "sharePercent", 0, 0, 100, e);
        // Any other text in "once" reads as false, and the rule then needs a windowSeconds above 0
        // to be kept.
        rule.oncePerReference = JsonRead<std::string>(o, "once", "", e) == "reference";
        rule.windowSeconds = engine::JsonReadInRange<int64_t>(o, "windowSeconds", 0, 0, 366LL * 86400, e);
        if (!rule.oncePerReference && rule.windowSeconds == 0) continue;  // an unbounded cause is no cause
        seed.grants.push_back(std::move(rule));
    }
    const Json& stats = engine::JsonList(root, "statistics", src);
    for (size_t i = 0; i < stats.size(); ++i) {
        auto e = src.Entry(i);
        const Json& o = stats[i];
        if (!o.is_object()) continue;
        BackendStatisticRule rule;
        rule.name = JsonRead<std::string>(o, "name", "", e);
        rule.nameFromTitleData = JsonRead<std::string>(o, "nameFromTitleData", "", e);
        // Any mode other than "weeklySum" means that the last value sent replaces the stored one.
        rule.weeklySum = JsonRead<std::string>(o, "mode", "last", e) == "weeklySum";
        rule.maxIncrease = OptionalInt(o, "maxIncrease", e);
        rule.min = OptionalInt(o, "min", e);
        rule.max = OptionalInt(o, "max", e);
        // A rule is found by its own name or by the ranking name in the title data, so with
        // neither it could match nothing.
        if (rule.name.empty() && rule.nameFromTitleData.empty()) continue;
        seed.statistics.push_back(std::move(rule));
    }
    const Json& rate = engine::JsonObject(root, "rateLimit", src);
    // The lower bound of 1 matters: RateLimited refuses once the count passes this number, so 0
    // would refuse the first request too.
    seed.rateRequests = engine::JsonReadInRange<int>(rate, "requests", 600, 1, 1000000, src);
    seed.rateSeconds = engine::JsonReadInRange<int>(rate, "perSeconds", 60, 1, 86400, src);
    seed.onlineSeconds = engine::JsonReadInRange<int64_t>(root, "onlineSeconds", 300, 1, 86400, src);
    return seed;
}

std::optional<BackendSeed> BackendSeed::LoadDefault(std::string* whyNot) {
    auto text = engine::Resources::LoadText("backend/seed.json");
    if (!text) {
        if (whyNot) *whyNot = "backend/seed.json is missing";
        return std::nullopt;
    }
    return FromJson(*text, whyNot);
}

// Scans from the front, so the first of two items with the same id wins. The pointer leads into
// the catalog vector and holds as long as that vector is not changed.
const BackendCatalogItem* BackendSeed::FindItem(std::string_view id) const {
    for (const auto& item : catalog)
        if (item.id == id) return &item;
    return nullptr;
}

const BackendGrantRule* BackendSeed::FindGrant(std::string_view cause) const {
    for (const auto& rule : grants)
        if (rule.cause == cause) return &rule;
    return nullptr;
}

}  // namespace platform
