/*
 * Keeps what callers ask of a pack request until the pack is ready or has failed, then hands it to
 * a queue that a service empties. Callbacks and bundle loads wait in the request while it is open;
 * finish() posts them, and later ones are posted directly. The queue is held weakly, so work is
 * dropped once it is gone.
 */
#include "engine/packs/basic_pack_request.h"

#include <algorithm>
#include <utility>

#include "engine/packs/zip_bundle.h"
#include "engine/util/log.h"

namespace eng {
namespace {
constexpr std::string_view kChannel = "packs";
}

void PackTaskQueue::post(std::function<void()> task) {
  if (task) tasks_.push_back(std::move(task));
}

void PackTaskQueue::runDue() {
  std::vector<std::function<void()>> due;
  // Swapping empties tasks_ before anything runs, so a task may post without disturbing this loop.
  due.swap(tasks_);
  for (auto& t : due) t();
}

BasicPackRequest::BasicPackRequest(std::string packName, std::string zipPath, std::weak_ptr<PackTaskQueue> queue)
    : packName_(std::move(packName)), zipPath_(std::move(zipPath)), queue_(std::move(queue)) {}

void BasicPackRequest::attemptCancel() {
  if (done_) return;
  if (cancelHandler_) {
    // Moved to a local because the handler usually leads to finish(), which clears cancelHandler_
    // while the handler is still running.
    auto handler = std::move(cancelHandler_);
    cancelHandler_ = nullptr;
    handler();
  }
  // Covers a missing handler and one that did not finish the request.
  if (!done_) finish(PackStatus::Failed, "cancelled");
}

void BasicPackRequest::onCompleted(std::function<void()> fn) {
  if (!fn) return;
  if (!done_) {
    callbacks_.push_back(std::move(fn));
    return;
  }
  if (auto q = queue_.lock()) q->post(std::move(fn));
}

void BasicPackRequest::loadBundleAsync(std::string bundleName, std::function<void(std::shared_ptr<Bundle>)> done) {
  if (!done_) {
    loads_.emplace_back(std::move(bundleName), std::move(done));
    return;
  }
  postBundleLoad(std::move(bundleName), std::move(done));
}

void BasicPackRequest::postBundleLoad(std::string bundleName, std::function<void(std::shared_ptr<Bundle>)> done) {
  auto q = queue_.lock();
  if (!q) return;
  const bool available = status_ == PackStatus::Available || status_ == PackStatus::Loaded;
  // Captures copies, so the load works even if the request is gone by then.
  q->post([available, pack = packName_, path = zipPath_, bundleName = std::move(bundleName),
           done = std::move(done)]() {
    std::shared_ptr<Bundle> bundle;
    if (available)
      bundle = openZipBundle(path, bundleName);
    else
      log::warningIn(kChannel, "Cannot load bundle '", bundleName, "': ", pack, " is not available");
    if (done) done(std::move(bundle));
  });
}

void BasicPackRequest::setStatus(PackStatus s) {
  if (!done_) status_ = s;
}

void BasicPackRequest::setProgress(float p) {
  if (!done_) progress_ = std::clamp(p, 0.0f, 1.0f);
}

void BasicPackRequest::finish(PackStatus s, std::string error) {
  if (done_) return;
  // Set first: the first outcome stands and later status changes are ignored.
  done_ = true;
  cancelHandler_ = nullptr;
  status_ = s;
  error_ = s == PackStatus::Failed ? (error.empty() ? std::string("failed") : std::move(error)) : std::string();
  if (s != PackStatus::Failed) progress_ = 1.0f;
  auto q = queue_.lock();
  auto callbacks = std::move(callbacks_);
  callbacks_.clear();
  auto loads = std::move(loads_);
  loads_.clear();
  // Callbacks are posted before the bundle loads and so run before them.
  if (q)
    for (auto& fn : callbacks) q->post(std::move(fn));
  for (auto& [name, done] : loads) postBundleLoad(std::move(name), std::move(done));
}

}  // namespace eng
