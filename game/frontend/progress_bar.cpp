/*
 * Keeps the download bar's picture and label in step with two stored values, the fraction done and
 * the size in MB. Each setter stores its value and redraws both parts; waking redraws from
 * whatever is stored by then. The fill and the label text come from static functions that use no
 * state of the bar.
 */
#include "game/frontend/progress_bar.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/ui/ui_image.h"
#include "engine/ui/ui_text.h"
#include "engine/util/log.h"

void ProgressBar::fields(eng::FieldVisitor& v) {
  v.field("slider", slider);
  v.field("percentLabel", percentLabel);
  v.field("totalDownloadSizeInMB", totalDownloadSizeInMB);
  v.field("percentComplete", percentComplete);
}

void ProgressBar::awake() { UpdatePercentDisplay(); }

void ProgressBar::PercentComplete(float value) {
  // A NaN is swapped for 0 before it is stored. Other values outside 0..1 are kept as given: 1.2
  // fills the picture to 1, but the label reads 120.0%.
  if (std::isnan(value)) {
    eng::log::warning(object() ? object()->path() : std::string("?"),
                      " ProgressBar: the fraction done is not a number; 0 is shown");
    value = 0;
  }
  percentComplete = value;
  UpdatePercentDisplay();
}

void ProgressBar::TotalDownloadSizeInMB(int value) {
  totalDownloadSizeInMB = value;
  UpdatePercentDisplay();
}

float ProgressBar::sliderFill(float percent) {
  // Needs its own test, as std::clamp would hand a NaN back unchanged.
  if (std::isnan(percent)) return kMinFill;
  return std::clamp(percent, kMinFill, 1.0f);
}

std::string ProgressBar::percentText(float percent, int sizeInMB) {
  // One decimal, halves away from zero (7.25 -> "7.3").
  double shown = std::round(static_cast<double>(percent) * 1000.0) / 10.0;
  if (std::isnan(shown)) shown = 0;
  if (shown == 0) shown = 0;  // no "-0.0"
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.1f", shown);
  std::string text = std::string(buf) + "%";
  if (sizeInMB != 0) text += " - " + std::to_string(sizeInMB) + "MB";
  return text;
}

void ProgressBar::UpdatePercentDisplay() {
  if (eng::UiImage* s = slider.get()) {
    s->fillAmount = sliderFill(percentComplete);
  } else if (!noSliderLogged_) {
    // Redraws come with each change of a value, so the flag limits this warning to one per bar.
    noSliderLogged_ = true;
    eng::log::warning(object() ? object()->path() : std::string("?"), " ProgressBar: no slider picture to fill");
  }
  if (eng::UiText* t = percentLabel.get()) {
    t->text = percentText(percentComplete, totalDownloadSizeInMB);
  } else if (!noLabelLogged_) {
    noLabelLogged_ = true;
    eng::log::warning(object() ? object()->path() : std::string("?"), " ProgressBar: no percent label");
  }
}
