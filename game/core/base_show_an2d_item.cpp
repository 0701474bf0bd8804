/*
 * Fades two pictures in, one after the other, by raising their opacity to 1. The completion of the
 * fade of sr calls fadeConn, which fades connSr and ends in playOver. A picture that is not set is
 * passed over, so playOver is still reached.
 */
#include "game/core/base_show_an2d_item.h"

#include "engine/scene/world.h"
#include "engine/util/log.h"
#include "game/core/kest_master.h"

namespace {
eng::TweenHandle fadeIn(eng::MeshRenderer* m, float seconds) { return KestMaster::fadePicture(m, 1.0f, seconds); }
}  // namespace

void BaseShowAn2dItem::fields(eng::FieldVisitor& v) {
  BaseAnItem::fields(v);
  v.field("sr", sr);
  v.field("connSr", connSr);
}

void BaseShowAn2dItem::doPlay() {
  stopAnimation();
  eng::MeshRenderer* m = sr.get();
  if (!m) {
    eng::log::warning("BaseShowAn2dItem on ", where(), ": no picture sr; going on with connSr");
    fadeConn();
    return;
  }
  const eng::Ref<BaseShowAn2dItem> self(this);
  track(fadeIn(m, kFadeSeconds).onComplete([self] {
    if (BaseShowAn2dItem* s = self.get()) s->fadeConn();
  }));
}

void BaseShowAn2dItem::fadeConn() {
  eng::MeshRenderer* c = connSr.get();
  if (!c) {
    // With neither picture set this runs inside doPlay, so the callback can fire before doPlay
    // returns.
    playOver();
    return;
  }
  const eng::Ref<BaseShowAn2dItem> self(this);
  track(fadeIn(c, kFadeSeconds).onComplete([self] {
    if (BaseShowAn2dItem* s = self.get()) s->playOver();
  }));
}

void BaseShowAn2dItem::init() {
  // A running fade would raise the opacity again.
  stopAnimation();
  if (eng::MeshRenderer* m = sr.get()) m->color.a = 0;
  if (eng::MeshRenderer* c = connSr.get()) c->color.a = 0;
}

void BaseShowAn2dItem::doEnd() {
  stopAnimation();
  if (eng::MeshRenderer* m = sr.get()) m->color.a = 1;
  if (eng::MeshRenderer* c = connSr.get()) c->color.a = 1;
}
