#pragma once
#include <memory>
#include <string>

#include "engine/skeleton/RuntimeImage.h"

namespace platform {

// Turns a downloaded picture file (PNG, JPEG, ...) into straight RGBA pixels.
class RuntimeImageDecoder {
public:
    // Null when the bytes are not a picture SDL_image reads, or it is larger than `maxSide`.
    static std::shared_ptr<engine::RuntimeImage> Decode(const std::string& bytes, const std::string& name = {},
                                                        int maxSide = 4096);
};

}  // namespace platform
