#pragma once
#include <string>

namespace engine {

// JSON text for a file or a request. Broken UTF-8 in a string (a typed name, a pasted value)
// is written as U+FFFD instead of making the writer throw.
template <class Json>
std::string DumpJson(const Json& j, int indent = -1) {
    return j.dump(indent, ' ', false, Json::error_handler_t::replace);
}

}  // namespace engine
