/*
 * Compares catalog lists pair by pair, or a flat list with a categorised map by size alone.
 */
#include "backend/Tools.h"

bool Tools::EqualsCatalog(const std::vector<Norv::Backend::OwnedCatalogItem>& list,
                          const std::vector<Norv::Backend::OwnedCatalogItem>& item) {
    if (list.size() != item.size()) return false;
    // Order matters: the same items in another order compare unequal. The size check above keeps
    // both indexes in range.
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i].first.Id != item[i].first.Id || list[i].second != item[i].second) return false;
    return true;
}

bool Tools::EqualsItems(const std::vector<Norv::Backend::CatalogItemRecord>& list,
                        const std::map<StoreTypes, std::vector<Norv::Backend::CatalogItemRecord>>& items) {
    size_t total = 0;
    for (const auto& [type, entries] : items) total += entries.size();
    return list.size() == total;
}
