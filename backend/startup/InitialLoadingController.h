#pragma once
#include "foundation/framework/BaseController.h"

// The initial loading scene's controller; the loading itself is FeedbackLogin and ProgressManager.
class InitialLoadingController : public Keldrun::BaseController {
public:
    static constexpr const char* SCENE_NAME = "InitialLoading";
};
