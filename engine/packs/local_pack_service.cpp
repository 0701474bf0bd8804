/*
 * Serves packs from zip archives that already lie in one directory. The service calls check a pack
 * name before they build a path from it; zipPath() itself does not. retrieve() parks a request in
 * starting_ and poll() settles it, while the other callback-taking methods work out their result
 * at once and post its delivery to the queue, which poll() runs last. One queue is shared between
 * the service and the requests it makes.
 */
#include "engine/packs/local_pack_service.h"

#include <filesystem>
#include <system_error>

#include "engine/packs/basic_pack_request.h"
#include "engine/packs/zip_bundle.h"
#include "engine/util/log.h"

namespace eng {
namespace {

namespace fs = std::filesystem;
constexpr std::string_view kChannel = "packs";

std::string refusedName(std::string_view pack) { return "'" + std::string(pack) + "' is not a pack name"; }

}  // namespace

LocalPackService::LocalPackService(std::string dir)
    : dir_(std::move(dir)), queue_(std::make_shared<PackTaskQueue>()) {}

LocalPackService::~LocalPackService() = default;

std::string LocalPackService::zipPath(std::string_view pack) const {
  return (fs::path(dir_) / (std::string(pack) + ".zip")).string();
}

bool LocalPackService::isDownloaded(std::string_view pack) {
  if (!isPackName(pack)) {
    log::warningIn(kChannel, "isDownloaded: ", refusedName(pack));
    return false;
  }
  // With an error_code, a missing or unreachable file reads as "not downloaded" instead of
  // throwing.
  std::error_code ec;
  return fs::is_regular_file(zipPath(pack), ec);
}

std::shared_ptr<PackRequest> LocalPackService::retrieve(std::string_view pack) {
  const bool valid = isPackName(pack);
  // A refused name gets an empty path, so it never becomes part of a file name.
  auto req = std::make_shared<BasicPackRequest>(std::string(pack), valid ? zipPath(pack) : std::string(), queue_);
  if (!valid) {
    log::warningIn(kChannel, "retrieve: ", refusedName(pack));
    // The caller does not hold the request yet and so has no callback on it; failing it here
    // cannot call back from inside retrieve(). It also stays out of starting_.
    req->finish(PackStatus::Failed, refusedName(pack));
    return req;
  }
  starting_.push_back(req);
  return req;
}

void LocalPackService::getDownloadSize(std::string_view pack,
                                       std::function<void(std::optional<std::int64_t>, std::string)> done) {
  std::optional<std::int64_t> size;
  std::string error;
  if (!isPackName(pack)) {
    error = refusedName(pack);
    log::warningIn(kChannel, "getDownloadSize: ", error);
  } else {
    std::error_code ec;
    // The return value means nothing when ec is set, so ec is tested before the size is used.
    // Either size or error is filled in, not both.
    const auto bytes = fs::file_size(zipPath(pack), ec);
    if (ec)
      error = std::string(pack) + " is not available: " + ec.message();
    else
      size = std::int64_t(bytes);
  }
  // Captured by value, since the locals are gone by the time poll() runs this.
  queue_->post([done = std::move(done), size, error]() {
    if (done) done(size, error);
  });
}

void LocalPackService::remove(std::string_view pack, std::function<void(std::string)> done) {
  std::string error;
  if (!isPackName(pack)) {
    error = refusedName(pack);
    log::warningIn(kChannel, "remove: ", error);
  }
  queue_->post([done = std::move(done), error]() {
    if (done) done(error);
  });
}

void LocalPackService::showCellularConfirmation(std::function<void(CellularAnswer, std::string)> done) {
  queue_->post([done = std::move(done)]() {
    if (done) done(CellularAnswer::Accepted, {});
  });
}

std::optional<std::vector<std::string>> LocalPackService::scenesOf(std::string_view pack) {
  if (!isPackName(pack)) {
    log::warningIn(kChannel, "scenesOf: ", refusedName(pack));
    return std::nullopt;
  }
  // An absent archive is a definite answer, an empty list; nullopt is left for a refused name or
  // an archive that is there but cannot be opened.
  if (!isDownloaded(pack)) return std::vector<std::string>{};
  return zipBundleScenes(zipPath(pack), std::string(pack));
}

void LocalPackService::poll() {
  // The list is taken over first, so a retrieve() made while the loop runs adds to starting_ for
  // the next poll and does not disturb the iteration.
  auto starting = std::move(starting_);
  starting_.clear();
  for (auto& req : starting) {
    if (req->isDone()) continue;  // cancelled before this poll
    if (isDownloaded(req->packName())) {
      req->finish(PackStatus::Available);
    } else {
      const std::string error = req->packName() + " is not installed (no " + zipPath(req->packName()) + ")";
      log::warningIn(kChannel, error);
      req->finish(PackStatus::Failed, error);
    }
  }
  queue_->runDue();
}

}  // namespace eng
