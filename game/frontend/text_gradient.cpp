#include "game/frontend/text_gradient.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/ui_rect.h"
#include "engine/ui/ui_text.h"
#include "engine/util/log.h"

void TextGradient::fields(eng::FieldVisitor& v) {
  v.field("topColor", topColor);
  v.field("bottomColor", bottomColor);
}

namespace {
eng::Vec4 clampedChannels(const eng::Vec4& c, const eng::SceneObject* o, const char* what) {
  eng::Vec4 out = glm::clamp(c, eng::Vec4(0.0f), eng::Vec4(255.0f));
  bool nan = false;
  for (int i = 0; i < 4; ++i)
    if (std::isnan(c[i])) {
      out[i] = 0;
      nan = true;
    }
  if (nan || out != c)
    eng::log::warning(o->path(), " TextGradient: ", what, " has channels outside 0..255; they are clamped");
  return out;
}
}  // namespace

void TextGradient::awake() {
  topColor = clampedChannels(topColor, object(), "topColor");
  bottomColor = clampedChannels(bottomColor, object(), "bottomColor");
  if (!text()) eng::log::warning(object()->path(), " TextGradient: no UiText on this object; nothing to colour");
}

TextGradient::Color32 TextGradient::toColor32(const eng::Vec4& c) {
  auto ch = [](float v) {
    if (std::isnan(v)) return std::uint8_t{0};
    return static_cast<std::uint8_t>(std::clamp(v, 0.0f, 255.0f));
  };
  return Color32{ch(c.r), ch(c.g), ch(c.b), ch(c.a)};
}

TextGradient::Color32 TextGradient::blend(const Color32& top, const Color32& bottom, float t) {
  t = std::isnan(t) ? 0.0f : std::clamp(t, 0.0f, 1.0f);
  auto ch = [t](std::uint8_t hi, std::uint8_t lo) {
    const float v = float(lo) + (float(hi) - float(lo)) * t;
    return static_cast<std::uint8_t>(std::clamp(v, 0.0f, 255.0f));  // truncated
  };
  return Color32{ch(top.r, bottom.r), ch(top.g, bottom.g), ch(top.b, bottom.b), ch(top.a, bottom.a)};
}

void TextGradient::modifyVertices(std::vector<Vertex>& vertices, const Color32& top, const Color32& bottom) {
  if (vertices.empty()) return;
  auto [lo, hi] = std::minmax_element(vertices.begin(), vertices.end(),
                                      [](const Vertex& a, const Vertex& b) { return a.y < b.y; });
  const float lowest = lo->y, range = hi->y - lo->y;
  for (Vertex& v : vertices) {
    // All at one height: no range to spread over, every vertex is at the bottom.
    const float t = range > 0 ? (v.y - lowest) / range : 0.0f;
    v.color = blend(top, bottom, t);
  }
}

eng::UiText* TextGradient::text() const { return object()->getComponent<eng::UiText>(); }

void TextGradient::apply() {
  eng::UiText* t = text();
  if (!t || t->text.empty()) return;
  eng::UiRect* r = t->object()->getComponent<eng::UiRect>();
  const eng::Rect box = r ? r->canvasRect() : eng::Rect{};
  // The corners of the text block, bottom two first.
  std::vector<Vertex> quad{{box.min.y, {}}, {box.min.y, {}}, {box.max.y, {}}, {box.max.y, {}}};
  modifyVertices(quad, toColor32(topColor), toColor32(bottomColor));
  auto unit = [](const Color32& c) { return eng::Vec4(c.r, c.g, c.b, c.a) / 255.0f; };
  t->gradient = true;
  t->gradientBottom = unit(quad.front().color);
  t->gradientTop = unit(quad.back().color);
}

void TextGradient::lateUpdate() { apply(); }

void TextGradient::onDisable() {
  if (eng::UiText* t = text()) t->gradient = false;
}
