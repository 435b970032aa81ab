#pragma once
// Moved beside the avatar manager, which owns the avatars these animate.
#include "backend/avatar/IFillSkeletonAnimation.h"
