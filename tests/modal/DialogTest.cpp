// The generic dialogs: what each button does, labels, titles, re-shows and the paged dialog.
#include <filesystem>
#include <string>
#include <vector>

#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "foundation/framework/DataController.h"
#include "foundation/modal/DoubleModalController.h"
#include "foundation/modal/GenericCloseModalController.h"
#include "foundation/modal/GenericModalController.h"
#include "foundation/modal/GenericRedirectController.h"
#include "foundation/modal/PagedModalController.h"
#include "tests/modal/ModalFixture.h"

using namespace Keldrun;
using modaltest::ModalTest;

namespace {

// The helpers look an object up again by scene and name on each call, so a test can hide a dialog,
// show it again and still read the current copy.
class DialogTest : public ModalTest {
protected:
    // Additive loading keeps the screen behind the dialog loaded. The wait gives up after 50
    // steps, and the count must be exactly one. A failed ASSERT returns from this helper only; the
    // calling test goes on to its next line.
    void ShowAndWait(const std::string& scene, const ModalStruct& data) {
        BaseDataController<ModalStruct>::Show(data, scene, engine::LoadSceneMode::Additive);
        ASSERT_TRUE(StepUntil([&] { return LoadedCopies(scene) == 1; }, 50));
        Step(2);  // the controller starts and initialises
    }
    // Returns the raw text with its markup tags. A missing object or a missing Text component
    // gives "<missing>", which then appears as the actual value in the failed expectation.
    static std::string TextOf(const std::string& scene, const std::string& object) {
        engine::GameObject* g = FindIn(scene, object);
        auto* t = g ? g->GetComponent<engine::Text>() : nullptr;
        return t ? t->GetText() : "<missing>";
    }
    // The caption is a child object named "Text" under the button. A missing button or child gives
    // "<missing>", but a child that exists must carry a Text component, since that pointer is used
    // unchecked.
    static std::string Label(const std::string& scene, const std::string& button) {
        engine::GameObject* b = FindIn(scene, button);
        engine::GameObject* t = b ? b->FindChild("Text") : nullptr;
        return t ? t->GetComponent<engine::Text>()->GetText() : "<missing>";
    }
    // The two steps let a hide started by the tap finish before the copies are counted.
    bool IsOpenAfterTap(const std::string& scene) {
        Step(2);
        return LoadedCopies(scene) == 1;
    }
};

// One row is one scene, one button and one flag value, with the results expected after a single
// tap.
struct ButtonCase {
    const char* scene;
    const char* button;
    // Copied into the record. In the ButtonContinue rows false ends with the dialog gone and true
    // leaves it open, whereas ButtonClose and ButtonCancel close the dialog even with true.
    bool closeWhenClickButton;
    int continues;  // runs of OnClickContinue after one tap
    int cancels;
    // Also selects the second half of the test: only rows with true are tapped again and hidden by
    // hand.
    bool staysOpen;
};

TEST_F(DialogTest, ButtonTable) {
    const ButtonCase cases[] = {
        {"GenericModal", "ButtonContinue", false, 1, 0, false},
        {"GenericModal", "ButtonContinue", true, 1, 0, true},
        {"GenericCloseModal", "ButtonContinue", false, 1, 0, false},
        {"GenericCloseModal", "ButtonContinue", true, 1, 0, true},
        {"GenericCloseModal", "ButtonClose", true, 0, 0, false},
        {"DoubleModal", "ButtonContinue", false, 1, 0, false},
        {"DoubleModal", "ButtonContinue", true, 1, 0, true},
        {"DoubleModal", "ButtonCancel", true, 0, 1, false},
    };
    for (const ButtonCase& c : cases) {
        // Names the row in a failure message. The last word follows the flag and not the expected
        // result, so the ButtonCancel row reads "keep" although its dialog closes.
        SCOPED_TRACE(std::string(c.scene) + " " + c.button + (c.closeWhenClickButton ? " keep" : " hide"));
        // Declared inside the loop so that each row counts from zero. The lambdas hold them by
        // reference, and the row closes its dialog before they go out of scope.
        int continues = 0, cancels = 0;
        ModalStruct data;
        data.Title = "Aviso";
        data.Description = "Texto";
        data.CloseWhenClickButton = c.closeWhenClickButton;
        data.OnClickContinue = [&continues] { ++continues; };
        data.OnClickCancel = [&cancels] { ++cancels; };
        ShowAndWait(c.scene, data);
        Tap(FindIn(c.scene, c.button));
        EXPECT_EQ(continues, c.continues);
        EXPECT_EQ(cancels, c.cancels);
        EXPECT_EQ(IsOpenAfterTap(c.scene), c.staysOpen);
        if (c.staysOpen) {
            // Kept open: every further tap runs the action again.
            Tap(FindIn(c.scene, c.button));
            // In the rows that stay open continues is 1, so two taps must give 2 * 1 = 2.
            EXPECT_EQ(continues, 2 * c.continues);
            // Nothing else closes this dialog, and the check below needs zero copies before the
            // next row starts.
            BaseController::Hide(c.scene);
            Step(2);
        }
        // An ASSERT, because a dialog left loaded would turn the next show of that scene into a
        // re-show and blur the later rows.
        ASSERT_EQ(LoadedCopies(c.scene), 0);
    }
}

TEST_F(DialogTest, OneTapRunsOneActionAfterReShows) {
    for (const char* scene : {"GenericModal", "GenericCloseModal", "DoubleModal"}) {
        SCOPED_TRACE(scene);
        // One slot per show, so the result tells which show's action ran and not just how many
        // did.
        std::vector<int> runs(3, 0);
        for (int i = 0; i < 3; ++i) {
            ModalStruct data;
            data.Description = "Sem conexão";
            data.CloseWhenClickButton = true;
            // The index is captured by value. By reference, each action would see the loop's later
            // value and not its own slot.
            data.OnClickContinue = [&runs, i] { ++runs[size_t(i)]; };
            ShowAndWait(scene, data);  // the first loads, the others re-initialise
        }
        // Three shows must share one controller; a second one would also answer the tap.
        EXPECT_EQ(engine::FindObjectsOfType<BaseDataController<ModalStruct>>().size(), 1u);
        Tap(FindIn(scene, "ButtonContinue"));
        // Only the action of the last show runs. If each show added its handler to the earlier
        // ones, the result would be {1, 1, 1}.
        EXPECT_EQ(runs, (std::vector<int>{0, 0, 1}));
        BaseController::Hide(scene);
        Step(2);
    }
}

TEST_F(DialogTest, TitlesDescriptionsAndLabels) {
    ModalStruct data;
    data.Title = "Erro!";
    data.Description = "Sem internet";
    data.showCharacterSad = true;
    data.OnClickContinueText = "Tentar de novo";
    data.OnclickCancelText = "Agora não";
    for (const char* scene : {"GenericModal", "GenericCloseModal"}) {
        SCOPED_TRACE(scene);
        ShowAndWait(scene, data);
        // The sprite tag in front of the title goes with showCharacterSad; the plain record below
        // gets its title without it.
        EXPECT_EQ(TextOf(scene, "Title"), "<sprite=9> Erro!");
        // The three trailing spaces belong to the stored text in these two dialogs. The two-button
        // dialog stores the description without them.
        EXPECT_EQ(TextOf(scene, "Description"), "Sem internet   ");
        EXPECT_EQ(Label(scene, "ButtonContinue"), "Tentar de novo");
        // A re-show without a text brings the built label back.
        ModalStruct plain;
        plain.Title = "Aviso";
        // There is no step between this show and the checks, so a show of a loaded dialog must
        // apply its record before it returns.
        BaseDataController<ModalStruct>::Show(plain, scene, engine::LoadSceneMode::Additive);
        EXPECT_EQ(TextOf(scene, "Title"), "Aviso");
        EXPECT_EQ(Label(scene, "ButtonContinue"), "Continuar");
        BaseController::Hide(scene);
        Step(2);
    }
    ShowAndWait("DoubleModal", data);
    EXPECT_EQ(TextOf("DoubleModal", "Title"), "Erro!");  // no face on the two-button dialog
    EXPECT_EQ(TextOf("DoubleModal", "Description"), "Sem internet");
    EXPECT_EQ(Label("DoubleModal", "ButtonContinue"), "Tentar de novo");
    EXPECT_EQ(Label("DoubleModal", "ButtonCancel"), "Agora não");
    // A default record has no button texts, so both buttons must go back to their built labels at
    // once.
    BaseDataController<ModalStruct>::Show(ModalStruct{}, "DoubleModal", engine::LoadSceneMode::Additive);
    EXPECT_EQ(Label("DoubleModal", "ButtonContinue"), "Continuar");
    EXPECT_EQ(Label("DoubleModal", "ButtonCancel"), "Cancelar");
}

TEST_F(DialogTest, ErrorsUseOpsAndShowTheMessageAsTyped) {
    bool continued = false;
    GenericModalController::ShowError(1183, "Falha <b>grave</b>", [&continued] { continued = true; });
    ASSERT_TRUE(StepUntil([] { return LoadedCopies("GenericModal") == 1; }, 50));
    Step(2);
    // The code is checked in the shared record because the title shows only "OPS!".
    EXPECT_EQ(DataController::Get<ModalStruct>().ErrorCode, 1183);
    EXPECT_EQ(TextOf("GenericModal", "Title"), "OPS!");
    auto* body = FindIn("GenericModal", "Description")->GetComponent<engine::Text>();
    // ParsedText is compared because the tags must come out as visible characters and not as bold
    // type. The message is 18 characters long; the cut leaves out what the dialog appends after
    // it.
    EXPECT_EQ(body->ParsedText().substr(0, 18), "Falha <b>grave</b>");
    Tap(FindIn("GenericModal", "ButtonContinue"));
    EXPECT_TRUE(continued);

    // One at a time: a dialog still loading reads the record of the latest show of any dialog.
    GenericCloseModalController::ShowError("<color=#FF0000>x", nullptr, "Ops");
    // Six steps let the first dialog load and read its record before the next call overwrites it.
    // Both dialogs then stay loaded side by side.
    Step(6);
    DoubleModalController::ShowError(7, "<sprite=1>", nullptr, nullptr);
    Step(6);
    EXPECT_EQ(TextOf("GenericCloseModal", "Title"), "Ops");
    EXPECT_EQ(FindIn("GenericCloseModal", "Description")->GetComponent<engine::Text>()->ParsedText().substr(0, 16),
              "<color=#FF0000>x");
    EXPECT_EQ(TextOf("DoubleModal", "Title"), "OPS!");
    // Compared in full, since this dialog appends nothing to the message.
    EXPECT_EQ(FindIn("DoubleModal", "Description")->GetComponent<engine::Text>()->ParsedText(), "<sprite=1>");
}

TEST_F(DialogTest, PagedDialogWalksThreePages) {
    int finished = 0;
    ModalStruct data;
    data.Title = "Como jogar";
    data.ListDescription = {"Um", "Dois", "Três"};
    data.OnClickContinue = [&finished] { ++finished; };
    ShowAndWait("PagedModal", data);
    auto* ctl = FindComponentIn<PagedModalController>("PagedModal");
    auto* view = FindComponentIn<UIPagedModal>("PagedModal");
    ASSERT_TRUE(ctl && view);
    // Joins the texts of all active pages, so two pages shown together would give "UmDois" and
    // fail the comparison.
    auto visiblePage = [&] {
        std::string shown;
        for (auto& p : view->_pages)
            if (p->ActiveSelf()) shown += p->GetComponent<engine::Text>()->GetText();
        return shown;
    };
    // One character per dot, "#" when its fill image is active. The second of three pages
    // therefore reads ".#.".
    auto filledDots = [&] {
        std::string dots;
        for (auto& d : view->_iconPages) dots += d->goFillImage->ActiveSelf() ? "#" : ".";
        return dots;
    };
    // These pointers are used until the end of the test, which works because the later re-show
    // keeps the loaded scene and its buttons.
    engine::GameObject* next = FindIn("PagedModal", "ButtonContinue");
    engine::GameObject* back = FindIn("PagedModal", "ButtonBack");
    auto* backButton = back->GetComponent<engine::Button>();

    EXPECT_EQ(visiblePage(), "Um");
    EXPECT_EQ(filledDots(), "#..");
    EXPECT_FALSE(backButton->interactable);
    // The continue button shows an icon while pages remain and its text on the last page, so
    // exactly one of the two is active.
    EXPECT_TRUE(view->goImageIcon->ActiveSelf());
    EXPECT_FALSE(view->goTextButtonContinue->ActiveSelf());

    Tap(next);
    EXPECT_EQ(visiblePage(), "Dois");
    EXPECT_EQ(filledDots(), ".#.");
    EXPECT_TRUE(backButton->interactable);
    EXPECT_TRUE(view->goImageIcon->ActiveSelf());

    Tap(next);
    EXPECT_EQ(visiblePage(), "Três");
    EXPECT_EQ(filledDots(), "..#");
    EXPECT_TRUE(view->goTextButtonContinue->ActiveSelf());
    EXPECT_FALSE(view->goImageIcon->ActiveSelf());
    // Two taps have moved from page 0 to page 2, and neither ran the action.
    EXPECT_EQ(finished, 0);

    Tap(next);
    EXPECT_EQ(finished, 1);
    EXPECT_TRUE(IsOpenAfterTap("PagedModal"));  // the action decides whether it closes

    Tap(back);
    // Back from the last page gives 2 - 1 = 1, which also proves that the finishing tap did not
    // push the index past 2.
    EXPECT_EQ(ctl->PageIndex(), 1);
    EXPECT_TRUE(backButton->interactable);
    EXPECT_TRUE(view->goImageIcon->ActiveSelf());
    EXPECT_FALSE(view->goTextButtonContinue->ActiveSelf());
    Tap(back);
    EXPECT_EQ(visiblePage(), "Um");
    EXPECT_FALSE(backButton->interactable);
    // Called on the controller directly because the button is not interactable here. The index
    // must stay at 0 and not become -1.
    ctl->OnBack();  // nothing before the first page
    EXPECT_EQ(ctl->PageIndex(), 0);

    // A re-show starts over with its own pages only, and one tap moves one page.
    ModalStruct second = data;
    // The copy keeps the title and the action, so the same counter goes on from 1 and ends at 2.
    second.ListDescription = {"A", "B"};
    BaseDataController<ModalStruct>::Show(second, "PagedModal", engine::LoadSceneMode::Additive);
    Step();
    EXPECT_EQ(view->_pages.size(), 2u);
    // Counts the objects themselves, not only the list. Pages left over from the first show would
    // make it 3 + 2 = 5.
    EXPECT_EQ(FindIn("PagedModal", "Pages")->ChildCount(), 2u);
    EXPECT_EQ(FindIn("PagedModal", "Dots")->ChildCount(), 2u);
    EXPECT_EQ(visiblePage(), "A");
    Tap(next);
    EXPECT_EQ(ctl->PageIndex(), 1);
    EXPECT_TRUE(view->goTextButtonContinue->ActiveSelf());
    Tap(next);
    EXPECT_EQ(finished, 2);
}

TEST_F(DialogTest, RedirectRunsItsAction) {
    int redirects = 0;
    BaseDataController<GenericRedirectStruct>::Show(GenericRedirectStruct{[&redirects] { ++redirects; }},
                                                    GenericRedirectController::SCENE_NAME);
    // No button is tapped: the action has to run by itself once the scene has loaded, and only
    // once in these steps.
    Step(5);
    EXPECT_EQ(redirects, 1);
    EXPECT_EQ(engine::SceneManager::GetActiveScene()->Name(), "GenericRedirect");
}

// Pictures of the four dialogs over a plain screen: a white card over the dimmed screen.
TEST_F(DialogTest, Screenshots) {
    std::string dir = MODAL_TEST_OUTPUT_DIR;
    struct Shot {
        const char* scene;
        ModalStruct data;
    };
    ModalStruct generic;
    generic.Title = "Erro!";
    generic.Description = "Não foi possível conectar ao servidor. Verifique sua internet e tente novamente.";
    generic.showCharacterSad = true;
    generic.OnClickContinueText = "Tentar novamente";
    ModalStruct closeable;
    closeable.Title = "Parabéns!";
    closeable.Description = "Você ganhou 120 moedas nesta partida.";
    closeable.OnClickContinueText = "Resgatar";
    ModalStruct twoButtons;
    twoButtons.Title = "Sair da partida?";
    twoButtons.Description = "Se você sair agora, a vitória fica com o adversário.";
    twoButtons.OnClickContinueText = "Sair";
    twoButtons.OnclickCancelText = "Ficar";
    ModalStruct paged;
    paged.Title = "Como jogar";
    paged.ListDescription = {"Responda às perguntas antes que o tempo acabe.",
                             "Passe a vez com Vorna ou devolva com Quelta.", "Quem ficar com a pergunta paga!"};
    for (const Shot& s : {Shot{"GenericModal", generic}, Shot{"GenericCloseModal", closeable},
                          Shot{"DoubleModal", twoButtons}, Shot{"PagedModal", paged}}) {
        ShowAndWait(s.scene, s.data);
        Step(3);
        std::string path = dir + "/" + s.scene + ".png";
        // Removes the picture of an earlier run, so that it cannot pass for a new one. A file that
        // does not exist is no error here.
        std::filesystem::remove(path);
        ASSERT_TRUE(Screenshot(path)) << path;
        modaltest::ExpectDialogCard(path);
        // A dialog left open would still be in the next picture.
        BaseController::Hide(s.scene);
        Step(2);
    }
}

}  // namespace
