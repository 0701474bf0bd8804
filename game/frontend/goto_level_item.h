#pragma once
// The entry of a chapter door in the menu room: the first action item of every door room.
// Touching it fades the screen out toward the chapter scene `levelName` (through the loading
// scene, which brings content pack `packIndex` into memory first) while the camera moves into
// the door room's first go-to part over 1 second. Chapters after the first need their pack
// on the device: when it is missing nothing moves and the pack manager shows its download
// window instead.
//
// A door whose chapter is not in the game stays shut (chapterInGame() false): no chapter
// scene named, a base-game chapter (packIndex <= 0) whose scene the game does not have, or a
// packed chapter whose pack is here without it (a pack still to be fetched may hold it: its
// door leads on, to the download window).
#include <string>

#include "game/interaction/base_action_item.h"

class GotoLevelItem : public BaseActionItem {
  VEL_TYPE(GotoLevelItem)

 public:
  // Camera move into the door room's first go-to part (seconds).
  static constexpr float kEnterMoveTime = 1;

  // ---- scene fields ----
  int level = 1;
  std::string levelName;
  int packIndex = 0;

  void fields(eng::FieldVisitor& v) override;
  BaseTouchObject* onDown(const eng::Finger& f) override;

  // Enters the chapter (what a touch does once the item is ready); false when it does not go.
  bool enter();
  bool chapterInGame() const;
};

// The entry item of a door room (its first action item), or null (logged) when it has none.
GotoLevelItem* doorEntryOf(const BaseRoomPart* door);
// Whether a door room leads to a chapter of the game: it has an entry item whose chapter is in.
bool doorChapterInGame(const BaseRoomPart* door);
