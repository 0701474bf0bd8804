/*
 * Looks up tools in the running chapter's table and finds the sprite for a tool's picture. The
 * table and the picture source are shared static state that the running scene has to set first.
 * GetToolImg() asks the scene's list, then falls back to a packaged path built from the room name
 * in KestData.
 */
#include "game/core/tool_data.h"

#include <filesystem>

#include "engine/files/assets.h"
#include "engine/scene/ref.h"
#include "engine/util/log.h"
#include "game/core/kest_data.h"
#include "game/core/room_imgs.h"

namespace {

eng::Ref<RoomImgs>& imgSource() {
  static eng::Ref<RoomImgs> r;
  return r;
}

}  // namespace

std::span<const ToolItem> ToolData::tableForChapter(int chapter) {
  switch (chapter) {
    case 14: return Tool_14;
    case 15: return Tool_15;
    case 16: return Tool_16;
    case 17: return Tool_17;
    case 18: return Tool_18;
    case 90: return Tool_90;
    case 91: return Tool_91;
    default: return {};
  }
}

const ToolItem* ToolData::findTool(int id) {
  if (id < 0 || static_cast<std::size_t>(id) >= curToolArr.size()) {
    eng::log::error("ToolData: no tool ", id, " in the running chapter's table (", curToolArr.size(), " tools)");
    return nullptr;
  }
  return &curToolArr[static_cast<std::size_t>(id)];
}

// The pointer leads into the RoomImgs component, so fetch it anew rather than keeping it across a
// scene change.
const std::vector<std::string>* ToolData::curToolImgArr() {
  RoomImgs* imgs = imgSource().get();
  return imgs ? &imgs->toolImgArr : nullptr;
}

void ToolData::setCurToolImgArr(RoomImgs* imgs) { imgSource() = imgs; }

std::string ToolData::toolImgPath(std::string_view folder, int index) {
  std::string path = "Tool";
  // Each non-empty piece of the folder, so "", "/" and "14/" all give clean paths.
  std::size_t start = 0;
  // With "14/" the last pass starts at size(), finds an empty piece and adds nothing, giving
  // "Tool/14".
  while (start <= folder.size()) {
    const std::size_t slash = folder.find('/', start);
    const std::size_t end = slash == std::string_view::npos ? folder.size() : slash;
    if (end > start) {
      path += '/';
      path += folder.substr(start, end - start);
    }
    if (slash == std::string_view::npos) break;
    start = slash + 1;
  }
  path += "/item" + std::to_string(index);
  return path;
}

std::optional<std::string> ToolData::GetToolImg(int index) {
  if (const std::vector<std::string>* imgs = curToolImgArr();
      imgs && index >= 0 && static_cast<std::size_t>(index) < imgs->size()) {
    const std::string& sprite = (*imgs)[static_cast<std::size_t>(index)];
    // An empty entry is final: the packaged picture is tried only when the list is absent or the
    // index lies outside it.
    if (sprite.empty()) return std::nullopt;
    return sprite;
  }
  const KestData* data = KestData::existing();
  const std::string sprite = toolImgPath(data ? data->currentRoomName : std::string(), index) + ".png";
  // The assets root serves only the existence check; the returned sprite stays relative to it,
  // like the entries in the scene's list.
  const std::string file = (std::filesystem::path(eng::assets::root()) / sprite).string();
  if (!eng::assets::exists(file)) {
    eng::log::warning("GetToolImg: no picture for tool image ", index, " (the scene lists ",
                      curToolImgArr() ? curToolImgArr()->size() : 0, ", and ", sprite, " is not packaged)");
    return std::nullopt;
  }
  return sprite;
}
