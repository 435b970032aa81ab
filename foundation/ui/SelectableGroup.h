#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "foundation/ui/ISelect.h"

namespace Keldrun {

// A single-selection group: selecting an id selects its items and unselects the rest.
class SelectableGroup : public engine::Component {
public:
    std::vector<engine::Ref<engine::GameObject>> _imagesToSelect;

    // Rebuilds the members from the ISelect of each live object, then prunes.
    void Initialize();
    void Select(int id);
    int SelectedId() const { return selectedId; }
    size_t Count() const { return _selectables.size(); }

    void Awake() override { Initialize(); }

private:
    struct Member {
        engine::Ref<engine::GameObject> owner;
        ISelect* item = nullptr;
    };
    std::vector<Member> _selectables;
    int selectedId = -1;
    void Prune();
};

}  // namespace Keldrun
