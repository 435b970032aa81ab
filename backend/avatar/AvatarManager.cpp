/*
 * Builds two avatars far off stage, each filmed by its own camera into a texture that other
 * screens can show. Build runs once, from Ensure or Awake, and stores the parts of both rigs; the
 * remaining methods pass names and records to the matching AvatarInit or hand out texture, name
 * and animation together. Until Build has succeeded those references are empty, so the forwarding
 * calls do nothing.
 */
#include "backend/avatar/AvatarManager.h"

#include "backend/avatar/FillCharacterAnimation.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/skeleton/SkeletonDrawable.h"
#include "engine/ui/Camera.h"

namespace {
// Far from anything a scene camera looks at.
constexpr float STAGE_X = 100000;
// The avatars stand at x 100000 and 105000, much further apart than the 350 units a square view
// covers.
constexpr float STAGE_SPACING = 5000;
// The rig's extent in its own units (feet to the hat, arms out), with a margin.
constexpr float VIEW_HALF_HEIGHT = 175;
// With the half height of 175 the view runs from -10 to 340, which leaves a little room below the
// feet.
constexpr float VIEW_CENTRE_Y = 165;
}  // namespace

AvatarManager* AvatarManager::Ensure() {
    if (auto* m = Instance()) return m;
    auto* go = engine::GameObject::Create("AvatarManager");
    auto* m = go->AddComponent<AvatarManager>();
    // Made inside a scene build its Awake waits for the build's end; the rigs are needed now.
    m->Build();
    return m;
}

void AvatarManager::Awake() { Build(); }

// Ensure may call this before Awake does; the flag makes the second call do nothing. If the
// instance cannot be claimed, the flag stays false and no rig is made.
void AvatarManager::Build() {
    if (built) return;
    if (!ClaimInstance()) return;
    built = true;
    auto* t = gameObject()->AddComponent<TemplatesEquip>();
    t->Templates = TemplatesEquip::Shipped();
    templates = engine::Ref<TemplatesEquip>(t);
    // The templates must be stored by now, since BuildRig hands them to each AvatarEquip.
    Rig primary = BuildRig(true);
    Rig secondary = BuildRig(false);
    renderTexturePrimary = primary.render;
    equipSystemPrimary = primary.equip;
    primaryAvatarInit = primary.init;
    primaryAvatarAnimation = primary.animation;
    renderTextureSecondary = secondary.render;
    equipSystemSecondary = secondary.equip;
    secondaryAvatarInit = secondary.init;
    secondaryAvatarAnimation = secondary.animation;
}

AvatarManager::Rig AvatarManager::BuildRig(bool primary) {
    Rig rig;
    const float x = STAGE_X + STAGE_SPACING * (primary ? 0.f : 1.f);
    const int layer = primary ? PRIMARY_LAYER : SECONDARY_LAYER;
    auto* avatar = engine::GameObject::Create(primary ? "Avatar Primario" : "Avatar Secundario", gameObject());
    avatar->localPosition = {x, 0, 0};
    // Built inactive, so every part wakes with its fields set.
    avatar->SetActive(false);
    auto* sa = avatar->AddComponent<engine::SkeletonAnimation>();
    sa->skeletonDataAsset = TemplatesEquip::RIG;
    sa->animationName = "Idle";
    sa->loop = true;
    // Avatars keep moving while a banner freezes the game.
    sa->unscaledTime = true;
    sa->Initialize();
    avatar->AddComponent<engine::SkeletonDrawable>()->layer = layer;
    avatar->AddComponent<FillCharacterAnimation>()->SetAvatarRigNames();
    auto* anim = avatar->AddComponent<CharacterAnimation>();
    auto* equip = avatar->AddComponent<AvatarEquip>();
    equip->templatesEquip = templates;
    equip->skeletonAnimation = engine::Ref<engine::SkeletonAnimation>(sa);
    // Dressed when asked: the loading screen dresses the player's from the stored record, the
    // match start or the lobby both sides.
    auto* init = avatar->AddComponent<AvatarInit>();
    // Has to be cleared before the avatar is activated below, or AvatarInit would dress it from
    // the stored record on waking.
    init->isActive = false;
    init->avatarEquip = engine::Ref<AvatarEquip>(equip);
    avatar->SetActive(true);

    auto* camGo = engine::GameObject::Create(primary ? "Avatar Camera Primario" : "Avatar Camera Secundario", gameObject());
    // Avatar and camera share the same parent and the same x, so the camera faces its own avatar.
    camGo->localPosition = {x, VIEW_CENTRE_Y, 0};
    auto* cam = camGo->AddComponent<engine::Camera>();
    cam->orthographicSize = VIEW_HALF_HEIGHT;
    cam->backgroundColor = engine::Color::Clear();
    // One bit for one layer, 3 giving 8 for instance, so each camera draws only its own avatar's
    // layer.
    cam->cullingMask = 1u << layer;
    rig.render = engine::RenderTexture::Create(TEXTURE_SIZE, TEXTURE_SIZE);
    cam->targetTexture = rig.render;
    rig.equip = engine::Ref<AvatarEquip>(equip);
    rig.init = engine::Ref<AvatarInit>(init);
    rig.animation = engine::Ref<CharacterAnimation>(anim);
    return rig;
}

