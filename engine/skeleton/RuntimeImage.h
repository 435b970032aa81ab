#pragma once
#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

// A picture that arrives at run time (a download, a generated bitmap): straight RGBA8 pixels,
// top row first. Renderers cache their textures by `id`, which is never reused.
struct RuntimeImage {
    uint64_t id = 0;
    std::string name;  // where it came from, for logs
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;  // width * height * 4 bytes

    // Null when the size and the byte count disagree.
    static std::shared_ptr<RuntimeImage> FromRgba(int w, int h, std::vector<uint8_t> pixels, std::string name = {}) {
        if (w <= 0 || h <= 0 || pixels.size() != size_t(w) * size_t(h) * 4) return nullptr;
        static std::atomic<uint64_t> next{1};
        auto img = std::make_shared<RuntimeImage>();
        img->id = next.fetch_add(1);
        img->name = std::move(name);
        img->width = w;
        img->height = h;
        img->rgba = std::move(pixels);
        return img;
    }
};

}  // namespace engine
