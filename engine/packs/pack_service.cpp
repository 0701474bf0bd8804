/*
 * Holds the shared pieces of the pack interface: status names, the default scene answer and the
 * pack name check.
 */
#include "engine/packs/pack_service.h"

namespace eng {

const char* packStatusName(PackStatus s) {
  // Without a default case, compilers can warn when a new status is not handled here.
  switch (s) {
    case PackStatus::Pending: return "Pending";
    case PackStatus::Retrieving: return "Retrieving";
    case PackStatus::Available: return "Available";
    case PackStatus::Loading: return "Loading";
    case PackStatus::Loaded: return "Loaded";
    case PackStatus::Failed: return "Failed";
    case PackStatus::WaitingForWifi: return "WaitingForWifi";
    case PackStatus::RequiresUserConfirmation: return "RequiresUserConfirmation";
  }
  return "Unknown";
}

std::optional<std::vector<std::string>> PackService::scenesOf(std::string_view) { return std::nullopt; }

bool isPackName(std::string_view name) {
  // The length test comes first, so name[4] exists; "pack10" already fails on it.
  return name.size() == 5 && name.substr(0, 4) == "pack" && name[4] >= '1' && name[4] <= '4';
}

}  // namespace eng
