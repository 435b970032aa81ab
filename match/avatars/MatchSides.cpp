/*
 * Dresses AvatarManager's primary and secondary rigs from the match state and files them under the
 * team colours. The getters then read those colour records, so they depend on a Prepare or Ensure
 * call having run first.
 */
#include "match/avatars/MatchSides.h"

#include "match/state/SinglePlayerManager.h"

void MatchSides::PrepareSinglePlayer() {
    if (!SinglePlayerManager::Info) return;
    auto* m = AvatarManager::Ensure();
    for (auto& p : SinglePlayerManager::Info->Players) {
        if (!p) continue;
        const bool blue = p->Color == TeamColor::Azul;
        if (!blue && p->Color != TeamColor::Amarelo) continue;
        if (blue) m->PrimaryAvatar(p->PlayerName, p->Equips);
        else m->SecondaryAvatar(p->PlayerName, p->Equips);
        // Must follow the dressing call above, since it files that rig's player record under the
        // side's colour. The idle restart below then reads the animation from this record.
        AvatarManager::Player(p->Color) = blue ? m->PrimaryPlayer() : m->SecondaryPlayer();
        if (auto* anim = AvatarManager::Player(p->Color).animation.Get())
            if (auto* sa = anim->GetSkeleton(); sa && sa->GetAnimationState()) sa->GetAnimationState()->SetAnimation(0, "Idle", true);
    }
}

void MatchSides::EnsureSinglePlayer() {
    // One missing render, or no manager instance, is enough to prepare both sides again.
    if (AvatarManager::BluePlayer().render && AvatarManager::YellowPlayer().render && AvatarManager::Instance()) return;
    PrepareSinglePlayer();
}

CharacterAnimation* MatchSides::Animation(TeamColor side) { return AvatarManager::Player(side).animation.Get(); }

engine::SkeletonAnimation* MatchSides::Skeleton(TeamColor side) {
    auto* anim = Animation(side);
    if (!anim) return nullptr;
    if (auto* sa = anim->GetSkeleton()) return sa;
    // When the animation part holds no skeleton of its own, the one on the same object is used.
    return anim->GetComponent<engine::SkeletonAnimation>();
}

std::shared_ptr<engine::RenderTexture> MatchSides::Render(TeamColor side) { return AvatarManager::Player(side).render; }
