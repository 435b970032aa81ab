/*
 * Builds the lobby and the opponent-left screen in code: first the visible objects under a canvas,
 * then logic objects whose components receive references to them. The helpers make the avatar
 * picture and a side's card, whose frame and view are handed back because the tweens and the fade
 * need them as well. The lobby builder then subscribes to room events, which flow from the
 * listener to the avatar slots and on to the countdown check. The disconnect screen wires a single
 * avatar slot to its controller and subscribes to nothing.
 */
#include "match/lobby/LobbyScenes.h"

#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "foundation/ui/Palette.h"
#include "match/bots/AvatarRandomizer.h"
#include "match/lobby/DisconnectController.h"
#include "match/lobby/LobbyManager.h"
#include "match/lobby/LobbyUI.h"
#include "online/lobby/RoomListener.h"

namespace LobbyScenes {

using engine::GameObject;
using engine::RectTransform;
using engine::Vec2;
using Keldrun::Palette;

namespace {

engine::RawImage* AvatarView(GameObject* parent, const std::string& name, Vec2 size) {
    auto* go = engine::CreateUiObject(name, parent);
    RectTransform::Of(go)->sizeDelta = size;
    auto* raw = go->AddComponent<engine::RawImage>();
    // A purely visual layer: it must not catch pointer input meant for something else.
    raw->raycastTarget = false;
    return raw;
}

// A side's card: frame, avatar view and name; returns the slot.
MatchMakingAvatar* Slot(GameObject* parent, const std::string& name, engine::Color color, Vec2 at, engine::Image** frameOut,
                        engine::RawImage** viewOut) {
    auto* frame = engine::CreateImage(parent, name, color, {440, 620});
    frame->shape = engine::ImageShape::Rounded;
    RectTransform::Of(frame->gameObject())->SetAnchoredPosition(at);
    auto* view = AvatarView(frame->gameObject(), "Avatar", {420, 420});
    // Both children are placed relative to the card. Measured from its centre, the picture covers
    // -150 to 270 and the name -300 to -160, so a gap of 10 separates them inside the 620 high
    // frame.
    RectTransform::Of(view->gameObject())->SetAnchoredPosition({0, 60});
    auto* label = engine::CreateText(frame->gameObject(), "Nome", "", 44, Palette::TEXT, {420, 140});
    RectTransform::Of(label->gameObject())->SetAnchoredPosition({0, -230});
    label->bold = true;
    auto* slot = frame->gameObject()->AddComponent<MatchMakingAvatar>();
    // Paint in LobbyUI.cpp looks for the Image on characterHolder to recolour the card, so this
    // has to be the object that carries the frame image.
    slot->characterHolder = frame->gameObject();
    slot->avatar = view;
    slot->txtName = label;
    // Both out pointers are optional; the slot is complete without them.
    if (frameOut) *frameOut = frame;
    if (viewOut) *viewOut = view;
    return slot;
}

}  // namespace

void BuildLobbyScene() {
    auto* canvas = engine::CreateCanvas("Lobby", 0);
    auto* root = canvas->gameObject();
    auto* bg = engine::CreateImage(root, "Background", Palette::BACKGROUND);
    RectTransform::Of(bg->gameObject())->Stretch();
    auto* logo = engine::CreateText(root, "Logo", "<b>Vorna</b> <color=#FFC81E>ou</color> <b>Quelta</b>", 96, Palette::TEXT,
                                    {1000, 180});
    RectTransform::Of(logo->gameObject())->SetAnchoredPosition({0, 700});

    engine::Image *blueFrame = nullptr, *yellowFrame = nullptr;
    engine::RawImage *primaryView = nullptr, *secondaryView = nullptr;
    // The x positions -256 and 256 are also the end points of the slide in
    // MatchMakingUI::PlayAnimations, so a card moved here must be moved there too. The colours are
    // starting values: UpdateAvatars repaints both cards once the sides are known.
    auto* primary = Slot(root, "PlayerAvatar", Palette::AZUL, {-256, 120}, &blueFrame, &primaryView);
    primary->teamColor = TeamColor::Azul;
    auto* secondary = Slot(root, "OpponentAvatar", Palette::AMARELO, {256, 120}, &yellowFrame, &secondaryView);
    secondary->teamColor = TeamColor::Amarelo;
    // While searching, a question mark stands where the opponent will be.
    auto* searching = engine::CreateText(yellowFrame->gameObject(), "RandomAvatar", "?", 260, Palette::TEXT_DARK, {420, 420});
    // Same size and offset as the hidden avatar view, and a child of the card, so it slides in
    // with it. MatchMakingManager::ShowOpponent later swaps the two.
    RectTransform::Of(searching->gameObject())->SetAnchoredPosition({0, 60});
    secondaryView->gameObject()->SetActive(false);

    auto* vs = engine::CreateText(root, "Vs", "vs", 110, Palette::TEXT, {200, 160});
    vs->bold = true;
    RectTransform::Of(vs->gameObject())->SetAnchoredPosition({0, 120});
    // What the opponent slot waits for ("Procurando oponente.", "Aguardando amigo").
    auto* status = engine::CreateText(root, "Status", "", 52, Palette::TEXT, {900, 180});
    RectTransform::Of(status->gameObject())->SetAnchoredPosition({0, -300});
    auto* cancel = engine::CreateButton(root, "Cancelar", "Cancelar", Palette::WRONG, {560, 160});
    RectTransform::Of(cancel->gameObject())->SetAnchoredPosition({0, -560});

    auto* logic = GameObject::Create("LobbyLogic");
    auto* difuser = logic->AddComponent<GameClient::MessageDifuser>();
    auto* listener = logic->AddComponent<GameClient::RoomListener>();
    listener->difuser = difuser;
    auto* lobbyUI = logic->AddComponent<LobbyUI>();
    lobbyUI->primarySlot = primary;
    lobbyUI->secondarySlot = secondary;
    auto* ui = logic->AddComponent<MatchMakingUI>();
    // MatchMakingUI::Start animates these rects and MatchMakingManager::Start hooks the cancel
    // button, so the references must be in place before Start runs. A missing one is silently
    // skipped there.
    ui->logo = RectTransform::Of(logo->gameObject());
    ui->playerAvatar = RectTransform::Of(blueFrame->gameObject());
    ui->opponentAvatar = RectTransform::Of(yellowFrame->gameObject());
    ui->vs = RectTransform::Of(vs->gameObject());
    ui->cancelBtn = RectTransform::Of(cancel->gameObject());
    // The end of the first card's fade starts the transition to round one. With this list empty,
    // the transition would not wait for any fade.
    ui->imagesToFade = {blueFrame, yellowFrame};
    ui->rawImages = {primaryView, secondaryView};
    auto* mm = logic->AddComponent<MatchMakingManager>();
    mm->cancelButton = cancel;
    mm->matchMakingUI = ui;
    mm->lobbyUI = lobbyUI;
    // This is the status line below the cards, which WaitingFriend fills and ShowOpponent empties.
    // The players' names belong to the slots.
    mm->txtName = status;
    mm->randomAvatar = searching->gameObject();
    mm->secondaryAvatar = secondaryView->gameObject();
    logic->AddComponent<AvatarRandomizer>();
    auto* lobby = logic->AddComponent<LobbyManager>();
    lobby->matchMakingManager = mm;

    // The scene's bindings: room events refresh the slots and may start the countdown; a
    // refusal goes back to the main menu; the countdown ends the friend wait.
    engine::Ref<LobbyUI> uiRef(lobbyUI);
    engine::Ref<MatchMakingManager> mmRef(mm);
    engine::Ref<LobbyManager> lobbyRef(lobby);
    // The two calls have different conditions: UpdateAvatars waits until each player has a colour,
    // CheckOnlineReady only for two players. A colour event that arrives after the countdown began
    // therefore still updates the slots.
    auto refresh = [uiRef, mmRef] {
        if (auto* u = uiRef.Get()) u->PlayerEnteredRoom();
        if (auto* m = mmRef.Get()) m->CheckOnlineReady();
    };
    listener->onEnterRoom.Add(refresh);
    listener->onPlayerEnterRoom.Add([refresh](const GameServer::Shared::PlayerSpawnData&) { refresh(); });
    listener->playerColorAtRoom.Add([refresh](const GameServer::Shared::PlayersTeamsColor&) { refresh(); });
    listener->onDenied.Add([mmRef] {
        if (auto* m = mmRef.Get()) m->BackToMainMenu();
    });
    mm->onCountdownStarted.Add([lobbyRef] {
        if (auto* l = lobbyRef.Get()) l->StopMatchMakingTimeout();
    });
    // Comes after the wiring because it writes through primarySlot and secondarySlot and skips a
    // slot that is not set.
    lobbyUI->ShowPlayer();
}

void BuildOnlineDisconnectScene() {
    auto* canvas = engine::CreateCanvas("Online_Disconnect", 0);
    auto* root = canvas->gameObject();
    auto* bg = engine::CreateImage(root, "Background", Palette::BACKGROUND);
    RectTransform::Of(bg->gameObject())->Stretch();
    auto* title = engine::CreateText(root, "Titulo", "Seu oponente saiu da partida!", 64, Palette::TEXT, {1000, 200});
    title->bold = true;
    RectTransform::Of(title->gameObject())->SetAnchoredPosition({0, 600});
    auto* border = engine::CreateImage(root, "AvatarBorder", Palette::PANEL, {300, 340});
    border->shape = engine::ImageShape::Rounded;
    RectTransform::Of(border->gameObject())->SetAnchoredPosition({0, 80});
    auto* view = AvatarView(border->gameObject(), "Avatar", {280, 280});
    RectTransform::Of(view->gameObject())->SetAnchoredPosition({0, 20});
    auto* name = engine::CreateText(border->gameObject(), "Nome", "", 30, Palette::TEXT, {290, 60});
    RectTransform::Of(name->gameObject())->SetAnchoredPosition({0, -140});
    auto* back = engine::CreateText(root, "Aviso", "Voltando ao menu...", 48, Palette::TEXT, {900, 100});
    RectTransform::Of(back->gameObject())->SetAnchoredPosition({0, -520});

    // The slot sits on the border itself, the parent of picture and name, so all of them follow
    // when the controller moves the border's rect.
    auto* slot = border->gameObject()->AddComponent<MatchMakingAvatar>();
    slot->avatar = view;
    slot->txtName = name;
    slot->teamColor = TeamColor::Azul;
    auto* controller = GameObject::Create("DisconnectController")->AddComponent<DisconnectController>();
    controller->avatarRectTransform = RectTransform::Of(border->gameObject());
    controller->avatar = slot;
    controller->avatarBorder = border;
    controller->blue = Palette::AZUL;
    controller->yellow = Palette::AMARELO;
}

}  // namespace LobbyScenes
