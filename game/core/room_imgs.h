#pragma once
// The tool pictures of a chapter scene, in picture-index order (sprite paths under assets/,
// e.g. "Tool/14/item3.png"). When created it becomes the running chapter's picture list
// (ToolData::curToolImgArr); the list ends with the scene.
#include <string>
#include <vector>

#include "engine/scene/component.h"

class RoomImgs : public eng::Component {
  VEL_TYPE(RoomImgs)

 public:
  std::vector<std::string> toolImgArr;

  void fields(eng::FieldVisitor& v) override;
  void awake() override;
};
