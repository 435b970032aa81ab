#pragma once
#include <functional>
#include <string>

namespace Keldrun::SoundHooks {

// Shared components raise their sound effects through this hook; the sound manager points it
// at itself when it exists. Until then (and in tests that do not care) it does nothing.
inline std::function<void(std::string)> PlaySound = [](std::string) {};

}  // namespace Keldrun::SoundHooks
