/*
 * Fades one mesh in through its opacity and then calls playOver.
 */
#include "game/core/base_show_an3d_item.h"

#include "engine/scene/world.h"
#include "engine/util/log.h"
#include "game/core/kest_master.h"

void BaseShowAn3dItem::fields(eng::FieldVisitor& v) {
  BaseAnItem::fields(v);
  v.field("mr", mr);
}

void BaseShowAn3dItem::doPlay() {
  stopAnimation();
  eng::MeshRenderer* m = mr.get();
  if (!m) {
    eng::log::warning("BaseShowAn3dItem on ", where(), ": no mesh mr; nothing to fade");
    // Called directly, so whatever waits for the callback still goes on without a mesh.
    playOver();
    return;
  }
  const eng::Ref<BaseShowAn3dItem> self(this);
  // The length comes from kFadeSeconds; the inherited time plays no part.
  track(KestMaster::fadePicture(m, 1.0f, kFadeSeconds).onComplete([self] {
    if (BaseShowAn3dItem* s = self.get()) s->playOver();
  }));
}

void BaseShowAn3dItem::init() {
  stopAnimation();
  if (eng::MeshRenderer* m = mr.get()) m->color.a = 0;
}

void BaseShowAn3dItem::doEnd() {
  stopAnimation();
  if (eng::MeshRenderer* m = mr.get()) m->color.a = 1;
}
