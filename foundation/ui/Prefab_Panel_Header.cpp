/*
 * Gives the settings button its click sound and keeps the header registered for its data event
 * while enabled.
 */
#include "foundation/ui/Prefab_Panel_Header.h"

#include "foundation/framework/DataEvent.h"
#include "foundation/ui/SoundHooks.h"

namespace Keldrun {

void Prefab_Panel_Header::Start() {
    // The hook is read at each click, so one assigned after Start is still used.
    if (auto* b = buttonSettings.Get()) b->onClick.AddListener([] { SoundHooks::PlaySound("GenericButton"); });
}

void Prefab_Panel_Header::OnEnable() {
    DataEvent::Register<PanelHeaderStruct>(
        DataEvent::Handler<PanelHeaderStruct>::Bind(this, &Prefab_Panel_Header::OnPanelHeader));
}

void Prefab_Panel_Header::OnDisable() {
    DataEvent::Unregister<PanelHeaderStruct>(
        DataEvent::Handler<PanelHeaderStruct>::Bind(this, &Prefab_Panel_Header::OnPanelHeader));
}

}  // namespace Keldrun
