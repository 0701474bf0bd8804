#pragma once
// The music of the game: the hall's theme, the chapters' shared theme and one theme for
// each chapter, 14 to 18.
#include <string_view>
#include <vector>

#include "tools/soundgen/composer.h"

namespace soundgen {

// The themes of the chapters that the sound table does not list yet, by clip name.
inline constexpr std::string_view kChapterThemes[] = {"varn_bg_14", "varn_bg_15", "varn_bg_16", "varn_bg_17",
                                                      "varn_bg_18"};

// Every theme, its name the clip's.
std::vector<Piece> themes();

}  // namespace soundgen
