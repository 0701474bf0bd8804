#include "game/core/game_manager.h"

#include "engine/util/log.h"
#include "game/core/kest_data.h"
#include "game/interaction/base_action_item.h"

using eng::log::error;
using eng::log::info;
using eng::log::warning;

void GameManager::fields(eng::FieldVisitor& v) {
  v.field("allStepArr", allStepArr);
  v.field("isGame", isGame);
}

void GameManager::awake() {
  setInstance(this);
  // The run's start-up: the game state is loaded (or written on a first run) once.
  KestData* data = KestData::Instance();
  if (data && !data->hasInit()) data->init();
}

void GameManager::doSaveStep() {
  KestData* data = KestData::Instance();
  const std::vector<int>& saved = data->finishStepArr;
  for (std::size_t i = 0; i < saved.size() && i < allStepArr.size(); ++i) {
    BaseActionItem* item = allStepArr[i].get();
    if (!item) {
      error("allStepArr[", i, "] is empty");
      continue;
    }
    item->saveIndex = static_cast<int>(i);
    if (saved[i] == 1) {
      item->finishStep(false);
      item->doSaveFinish();
    }
  }
  if (allStepArr.empty()) return;
  int s = data->getCurStep();
  warning("KestData.instance.getCurStep>>", s);
  if (s == -1) {
    error("save step error");
    s = 0;
  }
  curStepItem = allStepArr[static_cast<std::size_t>(s)];
}

void GameManager::saveOneStep(int saveStepIndex) {
  RemoveTips();
  KestData* data = KestData::Instance();
  data->saveFinishStep(saveStepIndex);
  std::string joined;
  for (std::size_t i = 0; i < data->finishStepArr.size(); ++i) {
    if (i) joined += '_';
    joined += std::to_string(data->finishStepArr[i]);
  }
  info("saveOneStep：", joined);
  const int s = data->getCurStep();
  if (s >= 0 && static_cast<std::size_t>(s) < allStepArr.size()) curStepItem = allStepArr[static_cast<std::size_t>(s)];
}
