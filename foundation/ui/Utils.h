#pragma once
#include <map>
#include <stdexcept>
#include <utility>

namespace Keldrun::Utils {

// The key-value pair of `key`; a missing key throws std::out_of_range.
template <class K, class V, class C, class A>
std::pair<K, V> GetEntry(const std::map<K, V, C, A>& dictionary, const K& key) {
    return {key, dictionary.at(key)};
}

}  // namespace Keldrun::Utils
