/*
 * Extends the one-way crank with linked gears and a second click sound. The base class eases the
 * handle and passes each change to turnBy, which turns the handle and then the gears by the same
 * change times their ratios, so they stay in step when the handle is pushed back too.
 */
#include "game/puzzles/bashou_action027.h"

#include <algorithm>

#include "engine/util/log.h"

void BashouAction027::fields(eng::FieldVisitor& v) {
  BaseActionItem::fields(v);
  v.field("Axis", Axis);
  v.field("connDir", connDir);
  v.field("Dampening", Dampening);
  v.field("allConn", allConn);
  v.field("allConnData", allConnData);
  dragFields(v);
  v.field("isDrag", isDrag);
  v.field("sndIndex", sndIndex);
  v.field("connSndIndex", connSndIndex);
  v.field("sndSegment", sndSegment);
  v.field("connSegment", connSegment);
  v.field("hitSnd", hitSnd);
  v.field("connSnd", connSnd);
}

void BashouAction027::prepareMore() {
  // Derived here because prepare has checked sndSegment by now; a spacing of 15 gives 7.5.
  connSegment = sndSegment * 0.5f;
  if (glm::length(connDir) <= 1e-5f) {
    eng::log::error(who(), ": connDir is zero; the gears turn about (0, 1, 0)");
    connDir = eng::Vec3(0, 1, 0);
  }
  if (allConnData.size() != allConn.size())
    eng::log::error(who(), ": ", allConn.size(), " gears and ", allConnData.size(),
                    " ratios; a gear without a ratio does not turn");
  for (std::size_t i = 0; i < allConn.size(); ++i)
    if (!allConn[i]) eng::log::warning(who(), ": gear ", i, " of allConn is not set");
}

void BashouAction027::checkPlaySnd() {
  if (clickStepped(sndIndex, sndSegment))
    playSnd(sndName);
  else if (clickStepped(connSndIndex, connSegment))
    playSnd(connSnd);
}

void BashouAction027::turnBy(float delta) {
  OneWayCrank::turnBy(delta);
  // The shorter list sets the limit, so lists of unequal length are never read past their end.
  // With a ratio of -2, a handle change of -6 degrees turns the gear by +12.
  const std::size_t n = std::min(allConn.size(), allConnData.size());
  for (std::size_t i = 0; i < n; ++i)
    if (eng::SceneObject* gear = allConn[i].get()) gear->rotate(connDir, delta * float(allConnData[i]), eng::Space::Self);
}
