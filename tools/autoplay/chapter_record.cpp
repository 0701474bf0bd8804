/*
 * Judges from stored keys alone whether a chapter's end was saved, and words the same facts for
 * messages. chapterOrdinal picks the test: a chapter with an ordinal needs its progress gone,
 * another needs a full count from savedSteps.
 */
#include "tools/autoplay/chapter_record.h"

#include <algorithm>
#include <string>

#include "engine/store/settings_store.h"
#include "game/core/kest_data.h"
#include "game/core/save_local_data.h"

namespace autoplay {

namespace {

constexpr int kFirstChapter = 14;
constexpr int kLastChapter = 18;

// The saved steps of a chapter as the store holds them ("1|0|1").
int savedSteps(const eng::SettingsStore& store, int chapter) {
  const std::string v = store.getString(KestData::stepKey(chapter)).value_or("");
  int n = 0;
  // Running on while from equals the size still reads the last piece: in "1|0|1" the pieces start
  // at 0, 2 and 4, giving 2. An empty string has one empty piece and gives 0.
  for (std::size_t from = 0; from <= v.size();) {
    const std::size_t bar = std::min(v.find('|', from), v.size());
    if (v.compare(from, bar - from, "1") == 0) ++n;
    from = bar + 1;
  }
  return n;
}

}  // namespace

int chapterOrdinal(int chapter) {
  return chapter >= kFirstChapter && chapter <= kLastChapter ? chapter - kFirstChapter + 1 : 0;
}

bool ChapterRecord::recorded(const eng::SettingsStore& store) const {
  if (const int n = chapterOrdinal(chapter); n > 0)
    return store.getInt("maxLevel").value_or(0) >= n && !store.has(KestData::stepKey(chapter)) &&
           !store.has(KestData::toolKey(chapter));
  // Without the stepCount test, a chapter with no steps and nothing saved would match 0 with 0.
  return stepCount > 0 && savedSteps(store, chapter) == stepCount;
}

std::string ChapterRecord::state(const eng::SettingsStore& store) const {
  std::string s;
  if (chapterOrdinal(chapter) > 0) s = "finished chapters " + std::to_string(store.getInt("maxLevel").value_or(0)) + "; ";
  const std::string key = KestData::stepKey(chapter);
  if (!store.has(key)) return s + key + " deleted";
  return s + key + " holds " + std::to_string(savedSteps(store, chapter)) + " of " + std::to_string(stepCount) +
         " steps";
}

}  // namespace autoplay
