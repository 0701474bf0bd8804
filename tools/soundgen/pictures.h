#pragma once
// A picture of a clip for the eye: its waveform above its spectrogram (time across, 40 Hz
// to 11 kHz up on a log scale, loudness from the hall's navy to gold), as PNG bytes.
#include <cstdint>
#include <vector>

#include "tools/soundgen/wave.h"

namespace soundgen {

std::vector<std::uint8_t> clipPicture(const Samples& s, int width);

}  // namespace soundgen
