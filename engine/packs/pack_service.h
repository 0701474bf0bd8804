#pragma once
// Content packs: chapters that are not part of the base installation arrive as packs
// ("pack1" .. "pack4"), each an archive holding one content bundle of the same name.
// A PackService knows which packs are on this machine, fetches missing ones and opens their
// bundles. Every callback and completion event is delivered from inside poll(), never inside
// the call that started the work; the game calls poll() once per frame.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/scene_source.h"

namespace eng {

enum class PackStatus {
  Pending = 0,
  Retrieving = 1,
  Available = 2,
  Loading = 3,
  Loaded = 4,
  Failed = 5,
  WaitingForWifi = 6,
  RequiresUserConfirmation = 7
};
// "Pending", "Retrieving", ...; "Unknown" for a value outside the enum.
const char* packStatusName(PackStatus s);

enum class CellularAnswer { Unknown = 0, Accepted = 1, Denied = 2 };

// Valid pack names: "pack1" .. "pack4". Anything else is refused by the services (logged; an
// error result).
bool isPackName(std::string_view name);

// A content bundle in memory: entries read by name, never extracted.
class Bundle : public SceneSource {
 public:
  virtual const std::string& name() const = 0;                       // "pack1"
  virtual bool hasEntry(std::string_view entry) const = 0;           // "scenes/lvl2.json" (relative to the bundle)
  virtual bool read(std::string_view entry, std::string& bytes) const = 0;
  virtual std::vector<std::string> entries() const = 0;
  // SceneSource: scene NAME is the entry "scenes/NAME.json", any other file (a model) the
  // entry of its path.
};

class PackRequest {
 public:
  virtual ~PackRequest() = default;
  virtual const std::string& packName() const = 0;
  // Finished: Available/Loaded, or Failed (error set), or cancelled.
  virtual bool isDone() const = 0;
  virtual PackStatus status() const = 0;
  virtual float downloadProgress() const = 0;  // 0..1
  virtual std::string error() const = 0;       // "" when none
  virtual void attemptCancel() = 0;            // ends as Failed with error "cancelled"
  // Adds a completion callback (run from poll(); at the next poll() if already done).
  virtual void onCompleted(std::function<void()> fn) = 0;
  // Opens the bundle of this (available) pack; `done` gets null when it cannot be opened.
  virtual void loadBundleAsync(std::string bundleName, std::function<void(std::shared_ptr<Bundle>)> done) = 0;
};

class PackService {
 public:
  virtual ~PackService() = default;
  virtual bool isDownloaded(std::string_view pack) = 0;
  // A request for the pack: done (Available) at the next poll when it is present, else it downloads.
  virtual std::shared_ptr<PackRequest> retrieve(std::string_view pack) = 0;
  virtual void getDownloadSize(std::string_view pack,
                               std::function<void(std::optional<std::int64_t> bytes, std::string error)> done) = 0;
  virtual void remove(std::string_view pack, std::function<void(std::string error)> done) = 0;
  virtual void showCellularConfirmation(std::function<void(CellularAnswer, std::string error)> done) = 0;
  virtual void poll() = 0;
  // The scenes the pack holds ("lvl2", ...), when that can be told now: read from its archive
  // when the pack is on this machine. nullopt when it cannot (a pack still to be fetched, or one
  // that cannot be read), which is also what a service says that does not know (the default).
  virtual std::optional<std::vector<std::string>> scenesOf(std::string_view pack);
};

}  // namespace eng
