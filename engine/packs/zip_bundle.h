#pragma once
// A content bundle read straight out of a pack archive: the archive stays open read-only and
// entries are read by name; nothing is ever extracted to disk.
//
// The bundle "packN" is every entry under "packN/" in the archive (packN/bundle.json,
// packN/scenes/lvl2.json, ...), named relative to that folder ("scenes/lvl2.json"). Entries
// whose names contain a ".." segment, start with "/" or a drive letter, contain a backslash or
// a control character, and symbolic links, are ignored with a warning.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <optional>
#include <vector>

#include "engine/packs/pack_service.h"

namespace eng {

// No entry of a pack is read into memory beyond this many bytes; a bigger one (a lying or
// hostile archive) is refused with an error naming it. The largest real entry today is a music
// clip of about 1 MB (assets/Sounds/varn_bg_0.wav; the chapters' scenes are at most 0.2 MB);
// the cap leaves room for 15 times that, such as a room's model with four 1024x1024 textures.
inline constexpr std::uint64_t kMaxPackEntryBytes = std::uint64_t(16) << 20;

// Scene names a bundle can hold (the entry "scenes/NAME.json"): letters, digits, '_', '-', '.',
// not starting with '.'.
bool isBundleSceneName(std::string_view name);

// null (logged) when the archive cannot be opened or holds nothing under "BUNDLENAME/".
std::shared_ptr<Bundle> openZipBundle(const std::string& zipPath, const std::string& bundleName);

// The scenes a bundle holds (its entries scenes/NAME.json with a usable NAME), sorted.
std::vector<std::string> bundleScenes(const Bundle& bundle);
// The same for the bundle of an archive; nullopt (logged) when it cannot be opened.
std::optional<std::vector<std::string>> zipBundleScenes(const std::string& zipPath, const std::string& bundleName);

}  // namespace eng
