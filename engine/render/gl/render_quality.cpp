/*
 * Picks rendering settings from the driver's name, its sample limit and the user's wishes, then
 * works out the 3D view's scale for a given window. chooseRenderQuality() sets either a fixed
 * scale or a pixel budget, and scaleFor() lets the fixed scale win.
 */
#include "engine/render/gl/render_quality.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "engine/util/log.h"

namespace eng {
namespace {

bool containsNoCase(std::string_view text, std::string_view word) {
  const auto it = std::search(text.begin(), text.end(), word.begin(), word.end(), [](char a, char b) {
    // Passing a negative char to tolower is undefined, hence the casts.
    return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
  });
  return it != text.end();
}

}  // namespace

bool isSoftwareRenderer(std::string_view name) {
  for (std::string_view w : {"llvmpipe", "softpipe", "swiftshader", "software rasterizer", "swrast", "lavapipe"})
    if (containsNoCase(name, w)) return true;
  return false;
}

float RenderQuality::scaleFor(Vec2 window) const {
  if (fixedScale > 0) return std::clamp(fixedScale, 0.25f, 1.0f);
  const float pixels = std::max(1.0f, window.x) * std::max(1.0f, window.y);
  if (pixelBudget <= 0 || pixels <= float(pixelBudget)) return 1.0f;
  // The root is taken because the scale applies to both width and height: 1000000 / 2073600 pixels
  // at 1920 x 1080 gives about 0.69. At 3840 x 2160 the result, 0.35, is raised to 0.5, so the
  // budget is exceeded there.
  return std::clamp(std::sqrt(float(pixelBudget) / pixels), kMinScale, 1.0f);
}

std::string RenderQuality::describe(Vec2 window) const {
  const char* edges = samples > 1 ? "" : edgeFilter ? "edge filter" : "no multisampling";
  std::string out = software ? "software renderer: " : "";
  out += samples > 1 ? log::cat(samples, "x multisampling") : std::string(edges);
  out += log::cat(", 3D view at ", int(std::lround(scaleFor(window) * 100)), "%");
  if (!glow) out += ", no glow";
  return out;
}

RenderQuality chooseRenderQuality(std::string_view name, int maxSamples, AntiAliasing aa, float renderScale) {
  RenderQuality q;
  q.software = isSoftwareRenderer(name);
  q.pixelLight = q.trilinear = !q.software;
  // A limit of 0 becomes 1, and 8 becomes 4.
  const int samples = std::clamp(maxSamples, 1, 4);
  switch (aa) {
    case AntiAliasing::Auto:
      if (!q.software) q.samples = samples;
      break;
    case AntiAliasing::None: break;
    case AntiAliasing::EdgeFilter: q.edgeFilter = true; break;
    // An explicit request holds for software renderers too.
    case AntiAliasing::Multisample: q.samples = samples; break;
  }
  // Zero, negative and non-finite scales count as automatic.
  if (std::isfinite(renderScale) && renderScale > 0) q.fixedScale = std::clamp(renderScale, 0.25f, 1.0f);
  else if (q.software) q.pixelBudget = RenderQuality::kSoftwarePixels;
  return q;
}

}  // namespace eng
