#pragma once
// Shared by the engine's own source files only.
#include "engine/core/Time.h"

namespace engine::detail {

// Time as seen when no engine runs.
TimeState& NoEngineTime();

}  // namespace engine::detail
