/*
 * Drives a dialog that shows a list of texts one page at a time. Initialize rebuilds pages and
 * dots from the data; the two buttons then move _pageIndex, and each move updates the continue
 * button's face, the back button and the visible page together.
 */
#include "foundation/modal/PagedModalController.h"

namespace Keldrun {

// Returned as int so that count - 1 is -1 for an empty dialog instead of wrapping around.
int PagedModalController::PageCount() const {
    UIPagedModal* v = view.Get();
    return v ? int(v->_pages.size()) : 0;
}

void PagedModalController::Initialize(ModalStruct data) {
    UIPagedModal* v = view.Get();
    if (!v) return;
    if (auto* t = v->textTitle.Get()) t->SetText(data.Title);

    // A re-show starts over: the old pages and dots go, and so does the page index.
    for (auto& page : v->_pages)
        if (auto* g = page.Get()) engine::Destroy(g);
    for (auto& icon : v->_iconPages)
        if (auto* i = icon.Get()) engine::Destroy(i->gameObject());
    v->_pages.clear();
    v->_iconPages.clear();
    _pageIndex = 0;

    for (const std::string& entry : data.ListDescription) {
        if (v->pageIconTemplate) {
            engine::GameObject* dot = engine::Instantiate(v->pageIconTemplate, v->transformIconPageHolder.Get());
            auto* icon = dot ? dot->GetComponent<PageIconBehaviour>() : nullptr;
            if (icon) {
                icon->IsMe(false);
                v->_iconPages.emplace_back(icon);
            }
        }
        if (v->pageTemplate) {
            engine::GameObject* page = engine::Instantiate(v->pageTemplate, v->transformPageHolder.Get());
            if (!page) continue;
            if (auto* text = page->GetComponent<engine::Text>()) text->SetText(entry);
            // Pages start hidden; GoToPage at the end of Initialize turns on the first.
            page->SetActive(false);
            v->_pages.emplace_back(page);
        }
    }

    v->OnClickContinue = data.OnClickContinue;
    v->OnClickBack = nullptr;
    if (auto* b = v->buttonContinue.Get()) {
        // Without this, a second Initialize would add a second listener and one press would
        // advance two pages.
        b->onClick.RemoveAllListeners();
        b->onClick.AddListener(Action::Bind(this, &PagedModalController::OnContinue));
    }
    if (auto* b = v->buttonBack.Get()) {
        b->onClick.RemoveAllListeners();
        b->onClick.AddListener(Action::Bind(this, &PagedModalController::OnBack));
        b->interactable = false;
    }
    // With no page or a single one, the first page is already the last, so the label shows from
    // the start.
    ShowContinueText(PageCount() <= 1);
    GoToPage(0);
}

void PagedModalController::ShowContinueText(bool lastPage) {
    UIPagedModal* v = view.Get();
    if (!v) return;
    if (auto* g = v->goTextButtonContinue.Get()) g->SetActive(lastPage);
    if (auto* g = v->goImageIcon.Get()) g->SetActive(!lastPage);
}

void PagedModalController::GoToPage(int index) {
    UIPagedModal* v = view.Get();
    if (!v) return;
    for (size_t i = 0; i < v->_pages.size(); ++i)
        if (auto* g = v->_pages[i].Get()) g->SetActive(int(i) == index);
    for (size_t i = 0; i < v->_iconPages.size(); ++i)
        if (auto* icon = v->_iconPages[i].Get()) icon->IsMe(int(i) == index);
}

void PagedModalController::OnContinue() {
    UIPagedModal* v = view.Get();
    if (!v) return;
    int count = PageCount();
    // With three pages, the first two presses move the index to 1 and 2, and the second also
    // brings up the label; the third press runs OnClickContinue. With no pages, 0 < -1 is false
    // and the first press runs it.
    if (_pageIndex < count - 1) {
        ++_pageIndex;
        ShowContinueText(_pageIndex == count - 1);
        if (auto* b = v->buttonBack.Get()) b->interactable = true;
        GoToPage(_pageIndex);
    } else {
        v->OnClickContinue();
    }
}

void PagedModalController::OnBack() {
    UIPagedModal* v = view.Get();
    if (!v || _pageIndex <= 0) return;
    --_pageIndex;
    // After a step back there is at least one page ahead, so the arrow always returns.
    ShowContinueText(false);
    if (auto* b = v->buttonBack.Get()) b->interactable = _pageIndex != 0;
    GoToPage(_pageIndex);
}

void PagedModalController::ShowModal(const ModalStruct& data) {
    Show(data, SCENE_NAME, engine::LoadSceneMode::Additive);
}

}  // namespace Keldrun
