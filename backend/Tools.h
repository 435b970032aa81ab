#pragma once
#include <map>
#include <vector>

#include "backend/BackendRecords.h"
#include "backend/StoreTypes.h"

// Compares fresh catalog data with a cache.
class Tools {
public:
    // Same count and, position by position, the same id and owned flag.
    static bool EqualsCatalog(const std::vector<Norv::Backend::OwnedCatalogItem>& list,
                              const std::vector<Norv::Backend::OwnedCatalogItem>& item);
    // Counts only: as many items in `list` as over all categories of `items`.
    static bool EqualsItems(const std::vector<Norv::Backend::CatalogItemRecord>& list,
                            const std::map<StoreTypes, std::vector<Norv::Backend::CatalogItemRecord>>& items);
};
