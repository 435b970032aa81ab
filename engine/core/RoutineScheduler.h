#pragma once
// Coroutines run by the engine: Component::StartCoroutine for owned ones, this for the rest.
#include "engine/core/Routine.h"

namespace engine {

// Starts a routine with no owner (it runs until it ends or is stopped).
Coroutine StartRoutine(Routine r);

}  // namespace engine
