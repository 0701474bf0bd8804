// The autoplayer's lines for the action items of game/interaction.
#include "game/interaction/d_down_item.h"
#include "game/interaction/down_item.h"
#include "game/interaction/get_item.h"
#include "game/interaction/use_item_for_tip.h"
#include "tools/autoplay/gesture_registrations.h"
#include "tools/autoplay/gesture_table.h"

namespace autoplay {

void registerInteractionGestures(GestureTable& t) {
  // A tap item is tapped even where the hint points nowhere; a class derived from it is
  // tapped where its hint points.
  t.gesture<DownItem>(tapTarget);
  t.tap<DownItem>();
  t.gesture<DDownItem>(doubleTapTarget);
  // A tool lying in the room: the hint takes it itself; without the hint it is tapped.
  t.tap<GetItem>();
  // Use-targets (UseItem) need no line: the autoplayer drags the held tool onto any tool-drop
  // target. The first chapter's guide target is dragged onto while the guide demonstrates it.
  t.gesture<UseItemForTip>(dragToolWhileGuideShows);
}

}  // namespace autoplay
