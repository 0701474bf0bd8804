#pragma once
// Packs shipped beside the game: DIR/packN.zip. A pack is present when its archive exists;
// nothing is ever downloaded, and remove() deletes nothing (the shipped files are not the game's
// to delete; it reports no error, so only the game's own mark changes).
#include <memory>
#include <string>
#include <vector>

#include "engine/packs/pack_service.h"

namespace eng {

class PackTaskQueue;
class BasicPackRequest;

class LocalPackService final : public PackService {
 public:
  explicit LocalPackService(std::string dir);
  ~LocalPackService() override;

  bool isDownloaded(std::string_view pack) override;
  // Available at the next poll() when the archive exists; otherwise Failed then.
  std::shared_ptr<PackRequest> retrieve(std::string_view pack) override;
  // The archive's file size.
  void getDownloadSize(std::string_view pack,
                       std::function<void(std::optional<std::int64_t> bytes, std::string error)> done) override;
  void remove(std::string_view pack, std::function<void(std::string error)> done) override;
  // Always Accepted.
  void showCellularConfirmation(std::function<void(CellularAnswer, std::string error)> done) override;
  void poll() override;
  // From the archive; a pack that is not here holds nothing (nothing is ever fetched).
  std::optional<std::vector<std::string>> scenesOf(std::string_view pack) override;

  // DIR/NAME.zip.
  std::string zipPath(std::string_view pack) const;

 private:
  std::string dir_;
  std::shared_ptr<PackTaskQueue> queue_;
  std::vector<std::shared_ptr<BasicPackRequest>> starting_;  // retrieved, settled at the next poll
};

}  // namespace eng
