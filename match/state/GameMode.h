#pragma once
// The match layer's name for a shared vocabulary type.
#include "foundation/vocabulary/GameMode.h"
