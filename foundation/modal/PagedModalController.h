#pragma once
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "foundation/framework/BaseController.h"
#include "foundation/modal/ModalStruct.h"

namespace Keldrun {

// One dot of the paged dialog; its fill marks the current page.
class PageIconBehaviour : public engine::Component {
public:
    engine::Ref<engine::GameObject> goFillImage;
    void IsMe(bool me) {
        if (auto* g = goFillImage.Get()) g->SetActive(me);
    }
};

// View of the paged dialog. The templates make one page label (a Text on the root) and one
// dot (a PageIconBehaviour on the root).
class UIPagedModal : public engine::Component {
public:
    engine::Ref<engine::Button> buttonContinue;
    engine::Ref<engine::Button> buttonBack;
    engine::Ref<engine::Text> textTitle;
    engine::Ref<engine::GameObject> goTextButtonContinue;
    engine::Ref<engine::GameObject> goImageIcon;
    engine::Template pageTemplate;
    engine::Template pageIconTemplate;
    engine::Ref<engine::GameObject> transformPageHolder;
    engine::Ref<engine::GameObject> transformIconPageHolder;
    std::vector<engine::Ref<engine::GameObject>> _pages;
    std::vector<engine::Ref<PageIconBehaviour>> _iconPages;
    Action OnClickContinue;
    Action OnClickBack;
};

// "PagedModal": one page per ListDescription entry, back and continue between them; the
// last page's continue runs OnClickContinue (which hides the dialog when it wants to).
class PagedModalController : public BaseDataController<ModalStruct> {
public:
    static constexpr const char* SCENE_NAME = "PagedModal";

    engine::Ref<UIPagedModal> view;

    void Initialize(ModalStruct data) override;
    void OnContinue();
    void OnBack();
    int PageIndex() const { return _pageIndex; }
    int PageCount() const;

    static void ShowModal(const ModalStruct& data);

private:
    void GoToPage(int index);
    void ShowContinueText(bool lastPage);
    int _pageIndex = 0;
};

}  // namespace Keldrun
