#pragma once
// A vertical colour gradient on the text of its object: bottomColor at the lowest vertex,
// topColor at the highest, blended by height in between (per channel, truncated to whole
// values). A text whose vertices all lie at one height takes bottomColor throughout. The text
// is drawn as one block, so its vertices are the corners of its rect: the effect hands the
// text the colours of its top and bottom edges. An empty text has no vertices and is left
// as it is. Switched off, the text goes back to its own colour.
//
// Colours are 0..255 per channel (red, green, blue, alpha).
#include <cstdint>
#include <vector>

#include "engine/math/math.h"
#include "engine/scene/component.h"

namespace eng {
class UiText;
}

class TextGradient : public eng::Component {
  VEL_TYPE(TextGradient)

 public:
  struct Color32 {
    std::uint8_t r = 0, g = 0, b = 0, a = 0;
    bool operator==(const Color32&) const = default;
  };
  struct Vertex {
    float y = 0;
    Color32 color;
  };

  // ---- scene fields (0..255 per channel) ----
  eng::Vec4 topColor{255, 199, 55, 255};
  eng::Vec4 bottomColor{255, 184, 65, 255};

  TextGradient() { setProcess(kLateUpdate); }

  void fields(eng::FieldVisitor& v) override;
  // Out-of-range channels are logged and clamped to 0..255.
  void awake() override;
  void lateUpdate() override;
  void onDisable() override;

  // The gradient over a mesh's vertices (nothing for none).
  static void modifyVertices(std::vector<Vertex>& vertices, const Color32& top, const Color32& bottom);
  // The colour at height fraction t (clamped to 0..1).
  static Color32 blend(const Color32& top, const Color32& bottom, float t);
  static Color32 toColor32(const eng::Vec4& c);

  // Applies the gradient to the object's text now.
  void apply();

 private:
  eng::UiText* text() const;
};
