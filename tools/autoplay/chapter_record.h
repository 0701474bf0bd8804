#pragma once
// What the settings store says of a chapter's end, read straight from the store (never from
// the game's memory), so that an autoplay run only counts a chapter as finished when a
// restart would find it finished.
//   - A chapter of the game (14 to 18, the n-th) is recorded when the count of finished
//     chapters ("maxLevel") has reached n and its progress ("finishStepArr" + chapter,
//     "getToolArr" + chapter) is deleted.
//   - A test chapter (the workshop, the gallery) records nothing of its own: it counts as
//     recorded when every one of its steps is saved.
#include <string>

namespace eng {
class SettingsStore;
}

namespace autoplay {

// 1 for chapter 14 ... 5 for chapter 18; 0 for a chapter outside the game (a test chapter).
int chapterOrdinal(int chapter);

struct ChapterRecord {
  int chapter = 0;
  int stepCount = 0;

  bool recorded(const eng::SettingsStore& store) const;
  // "finished chapters 0; finishStepArr14 holds 37 of 37 steps" for messages.
  std::string state(const eng::SettingsStore& store) const;
};

}  // namespace autoplay
