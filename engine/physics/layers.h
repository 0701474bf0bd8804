#pragma once
// Object layers and the masks ray casts filter them with. A mask has bit `layer` set for
// every layer it lets through; layers outside 0..31 are in no mask.
namespace eng {

constexpr int kDefaultLayer = 0;
constexpr int kIgnoreRaycastLayer = 2;
constexpr int kUILayer = 5;

constexpr unsigned kDefaultRaycastMask = ~(1u << kIgnoreRaycastLayer);
constexpr unsigned kAllLayers = ~0u;

// Whether `layer` is in `mask`.
constexpr bool layerInMask(int layer, unsigned mask) {
  return layer >= 0 && layer < 32 && ((mask >> unsigned(layer)) & 1u) != 0;
}

}  // namespace eng
