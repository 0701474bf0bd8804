#pragma once
// The chapter room (tests/fixtures/chapter_room.json): the one-room chapter the tests of the
// chapters' puzzles and room scripts put their pieces into, so that no scene of the game can
// change under them. Its hall is the room part "93"; its steps are Hall/Puzzle, the place of
// the piece under test, and Hall/Bell after it.
#include <cstddef>
#include <string>

namespace vtest {

inline const std::string kChapterRoom = std::string(VELLAMAR_SOURCE_DIR) + "/tests/fixtures/chapter_room.json";
inline constexpr int kChapterRoomNumber = 93;
inline constexpr std::size_t kChapterRoomSteps = 2;
inline constexpr const char* kChapterRoomPuzzle = "Hall/Puzzle";

}  // namespace vtest
