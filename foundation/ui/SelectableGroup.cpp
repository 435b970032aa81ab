/*
 * Gathers the first ISelect found on each listed object and tells each one whether it matches the
 * chosen id. Run Initialize again after changing _imagesToSelect.
 */
#include "foundation/ui/SelectableGroup.h"

#include "engine/core/GameObject.h"

namespace Keldrun {

void SelectableGroup::Initialize() {
    _selectables.clear();
    for (auto& ref : _imagesToSelect) {
        auto* go = ref.Get();
        if (!go) continue;
        for (auto* c : go->GetComponents<engine::Component>())
            if (auto* item = dynamic_cast<ISelect*>(c)) {
                item->Prepare();
                _selectables.push_back({ref, item});
                break;
            }
    }
    Prune();
}

void SelectableGroup::Prune() {
    // `item` is a raw pointer, valid only while its owner lives.
    std::erase_if(_selectables, [](const Member& m) { return !m.owner; });
}

void SelectableGroup::Select(int id) {
    Prune();
    // An id that no item has is still stored, and unselects them all.
    selectedId = id;
    for (size_t i = 0; i < _selectables.size(); ++i) {
        auto& m = _selectables[i];
        if (!m.owner) continue;
        if (m.item->GetId() == id) m.item->Select();
        else m.item->UnSelect();
    }
}

}  // namespace Keldrun