void AvatarManager::InitPrimaryAvatar(const std::string& playerName) {
    if (auto* i = primaryAvatarInit.Get()) i->Init(playerName);
}

void AvatarManager::UpdatePrimaryAvatar() {
    if (auto* i = primaryAvatarInit.Get()) i->UpdateEquip();
}

// Without a record neither name nor look changes; PrimaryAvatarName sets the name alone.
// InitPrimaryAvatar differs in taking the stored player record.
void AvatarManager::PrimaryAvatar(const std::string& playerName, const std::optional<PlayerAvatar>& playerAvatar) {
    if (!playerAvatar) return;
    if (auto* i = primaryAvatarInit.Get()) i->Equip(*playerAvatar, playerName);
}

void AvatarManager::SecondaryAvatar(const std::string& playerName, const std::optional<PlayerAvatar>& playerAvatar) {
    if (!playerAvatar) return;
    if (auto* i = secondaryAvatarInit.Get()) i->Equip(*playerAvatar, playerName);
}

void AvatarManager::PrimaryAvatarName(const std::string& playerName) {
    if (auto* i = primaryAvatarInit.Get()) i->SetNickname(playerName);
}

void AvatarManager::SecondaryAvatarName(const std::string& playerName) {
    if (auto* i = secondaryAvatarInit.Get()) i->SetNickname(playerName);
}

// Hides the labels only; the nicknames stay stored and PrimaryPlayer and SecondaryPlayer still
// return them.
void AvatarManager::HideNames() {
    for (auto* i : {primaryAvatarInit.Get(), secondaryAvatarInit.Get()})
        if (i) i->SetNicknameStatus(false);
}

void AvatarManager::ShowNames() {
    for (auto* i : {primaryAvatarInit.Get(), secondaryAvatarInit.Get()})
        if (i) i->SetNicknameStatus(true);
}

// Put together on each call, so the name is the one set at that moment; ask again after a rename.
AvatarPlayer AvatarManager::PrimaryPlayer() const {
    auto* i = primaryAvatarInit.Get();
    return {renderTexturePrimary, i ? i->Nickname() : std::string(), primaryAvatarAnimation};
}

AvatarPlayer AvatarManager::SecondaryPlayer() const {
    auto* i = secondaryAvatarInit.Get();
    return {renderTextureSecondary, i ? i->Nickname() : std::string(), secondaryAvatarAnimation};
}

AvatarPlayer& AvatarManager::Player(TeamColor side) {
    if (side == TeamColor::Azul) return BluePlayer();
    if (side == TeamColor::Amarelo) return YellowPlayer();
    // A side that is neither blue nor yellow gets a shared blank entry. It is emptied on every
    // such call because the caller receives a reference and may have written to it.
    Sides::Slot().none = {};
    return Sides::Slot().none;
}
