#pragma once
// The online layer's name for a shared vocabulary type.
#include "foundation/vocabulary/WebPlayerAvatar.h"
