#pragma once
#include "foundation/framework/BaseController.h"
#include "foundation/modal/ModalStruct.h"

namespace Keldrun {

struct GenericRedirectStruct {
    Action OnRedirect;
};

// "GenericRedirect": an empty scene loaded singly to pass through; it only runs OnRedirect.
// Shown with BaseDataController<GenericRedirectStruct>::Show(data, SCENE_NAME, Single).
class GenericRedirectController : public BaseDataController<Keldrun::GenericRedirectStruct> {
public:
    using GenericRedirectStruct = Keldrun::GenericRedirectStruct;
    static constexpr const char* SCENE_NAME = "GenericRedirect";

    void Initialize(GenericRedirectStruct data) override { data.OnRedirect(); }
};

}  // namespace Keldrun
