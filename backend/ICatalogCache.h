#pragma once
#include <string>
#include <vector>

#include "backend/StoreTypes.h"

// The cached catalog items by category, as the catalog controller holds them after loading.
// The bot's avatar randomizer draws from it.
class ICatalogCache {
public:
    virtual ~ICatalogCache() = default;
    // Item ids of the cached category; empty when the category is not cached.
    virtual std::vector<std::string> CachedItemIds(StoreTypes type) const = 0;
};
