#pragma once
// The tools of each chapter. A tool's id is its row in its chapter's table; the game state
// keeps held tools by id, and GetItem, UseItem, the item bar and the hints name tools by id.
//
// The tables are compile-time data. The running chapter's initial-room script points
// curToolArr at its table when it gets ready; the chapter's RoomImgs component supplies the
// tool pictures (curToolImgArr), and GetToolImg falls back to the packaged picture
// "Tool/<folder>/item<index>.png" when the scene's list has no entry.
#include <array>
#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

class RoomImgs;

// One row of a tool table.
struct ToolItem {
  int imgIndex = 0;               // picture index (GetToolImg)
  int itemid = 0;                 // tool id, equal to the row
  std::string_view showInfo;      // empty in every table
  std::string_view popRoomPartId; // scene-object name of the tool's close-up ("pop3"), empty: none
  int totalNum = 1;               // pieces needed before the tool is complete
  int useNum = 1;                 // uses before it is used up

  constexpr ToolItem() = default;
  constexpr ToolItem(int imgIndex_, int itemid_, std::string_view showInfo_, std::string_view popRoomPartId_,
                     int totalNum_, int useNum_)
      : imgIndex(imgIndex_),
        itemid(itemid_),
        showInfo(showInfo_),
        popRoomPartId(popRoomPartId_),
        totalNum(totalNum_),
        useNum(useNum_) {}
};

namespace tool_tables {

inline constexpr std::string_view kPop[] = {"pop0", "pop1", "pop2",  "pop3",  "pop4",  "pop5",  "pop6",
                                            "pop7", "pop8", "pop9", "pop10", "pop11", "pop12", "pop13"};

// Row i: picture i, id i, no info, close-up "pop" + i, one piece, one use.
template <std::size_t N>
constexpr std::array<ToolItem, N> standard() {
  static_assert(N <= std::size(kPop), "add close-up names for longer tables");
  std::array<ToolItem, N> t{};
  for (std::size_t i = 0; i < N; ++i) t[i] = ToolItem(int(i), int(i), "", kPop[i], 1, 1);
  return t;
}

}  // namespace tool_tables

class ToolData {
 public:
  static constexpr std::array<ToolItem, 8> Tool_14 = tool_tables::standard<8>();
  static constexpr std::array<ToolItem, 5> Tool_15 = tool_tables::standard<5>();
  static constexpr std::array<ToolItem, 3> Tool_16 = tool_tables::standard<3>();
  static constexpr std::array<ToolItem, 10> Tool_17 = tool_tables::standard<10>();
  // Tools 5 and 6 are looked at in the same close-up.
  static constexpr std::array<ToolItem, 14> Tool_18 = [] {
    auto t = tool_tables::standard<14>();
    t[6].popRoomPartId = "pop5";
    return t;
  }();
  // The workshop (chapter "90", tests and the headless run): only the second tool has a
  // close-up, "pop0".
  static constexpr std::array<ToolItem, 3> Tool_90 = {{
      ToolItem(0, 0, "", "", 1, 1),
      ToolItem(1, 1, "", "pop0", 1, 1),
      ToolItem(2, 2, "", "", 1, 1),
  }};

  // The gallery (chapter "91"): one tool, the wheel's medallion.
  static constexpr std::array<ToolItem, 1> Tool_91 = {{ToolItem(0, 0, "", "", 1, 1)}};

  // The running chapter's table (empty until an initial room selects one).
  static inline std::span<const ToolItem> curToolArr;

  // The table of a chapter number (14..18, 90, 91); empty for any other.
  static std::span<const ToolItem> tableForChapter(int chapter);
  // Row `id` of the running chapter's table; null (logged) when there is no such row.
  static const ToolItem* findTool(int id);

  // The running chapter's tool pictures (sprite paths under assets/), or null when the scene
  // has none or its RoomImgs has ended.
  static const std::vector<std::string>* curToolImgArr();
  static void setCurToolImgArr(RoomImgs* imgs);

  // The sprite for a picture index: the scene's entry, else the packaged picture under the
  // game state's currentRoomName folder; none when neither exists (logged).
  static std::optional<std::string> GetToolImg(int index);
  // "Tool/" + folder + "/item" + index, without empty path pieces ("Tool/item3" for an
  // empty folder) and without the file extension.
  static std::string toolImgPath(std::string_view folder, int index);
};
