#pragma once
// The download window's bar: a horizontally filled picture and a label. The picture shows
// the fraction done, never less than a sliver (kMinFill) so the bar is seen at 0 %; the label
// reads "7.0% - 85MB", or "7.0%" alone while the size is not known (0 MB).
//
// A new bar reads 0 MB and 0 %; it draws itself when it wakes, so values set before that
// (while its object was hidden) are kept.
#include <string>

#include "engine/scene/component.h"

namespace eng {
class UiImage;
class UiText;
}  // namespace eng

class ProgressBar : public eng::Component {
  VEL_TYPE(ProgressBar)

 public:
  static constexpr float kMinFill = 0.07f;

  // ---- scene fields ----
  eng::Ref<eng::UiImage> slider;     // filled horizontally: fillAmount
  eng::Ref<eng::UiText> percentLabel;

  // ---- state ----
  int totalDownloadSizeInMB = 0;
  float percentComplete = 0;  // 0..1

  void fields(eng::FieldVisitor& v) override;
  void awake() override;

  // Setting either redraws.
  float PercentComplete() const { return percentComplete; }
  void PercentComplete(float value);
  int TotalDownloadSizeInMB() const { return totalDownloadSizeInMB; }
  void TotalDownloadSizeInMB(int value);

  void UpdatePercentDisplay();

  // The label for a fraction and a size: "{percent×100 as 0.0}% - {size}MB", or without the
  // size part when the size is 0.
  static std::string percentText(float percent, int sizeInMB);
  // The slider's fill for a fraction: clamped to kMinFill..1 (a NaN gives kMinFill).
  static float sliderFill(float percent);

 private:
  bool noSliderLogged_ = false;
  bool noLabelLogged_ = false;
};
