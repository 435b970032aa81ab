#pragma once
// Shared by the fuzz targets: the input as text and a scratch asset folder for the readers
// that take an asset path.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace fuzz {

inline std::string_view AsText(const uint8_t* data, size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

// Mutes the log's console output (a reader logs every damaged input).
void Quiet();

// Writes `content` as the asset `relative` of a scratch root that Resources reads from.
void WriteAsset(const std::string& relative, std::string_view content);

// A scratch file path of this process (for readers that take a file).
std::string ScratchFile(const std::string& name);

}  // namespace fuzz
