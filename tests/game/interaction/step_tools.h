#pragma once
// What a chapter's saved steps say about the tools the player holds, read from the chapter's
// step list: the tools given by the finished steps that take one (GetItem), minus the tools
// used up by finished steps. A step uses a tool up when it is a drop target for it (UseItem,
// or any other tool-drop target by its itemId), or, for a tool that no drop target uses,
// when it is the last step inside that tool's close-up (chapter 14's casket is spent when the
// pearl in it is taken). The tools of the chapters are single pieces, so a tool is held at
// most once.
#include <algorithm>
#include <vector>

#include "game/core/game_manager.h"
#include "game/interaction/base_action_item.h"
#include "game/interaction/get_item.h"
#include "game/interaction/use_item.h"
#include "game/room/tool_drop.h"
#include "tools/autoplay/field_reader.h"

namespace vtest {

struct StepTools {
  std::vector<int> takes;  // per step: the tool it takes, or -1
  std::vector<int> uses;   // per step: the tool it uses up, or -1

  // From a started chapter (its items know their close-ups).
  static StepTools of(const GameManager& gm) {
    StepTools t;
    std::vector<int> closeUpOf;
    for (const auto& ref : gm.allStepArr) {
      BaseActionItem* a = ref.get();
      int take = -1, use = -1, closeUp = -1;
      if (a) {
        if (const GetItem* g = dynamic_cast<const GetItem*>(a)) take = g->itemIncex;
        if (const UseItem* u = dynamic_cast<const UseItem*>(a))
          use = u->itemId;
        else if (dynamic_cast<ToolDropTarget*>(a))
          use = autoplay::FieldReader::read<int>(*a, "itemId").value_or(-1);
        closeUp = a->needPopByToolId;
      }
      t.takes.push_back(take);
      t.uses.push_back(use);
      closeUpOf.push_back(closeUp);
    }
    // A tool no drop target uses is spent by the last step in its close-up.
    for (int i = int(closeUpOf.size()) - 1; i >= 0; --i) {
      const int tool = closeUpOf[std::size_t(i)];
      if (tool < 0 || t.uses[std::size_t(i)] >= 0) continue;
      if (std::count(t.uses.begin(), t.uses.end(), tool) > 0) continue;
      t.uses[std::size_t(i)] = tool;
    }
    return t;
  }

  // The tools held (sorted) when exactly the steps marked 1 in `finished` are done.
  std::vector<int> heldAfter(const std::vector<int>& finished) const {
    std::vector<int> held;
    for (std::size_t i = 0; i < finished.size() && i < takes.size(); ++i)
      if (finished[i] == 1 && takes[i] >= 0) held.push_back(takes[i]);
    for (std::size_t i = 0; i < finished.size() && i < uses.size(); ++i) {
      if (finished[i] != 1 || uses[i] < 0) continue;
      auto it = std::find(held.begin(), held.end(), uses[i]);
      if (it != held.end()) held.erase(it);
    }
    std::sort(held.begin(), held.end());
    return held;
  }
};

}  // namespace vtest
