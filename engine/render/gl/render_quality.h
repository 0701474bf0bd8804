#pragma once
// What the renderer can afford, chosen once from the GL driver's name: how edges are
// smoothed, at what share of the window's pixels the 3D view is drawn (then scaled up to the
// window; the interface is always drawn at the window's own pixels), and whether lit parts
// glow. No GL here.
//
// A GPU: 4x multisampling (fewer when the driver offers fewer) at the window's full size.
// A software renderer (Mesa's llvmpipe and softpipe, SwiftShader, ...), which draws every
// pixel on the processor: no multisampling (it would double the frame); the 3D view drawn
// with at most kSoftwarePixels pixels (all of 1224 x 684, 0.69 of 1920 x 1080, never below
// half the window's width), which the scaling up to the window smooths; no separate edge
// filter, whose pass over every pixel would cost more than the smaller view saves; surfaces
// with maps lit at their vertices (gl_mesh_program.h) and pictures read from their one nearest
// mipmap level, which together halve the cost of a textured pixel. The glow stays: it is
// drawn at a quarter of the view's size and costs little.
#include <string>
#include <string_view>

#include "engine/math/math.h"

namespace eng {

enum class AntiAliasing {
  Auto,         // what the renderer can afford (above)
  None,         // exact edges
  EdgeFilter,   // a post-process filter over the finished 3D view (FXAA)
  Multisample,  // 4x multisampling of the 3D view
};

struct RenderQuality {
  static constexpr int kSoftwarePixels = 1'000'000;
  static constexpr float kMinScale = 0.5f;

  bool software = false;
  int samples = 1;          // multisampling of the 3D view (1: none)
  bool edgeFilter = false;  // FXAA over the 3D view
  bool glow = true;
  bool pixelLight = true;   // surfaces with maps lit at every pixel (else at their vertices)
  bool trilinear = true;    // pictures blended between their two nearest mipmap levels
  float fixedScale = 0;     // > 0: this share of the window's size; 0: automatic
  int pixelBudget = 0;      // automatic: at most this many pixels (0: the window's size)

  // The share of the window's width and height the 3D view is drawn at, in [kMinScale, 1]
  // (a fixed scale may go down to 0.25).
  float scaleFor(Vec2 window) const;
  // One line for the log: "software renderer: no multisampling, 3D view at 77%".
  std::string describe(Vec2 window) const;
};

// Whether the GL_RENDERER string names a renderer that draws on the processor.
bool isSoftwareRenderer(std::string_view glRendererName);

// `renderScale` 0 chooses by the renderer; otherwise it is clamped to [0.25, 1] and used
// as it is. `maxSamples` is the driver's GL_MAX_SAMPLES.
RenderQuality chooseRenderQuality(std::string_view glRendererName, int maxSamples, AntiAliasing antiAliasing,
                                  float renderScale);

}  // namespace eng
