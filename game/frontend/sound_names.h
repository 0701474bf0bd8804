#pragma once
// Every sound clip the game plays by name. The packaged sound folder (assets/Sounds) holds
// a clip of each; tools/soundgen makes them, and a test checks that none is missing.
#include <array>
#include <string>
#include <string_view>

namespace sound_names {

inline constexpr std::string_view kMenuMusic = "varn_mainbg";
// The music of a chapter without a theme of its own; a chapter's own is "varn_bg_" + its
// number (chapterMusic).
inline constexpr std::string_view kChapterMusic = "varn_bg_0";
inline constexpr std::string_view kZoom = "zoom";
inline constexpr std::string_view kPickUp = "Item_to_picked_up";
inline constexpr std::string_view kUIClick = "uiclick";
inline constexpr std::string_view kHint = "hintsSound";
inline constexpr std::string_view kGameWin = "gameWin";

inline constexpr std::array<std::string_view, 67> kAll = {
    // music: the hall, any chapter, and each chapter's own theme
    "varn_mainbg", "varn_bg_0", "varn_bg_14", "varn_bg_15", "varn_bg_16", "varn_bg_17", "varn_bg_18",
    // end stops
    "varn_hit_limit_0", "varn_hit_limit_1", "varn_hit_limit_2", "varn_hit_limit_3",
    // drag loops: stone, metal and iron parts sliding or turning
    "varn_stone_slider_loop", "varn_stone_slider_loop_smooth", "varn_metal_slider_loop", "varn_iron_slider_loop",
    "varn_rotate_loop",
    // short slides
    "varn_stone_slider_00", "varn_slider_lightly", "varn_wood_slider_short", "varn_metal_slider",
    "varn_metal_open_slider_short",
    // segment clicks of dials and handles
    "varn_seg0", "varn_seg1", "varn_seg3", "varn_seg4", "varn_seg7",
    // heavy rotations and moves
    "varn_stone_move", "varn_stone_fast_rot", "varn_stone_metal_rot", "varn_stone_metal_rot_slider",
    "varn_metal_rot_seg", "varn_stove_rot_loop0",
    // metal impacts and doors
    "varn_metal_hit", "varn_meta_hit", "varn_metal_open", "varn_meta_door_open_2",
    // effects of single puzzles
    "varn_light_on_00", "varn_mofa", "varn_gu", "varn_zhong_1", "varn_chilun0", "varn_kadakada", "varn_toukui1",
    "longzhu",
    // chapter 16
    "l16/hitZhanChe", "l16/lightOn", "l16/zhuziInOut", "l16/taRot", "l16/btnUpDown", "l16/tiePianSlider",
    "l16/upLineBtn", "l16/downLineBtn", "l16/swOut", "l16/swIn",
    // dials, screws, the medallion wheel and the free slides of the interaction components
    "FOY_Box_HoloDial_Vert stop_at_segment", "FOY_Box_HoloDial_Vert change_segment_click", "HUB_Urn_DIAL click_08",
    "HUB_Urn_DIAL hit_limit", "FOY_Box_BottomDial_Rotate_click_04", "FOY_Box_Medallion placed",
    "FOY_BoxShell anim_medallion_turns", "sliding_loop 1",
    // hint and chapter end
    "hintsSound", "gameWin",
    // kept interface sounds
    "zoom", "Item_to_picked_up", "uiclick",
};
// The music of the scene whose initial room is `roomId`: the hall's for "0", a chapter's own
// theme when the table has one, else kChapterMusic.
inline std::string_view sceneMusic(std::string_view roomId) {
  if (roomId == "0") return kMenuMusic;
  const std::string own = "varn_bg_" + std::string(roomId);
  for (std::string_view n : kAll)
    if (n == own) return n;
  return kChapterMusic;
}

static_assert([] {
  for (std::string_view n : kAll)
    if (n.empty()) return false;
  return true;
}(), "every entry of the sound table has a name");

}  // namespace sound_names
