/*
 * Keeps the counters twice: in static fields for quick reading and in the settings store for the
 * next run, with each updater writing its new value through at once. Init has to run before the
 * updaters, because it overwrites the fields, either with first values or with the stored ones.
 * Updaters that count go through add, which clamps, and then store; the others assign the given
 * value. The two per-chapter hint counts are filled by AddUseHint and emptied by clearLvlUsedHint.
 */
#include "game/services/json_data_recode.h"

#include <algorithm>
#include <climits>
#include <optional>

#include "engine/scene/world.h"
#include "engine/store/settings_store.h"
#include "engine/util/log.h"
#include "game/core/kest_data.h"
#include "game/core/save_local_data.h"

using eng::log::error;
using eng::log::info;
using eng::log::warning;

namespace {

// Ties a store key to the address of its static field, so that the first-run reset and the later
// load in Init cover the same set. A counter left out of the table would be neither zeroed nor
// loaded.
struct Counter {
  const char* key;
  int* value;
};

// The int counters, each under its own name.
const Counter kCounters[] = {
    {"showListIndex", &JsonDataRecode::showListIndex},
    {"UserStaus", &JsonDataRecode::UserStaus},
    {"UserGetHints", &JsonDataRecode::UserGetHints},
    {"UserUsedHint", &JsonDataRecode::UserUsedHint},
    {"UserFee", &JsonDataRecode::UserFee},
    {"UserFeeTime", &JsonDataRecode::UserFeeTime},
    {"StepUsedHint", &JsonDataRecode::StepUsedHint},
    {"GameUsedHint", &JsonDataRecode::GameUsedHint},
    {"InterstitialTime", &JsonDataRecode::InterstitialTime},
    {"RewardedTime", &JsonDataRecode::RewardedTime},
    {"VideoTime", &JsonDataRecode::VideoTime},
};

void store(const char* key, int value) { SaveLocalData::SetInt(key, value); }

// v += n, held within int range.
void add(int& v, int n) {
  // Summed in 64 bits because int overflow is undefined: INT_MAX plus 1 stays INT_MAX.
  const long long sum = static_cast<long long>(v) + n;
  v = static_cast<int>(std::clamp<long long>(sum, INT_MIN, INT_MAX));
}

}  // namespace

void JsonDataRecode::Init() {
  if (SaveLocalData::GetInt(kInitKey, 0) == 0) {
    // The first values land together, "jsoninit" last.
    eng::SettingsStore* st = SaveLocalData::store();
    // Stays empty when there is no store; the writes below then run without a transaction.
    std::optional<eng::StoreTransaction> tx;
    if (st) tx.emplace(*st);
    for (const Counter& c : kCounters) {
      *c.value = 0;
      store(c.key, 0);
    }
    moreGameImgInfo.clear();
    SaveLocalData::SetString("moreGameImgInfo", "");
    hasReadyMoreGamesJson = false;
    SaveLocalData::SetInt(kInitKey, 1);
    if (tx && !tx->commit()) error("JsonDataRecode.Init: the first counters could not be stored");
    // Reported in this run only: the store keeps 0.
    KestData* data = eng::World::current() ? KestData::Instance() : nullptr;
    if (data)
      UserGetHints = data->initTipNum;
    else
      warning("JsonDataRecode.Init: no game state; UserGetHints starts at 0");
    // Leaving here keeps the UserGetHints just set; the load loop below would read back the stored
    // 0.
    return;
  }
  for (const Counter& c : kCounters) *c.value = SaveLocalData::GetInt(c.key, 0);
  moreGameImgInfo = SaveLocalData::GetString("moreGameImgInfo", "");
  hasReadyMoreGamesJson = SaveLocalData::GetBool("hasReadyMoreGamesJson", false);
}

// AddUseHint(3) raises UserUsedHint and GameUsedHint by 3, while AddUseHint(2) raises UserUsedHint
// alone.
void JsonDataRecode::AddUseHint(int num) {
  add(UserUsedHint, num);
  store("UserUsedHint", UserUsedHint);
  if (num == 1) {
    add(StepUsedHint, 1);
    store("StepUsedHint", StepUsedHint);
  } else if (num == 3) {
    add(GameUsedHint, 3);
    store("GameUsedHint", GameUsedHint);
  }
}

void JsonDataRecode::AddUseGetHint(int num) {
  add(UserGetHints, num);
  store("UserGetHints", UserGetHints);
}

void JsonDataRecode::addInAdTime() {
  add(InterstitialTime, 1);
  store("InterstitialTime", InterstitialTime);
}

void JsonDataRecode::addRewardAdTime() {
  add(RewardedTime, 1);
  store("RewardedTime", RewardedTime);
}

// Replaces the value instead of adding to it.
void JsonDataRecode::updateRewardAdTime(int v) {
  VideoTime = v;
  store("VideoTime", VideoTime);
}

// Keeps a sum and a number of calls: from zero, addFee(5) and addFee(3) leave UserFee 8 and
// UserFeeTime 2.
void JsonDataRecode::addFee(int num) {
  add(UserFee, num);
  add(UserFeeTime, 1);
  store("UserFee", UserFee);
  store("UserFeeTime", UserFeeTime);
}

void JsonDataRecode::updateShowListIndex(int index) {
  showListIndex = index;
  store("showListIndex", showListIndex);
}

void JsonDataRecode::clearLvlUsedHint() {
  StepUsedHint = 0;
  GameUsedHint = 0;
  store("StepUsedHint", 0);
  store("GameUsedHint", 0);
}

void JsonDataRecode::updateStatus(int status) {
  // An unchanged status costs no write to the store.
  if (status == UserStaus) return;
  UserStaus = status;
  store("UserStaus", UserStaus);
}

void JsonDataRecode::setMoreGameImg(const std::string& name) {
  moreGameImgInfo = name;
  SaveLocalData::SetString("moreGameImgInfo", moreGameImgInfo);
}

void JsonDataRecode::updateMoreGameInfo() {
  hasReadyMoreGamesJson = false;
  SaveLocalData::SetBool("hasReadyMoreGamesJson", false);
}

void JsonDataRecode::setReadyMoreGames() {
  info("More>>>>>>>>>>>>>>>Ready");
  hasReadyMoreGamesJson = true;
  SaveLocalData::SetBool("hasReadyMoreGamesJson", true);
}

// The length test drops empty and one-character names; "More" passes it, so it needs the second
// test.
bool JsonDataRecode::needShowNewMoreGameImg() {
  return moreGameImgInfo.size() > 1 && moreGameImgInfo != initMoreGameImg;
}
