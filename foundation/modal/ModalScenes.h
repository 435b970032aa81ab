#pragma once
#include <string>

namespace engine {
class Canvas;
class Image;
class Text;
}  // namespace engine

namespace Keldrun {

class ModalController;
class ModalUI;

// The parts of a pop-up of the stack, for the builder that fills it.
struct PopUpScene {
    engine::Canvas* canvas = nullptr;     // sorted by ModalManager
    ModalController* controller = nullptr;
    ModalUI* ui = nullptr;
    engine::Image* panel = nullptr;       // the card that scales; children stack top to bottom
    engine::Text* title = nullptr;        // first child of the panel
};

// Builds the frame of a pop-up of the stack inside the scene being built: a canvas, the
// controller with its ModalUI, and a card holding the title. Add content under `panel`
// (a vertical layout: each child keeps its size and is centred). `panelHeight` 0 fits the
// card to its content. The dim layer behind comes from the background scene.
PopUpScene BuildPopUpScene(const std::string& title, float panelHeight = 0);

// Scene builders; register each under the name in its comment (the app's scene table maps
// SceneName::ModalBackground and SceneName::PopUp_Quit to "ModalBackground" and "PopUp_Quit").
void BuildModalBackgroundScene();    // "ModalBackground"
void BuildGenericModalScene();       // "GenericModal"
void BuildGenericCloseModalScene();  // "GenericCloseModal"
void BuildDoubleModalScene();        // "DoubleModal"
void BuildPagedModalScene();         // "PagedModal"
void BuildGenericRedirectScene();    // "GenericRedirect"
void BuildQuitPopUpScene();          // "PopUp_Quit"

// Registers all of the above under those names.
void RegisterModalScenes();

}  // namespace Keldrun
