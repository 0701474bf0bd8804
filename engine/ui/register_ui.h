#pragma once

namespace eng {

// Registers the interface component types (Canvas, UiRect, UiImage, ...) by name.
void registerUiTypes();

}  // namespace eng
