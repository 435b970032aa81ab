#pragma once

// Builds the scene "BlockRaycast" (the loading blocker) into the scene being loaded; the
// app's scene table registers it under BlockRaycastController::SCENE_NAME.
void BuildBlockRaycastScene();

// Drawn above dialogs, below the toasts.
inline constexpr int BLOCK_RAYCAST_SORTING_ORDER = 20000;
