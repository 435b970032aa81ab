/*
 * Dresses a skeleton from a list of hooks when created, and can play a two-part animation on
 * request. Awake makes sure the skeleton is built before it looks up slots and skins, since both
 * come from the built skeleton.
 */
#include "backend/avatar/ManualEquipTest.h"

#include "engine/core/Log.h"
#include "engine/skeleton/Skin.h"

void ManualEquipTest::Awake() {
    auto* sa = skeletonGraphic.Get();
    if (!sa) sa = GetComponent<engine::SkeletonAnimation>();
    if (!sa) return;
    if (!sa->Valid()) {
        if (sa->skeletonDataAsset.empty()) sa->skeletonDataAsset = skeletonDataAsset;
        sa->Initialize();
    }
    if (!sa->Valid()) return;
    auto* sk = sa->GetSkeleton();
    for (const auto& h : equippables) {
        const int slot = sk->Data().FindSlot(h.slot);
        const engine::Skin* source = sk->Data().FindSkin(h.templateSkin);
        const engine::Attachment* tpl = source && slot >= 0 ? source->GetAttachment(slot, h.templateAttachment) : nullptr;
        // The template is read from the skeleton data, but the copy goes into the skeleton's own
        // skin of the same name.
        engine::Skin* own = sk->FindSkin(h.templateSkin);
        if (!tpl || !own || !h.newSpriteAttachment) {
            engine::Log::Warning("[Avatar] test hook " + h.slot + "/" + h.templateSkin + "/" + h.templateAttachment + " has no template or picture");
            continue;
        }
        own->SetAttachment(slot, h.templateAttachment, tpl->WithImage(h.newSpriteAttachment));
        ++applied;
    }
    // Slots go on holding the attachments they had, so they are reset to pick up the replaced
    // ones.
    sk->SetSlotsToSetupPose();
}

void ManualEquipTest::PlayAnimation() {
    // Unlike Awake this does not search for a component: one of the two references must be set,
    // and skeletonMecanism wins.
    auto* sa = skeletonMecanism.Get() ? skeletonMecanism.Get() : skeletonGraphic.Get();
    if (!sa || !sa->GetAnimationState()) return;
    sa->GetAnimationState()->SetAnimation(0, tortanacara, false);
    sa->GetAnimationState()->AddAnimation(0, tortanacaraIdle, true, 0);
}
