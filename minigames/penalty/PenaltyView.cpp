/*
 * Pairs two cameras sharing one position and size: one for input, one rendering a single layer
 * into a texture that the returned canvas shows.
 */
#include "minigames/penalty/PenaltyView.h"

#include "engine/ui/Camera.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiFactory.h"

engine::Canvas* CreatePenaltyView(const std::string& name, engine::Vec3 cameraAt, float cameraSize, int drawLayer,
                                  engine::Color background) {
    auto* camGo = engine::GameObject::Create("Main Camera");
    camGo->SetTag("MainCamera");
    camGo->localPosition = cameraAt;
    auto* cam = camGo->AddComponent<engine::Camera>();
    // Must equal the view camera's size, as the positions must match too, or input converted
    // through this camera would miss what the picture shows.
    cam->orthographicSize = cameraSize;
    cam->cullingMask = 0;
    auto* viewGo = engine::GameObject::Create(name + "Camera");
    viewGo->localPosition = cameraAt;
    auto* view = viewGo->AddComponent<engine::Camera>();
    view->orthographicSize = cameraSize;
    // One bit per layer: drawLayer 3 gives mask 8, so objects on other layers stay out of the
    // picture.
    view->cullingMask = 1u << drawLayer;
    view->backgroundColor = background;
    view->targetTexture = engine::RenderTexture::Create(int(engine::REFERENCE_WIDTH), int(engine::REFERENCE_HEIGHT));

    auto* canvas = engine::CreateCanvas(name + "Canvas", 500);
    auto* pictureGo = engine::CreateUiObject("Picture", canvas->gameObject());
    engine::RectTransform::Of(pictureGo)->Stretch();
    pictureGo->AddComponent<engine::RawImage>()->texture = view->targetTexture;
    return canvas;
}
