/*
 * Keeps its root object alive across scene loads and sets the title id on a shared client that has
 * none.
 */
#include "backend/startup/BackendLogin.h"

#include "platform/backend/BackendClient.h"

void BackendLogin::Awake() {
    engine::DontDestroyOnLoad(gameObject()->Root());
    instance = engine::Ref<BackendLogin>(this);
    if (auto client = platform::BackendClient::Shared(); client && client->TitleId().empty()) client->SetTitleId(TITLE_ID);
}

void BackendLogin::OnDestroy() {
    if (instance.Get() == this) instance.Reset();
}
