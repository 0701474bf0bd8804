#pragma once
// The request object both pack services hand out, and the queue through which they deliver
// callbacks from poll(). The service moves the request's state along; the request itself only
// remembers callbacks and bundle loads and posts them once it is done.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/packs/pack_service.h"

namespace eng {

// Work to run from the service's poll(). Tasks posted while runDue() is running wait for the
// next runDue(), so a callback that adds a callback cannot keep one poll() going forever.
class PackTaskQueue {
 public:
  void post(std::function<void()> task);
  void runDue();
  bool empty() const { return tasks_.empty(); }

 private:
  std::vector<std::function<void()>> tasks_;
};

class BasicPackRequest final : public PackRequest {
 public:
  // `zipPath` is where the pack's archive is once it is available (bundles open from there).
  BasicPackRequest(std::string packName, std::string zipPath, std::weak_ptr<PackTaskQueue> queue);

  const std::string& packName() const override { return packName_; }
  bool isDone() const override { return done_; }
  PackStatus status() const override { return status_; }
  float downloadProgress() const override { return progress_; }
  std::string error() const override { return error_; }
  void attemptCancel() override;
  void onCompleted(std::function<void()> fn) override;
  void loadBundleAsync(std::string bundleName, std::function<void(std::shared_ptr<Bundle>)> done) override;

  // For the service. Status and progress while not done (ignored once done).
  void setStatus(PackStatus s);
  void setProgress(float p);
  // Ends the request: Available (progress 1) or Failed with `error`. Waiting callbacks and bundle
  // loads are posted to the queue, to run at the service's next poll(). Only the first call counts.
  void finish(PackStatus s, std::string error = {});
  // Run by attemptCancel() instead of finishing at once, so the service can stop its work first; the
  // handler is expected to call finish(PackStatus::Failed, "cancelled").
  void setCancelHandler(std::function<void()> handler) { cancelHandler_ = std::move(handler); }

 private:
  void postBundleLoad(std::string bundleName, std::function<void(std::shared_ptr<Bundle>)> done);

  std::string packName_;
  std::string zipPath_;
  std::weak_ptr<PackTaskQueue> queue_;
  bool done_ = false;
  PackStatus status_ = PackStatus::Pending;
  float progress_ = 0.0f;
  std::string error_;
  std::function<void()> cancelHandler_;
  std::vector<std::function<void()>> callbacks_;
  std::vector<std::pair<std::string, std::function<void(std::shared_ptr<Bundle>)>>> loads_;
};

}  // namespace eng
