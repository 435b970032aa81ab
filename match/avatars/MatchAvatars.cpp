/*
 * Builds one avatar and one camera per side on first use and publishes the picture through
 * AvatarManager. SetSide is the way in: it builds the side if needed, dresses the skeleton,
 * restarts the idle animation and hands over texture and nickname. PrepareSinglePlayer does this
 * for the players in the match state. The static getters only read the current instance and never
 * create one.
 */
#include "match/avatars/MatchAvatars.h"

#include <algorithm>
#include <cmath>

#include "backend/avatar/AvatarManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Camera.h"
#include "match/avatars/AvatarDressing.h"
#include "match/avatars/FillCharacterAnimation.h"
#include "engine/skeleton/SkeletonDrawable.h"
#include "match/state/SinglePlayerManager.h"

namespace {
// Far from anything a match camera looks at.
constexpr float STAGE_X = 100000;
// Puts the sides at x = 100000 and 105000, far wider apart than either camera's view.
constexpr float STAGE_SPACING = 5000;
// The rig's extent in its own units (feet to the hat, arms out), with a margin.
constexpr float VIEW_HALF_HEIGHT = 175;
// With a half height of 175 the camera sees y from -10 to 340. The texture is square, so the view
// reaches 175 to each side of the avatar.
constexpr float VIEW_CENTRE_Y = 165;
}  // namespace

MatchAvatars* MatchAvatars::Get() {
    if (auto* m = instance.Get()) return m;
    auto* go = engine::GameObject::Create("MatchAvatars");
    // Keeps the object, and with it both rigs and cameras, through scene loads.
    engine::DontDestroyOnLoad(go);
    auto* m = go->AddComponent<MatchAvatars>();
    instance = engine::Ref<MatchAvatars>(m);
    return m;
}

void MatchAvatars::OnDestroy() {
    // Clears the shared reference only if it still points here, so destroying another instance
    // leaves the current one registered.
    if (instance.Get() == this) instance = {};
}

MatchAvatars::Side& MatchAvatars::Build(int index) {
    Side& s = sides[size_t(index)];
    // The avatar reference marks a finished side, so later calls reuse its rig, camera and
    // texture.
    if (s.avatar) return s;
    const bool blue = index == 0;
    const float x = STAGE_X + STAGE_SPACING * float(index);
    auto* avatar = engine::GameObject::Create(blue ? "Avatar Azul" : "Avatar Amarelo", gameObject());
    avatar->localPosition = {x, 0, 0};
    // Built during a frame (not inside a scene build) a new component wakes at once: the
    // object stays inactive until its rig is named.
    avatar->SetActive(false);
    auto* sa = avatar->AddComponent<engine::SkeletonAnimation>();
    sa->skeletonDataAsset = AvatarDressing::RIG;
    sa->animationName = "Idle";
    sa->loop = true;
    // Avatars keep moving while a banner freezes the game.
    sa->unscaledTime = true;
    // Comes after the asset, animation, loop and time settings, so the rig is set up from them.
    sa->Initialize();
    avatar->AddComponent<engine::SkeletonDrawable>()->layer = blue ? BLUE_LAYER : YELLOW_LAYER;
    avatar->AddComponent<FillCharacterAnimation>()->SetAvatarRigNames();
    auto* anim = avatar->AddComponent<CharacterAnimation>();
    avatar->SetActive(true);

    auto* camGo = engine::GameObject::Create(blue ? "Avatar Camera Azul" : "Avatar Camera Amarelo", gameObject());
    camGo->localPosition = {x, VIEW_CENTRE_Y, 0};
    auto* cam = camGo->AddComponent<engine::Camera>();
    cam->orthographicSize = VIEW_HALF_HEIGHT;
    cam->backgroundColor = engine::Color::Clear();
    // The mask has one bit per layer, so each camera draws just its own avatar. The literal must
    // be unsigned because yellow's layer 31 uses the top bit of a 32-bit value.
    cam->cullingMask = 1u << (blue ? BLUE_LAYER : YELLOW_LAYER);
    s.render = engine::RenderTexture::Create(TEXTURE_SIZE, TEXTURE_SIZE);
    cam->targetTexture = s.render;

    s.avatar = engine::Ref<engine::GameObject>(avatar);
    s.skeleton = engine::Ref<engine::SkeletonAnimation>(sa);
    s.animation = engine::Ref<CharacterAnimation>(anim);
    return s;
}

void MatchAvatars::SetSide(TeamColor side, const std::string& nickname, const PlayerAvatar& equips) {
    const int index = IndexOf(side);
    // None maps to -1, which must not reach Build, where it would be cast to a huge array index.
    if (index < 0) return;
    Side& s = Build(index);
    // Without a valid skeleton the dressing is skipped, but the texture and nickname are still
    // handed over below.
    if (auto* sa = s.skeleton.Get(); sa && sa->Valid()) {
        AvatarDressing::Dress(*sa->GetSkeleton(), equips);
        sa->GetAnimationState()->SetAnimation(0, "Idle", true);
    }
    AvatarPlayer& player = side == TeamColor::Azul ? AvatarManager::BluePlayer() : AvatarManager::YellowPlayer();
    player.render = s.render;
    player.nickname = nickname;
}

void MatchAvatars::PrepareSinglePlayer() {
    if (!SinglePlayerManager::Info) return;
    auto* m = Get();
    for (auto& p : SinglePlayerManager::Info->Players)
        if (p) m->SetSide(p->Color, p->PlayerName, p->Equips);
}

CharacterAnimation* MatchAvatars::Animation(TeamColor side) {
    auto* m = instance.Get();
    const int i = IndexOf(side);
    return m && i >= 0 ? m->sides[size_t(i)].animation.Get() : nullptr;
}

engine::SkeletonAnimation* MatchAvatars::Skeleton(TeamColor side) {
    auto* m = instance.Get();
    const int i = IndexOf(side);
    return m && i >= 0 ? m->sides[size_t(i)].skeleton.Get() : nullptr;
}

std::shared_ptr<engine::RenderTexture> MatchAvatars::Render(TeamColor side) {
    auto* m = instance.Get();
    const int i = IndexOf(side);
    return m && i >= 0 ? m->sides[size_t(i)].render : nullptr;
}
