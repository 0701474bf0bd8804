// The game: its base and the list of its chapters, each registering its own types through one
// function. A new chapter adds its line here (and its folder under game/chapters/, which the
// build makes a library of its own).
#include "game/register_game.h"

#include "game/chapters/ch14/register_ch14.h"
#include "game/chapters/ch15/register_ch15.h"
#include "game/register_base.h"
#include "game/test_rooms/test_rooms.h"

void registerGameTypes() {
  static const bool once = [] {
    registerBaseTypes();
    registerTestRooms();  // the workshop and the gallery
    registerChapter14();
    registerChapter15();
    return true;
  }();
  (void)once;
}
