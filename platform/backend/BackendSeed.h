#pragma once
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// What the service sells and grants; the game's rules come in as data.
struct BackendCatalogItem {
    std::string id;
    std::vector<std::string> tags;
    int64_t price = 0;  // in the seed's currency
    std::vector<std::pair<std::string, std::string>> images;  // (tag, url)
    std::vector<std::string> bundle;  // items a bundle holds
};

struct BackendStore {
    std::string id;
    std::string friendlyId;
    std::string tag;  // items whose first tag is this
};

// One cause of coins: a fixed list of amounts, or a share of an earlier grant of another cause
// under the same reference; granted once per reference or once per window.
struct BackendGrantRule {
    std::string cause;
    std::vector<int64_t> amounts;
    std::string shareOf;
    int sharePercent = 0;
    bool oncePerReference = false;
    int64_t windowSeconds = 0;
};

struct BackendStatisticRule {
    std::string name;
    std::string nameFromTitleData;
    bool weeklySum = false;
    std::optional<int64_t> maxIncrease;
    std::optional<int64_t> min;
    std::optional<int64_t> max;
};

struct BackendSeed {
    std::string currency;
    int64_t newAccountCoins = 0;
    std::vector<BackendCatalogItem> catalog;
    std::vector<BackendStore> stores;
    std::map<std::string, std::string> titleData;
    int weeklyResetHour = 21;
    std::vector<BackendGrantRule> grants;
    std::vector<BackendStatisticRule> statistics;
    int rateRequests = 600;
    int rateSeconds = 60;
    int64_t onlineSeconds = 300;

    // Entries that do not read are left out with a log line.
    static std::optional<BackendSeed> FromJson(std::string_view text, std::string* whyNot = nullptr);
    // assets/backend/seed.json through the resources.
    static std::optional<BackendSeed> LoadDefault(std::string* whyNot = nullptr);

    const BackendCatalogItem* FindItem(std::string_view id) const;
    const BackendGrantRule* FindGrant(std::string_view cause) const;
};

}  // namespace platform
