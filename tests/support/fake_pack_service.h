#pragma once
// A scripted pack service for the content-pack tests. Nothing happens on its own: the test
// says which packs are present, what each size query and removal answers, what the mobile-data
// question answers, and drives every download request step by step (status, progress, error).
// Like the real services, every answer and completion event is delivered from poll(), never
// inside the call that started it. Every call is recorded.
//
//   auto packs = std::make_shared<vtest::FakePackService>();
//   packs->setPresent("pack2");
//   packs->setSize("pack1", 89128960);
//   GameAssetPack::setService(packs);
//   ...
//   auto req = packs->lastRequest("pack1");
//   req->setStatus(eng::PackStatus::Retrieving, 0.5f);
//   req->finish();                       // Available; or req->fail("disk full")
//
// A retrieve of a present pack is Available at the next poll. A bundle is opened from a
// request of a present pack that finished well, when the test gave one (setBundle); the scenes
// of a present pack are known when it has one.
#include <algorithm>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/packs/pack_service.h"
#include "engine/packs/zip_bundle.h"

namespace vtest {

// A content bundle held in memory: entry name -> bytes. Scene NAME is "scenes/NAME.json".
class MemoryBundle : public eng::Bundle {
 public:
  explicit MemoryBundle(std::string name, std::map<std::string, std::string> files = {})
      : name_(std::move(name)), files_(std::move(files)) {}
  // A bundle with one scene file per name (a tiny valid scene).
  static std::shared_ptr<MemoryBundle> withScenes(std::string name, const std::vector<std::string>& scenes) {
    std::map<std::string, std::string> files;
    for (const std::string& s : scenes)
      files["scenes/" + s + ".json"] = R"({ "name": ")" + s + R"(", "objects": [ { "name": ")" + s + R"(Root" } ] })";
    return std::make_shared<MemoryBundle>(std::move(name), std::move(files));
  }

  const std::string& name() const override { return name_; }
  bool hasEntry(std::string_view entry) const override { return files_.count(std::string(entry)) > 0; }
  bool read(std::string_view entry, std::string& bytes) const override {
    auto it = files_.find(std::string(entry));
    if (it == files_.end()) return false;
    bytes = it->second;
    return true;
  }
  std::vector<std::string> entries() const override {
    std::vector<std::string> out;
    for (auto& [k, v] : files_) out.push_back(k);
    return out;
  }
  bool hasScene(std::string_view scene) const override { return hasEntry(sceneEntry(scene)); }
  bool readScene(std::string_view scene, std::string& text, std::string& where) const override {
    const std::string entry = sceneEntry(scene);
    if (!read(entry, text)) return false;
    where = name_ + ".zip:" + name_ + "/" + entry;
    return true;
  }
  bool readSceneFile(std::string_view path, std::string& text, std::string& where) const override {
    const std::string entry = "scenes/" + std::string(path);
    if (!read(entry, text)) return false;
    where = name_ + ".zip:" + name_ + "/" + entry;
    return true;
  }
  bool hasFile(std::string_view path) const override { return hasEntry(path); }
  bool readFile(std::string_view path, std::string& bytes, std::string& where) const override {
    where = name_ + ".zip:" + name_ + "/" + std::string(path);
    return read(path, bytes);
  }

 private:
  static std::string sceneEntry(std::string_view scene) { return "scenes/" + std::string(scene) + ".json"; }
  std::string name_;
  std::map<std::string, std::string> files_;
};

class FakePackService;

// One request; the test moves it on.
class FakePackRequest : public eng::PackRequest {
 public:
  FakePackRequest(FakePackService* service, std::string pack) : service_(service), pack_(std::move(pack)) {}

  // ---- PackRequest ----
  const std::string& packName() const override { return pack_; }
  bool isDone() const override { return done_; }
  eng::PackStatus status() const override { return status_; }
  float downloadProgress() const override { return progress_; }
  std::string error() const override { return error_; }
  void attemptCancel() override {
    ++cancels;
    if (done_) return;
    finishAs(eng::PackStatus::Failed, "cancelled");
  }
  void onCompleted(std::function<void()> fn) override {
    if (fn) completions_.push_back(std::move(fn));
  }
  inline void loadBundleAsync(std::string bundleName, std::function<void(std::shared_ptr<eng::Bundle>)> done) override;

  // ---- scripting ----
  // A status on the way (not done); progress 0..1 when given.
  void setStatus(eng::PackStatus s, std::optional<float> progress = std::nullopt) {
    status_ = s;
    if (progress) progress_ = *progress;
  }
  void setProgress(float p) { progress_ = p; }
  // Finished well: Available (or Loaded), progress 1. Completion events run at the next poll.
  inline void finish(eng::PackStatus s = eng::PackStatus::Available);
  // Finished as Failed with this error.
  void fail(std::string error) { finishAs(eng::PackStatus::Failed, std::move(error)); }
  bool cancelled() const { return done_ && error_ == "cancelled"; }
  int cancels = 0;
  std::vector<std::string> bundleLoads;  // names asked of loadBundleAsync

 private:
  friend class FakePackService;
  void finishAs(eng::PackStatus s, std::string error) {
    status_ = s;
    error_ = std::move(error);
    done_ = true;
  }
  // Runs from the service's poll: completion events of a finished request, once each.
  void deliver() {
    if (!done_ || completions_.empty()) return;
    auto fns = std::exchange(completions_, {});
    for (auto& f : fns) f();
  }

  FakePackService* service_;
  std::string pack_;
  eng::PackStatus status_ = eng::PackStatus::Pending;
  float progress_ = 0;
  std::string error_;
  bool done_ = false;
  std::vector<std::function<void()>> completions_;
};

class FakePackService : public eng::PackService {
 public:
  struct SizeScript {
    std::optional<std::int64_t> bytes;
    std::string error;
  };

  // ---- scripting ----
  void setPresent(const std::string& pack, bool on = true) {
    if (on)
      present_.insert(pack);
    else
      present_.erase(pack);
  }
  bool present(const std::string& pack) const { return present_.count(pack) > 0; }
  void setSize(const std::string& pack, std::int64_t bytes) { sizes_[pack] = SizeScript{bytes, ""}; }
  void setSizeError(const std::string& pack, std::string error) { sizes_[pack] = SizeScript{std::nullopt, std::move(error)}; }
  // While held, size queries wait unanswered (no connection); release answers them at the next poll.
  void holdSizeAnswers(bool on) { holdSizes_ = on; }
  void setRemoveError(const std::string& pack, std::string error) { removeErrors_[pack] = std::move(error); }
  void setCellularAnswer(eng::CellularAnswer a, std::string error = "") {
    cellular_ = a;
    cellularError_ = std::move(error);
  }
  // While held, the mobile-data question stays open.
  void holdCellularAnswers(bool on) { holdCellular_ = on; }
  void setBundle(const std::string& pack, std::shared_ptr<eng::Bundle> b) { bundles_[pack] = std::move(b); }
  // A finished request made present: the pack becomes present too (as a download does).
  // Off: the test decides presence alone.
  bool downloadsMakePresent = true;

  // ---- records ----
  std::vector<std::string> calls;  // "isDownloaded pack1", "retrieve pack1", "size pack1", "remove pack1", "cellular", "bundle pack1"
  int polls = 0;
  std::vector<std::shared_ptr<FakePackRequest>> requests;  // every request made, in order
  int count(std::string_view call) const {
    return int(std::count(calls.begin(), calls.end(), std::string(call)));
  }
  std::vector<std::shared_ptr<FakePackRequest>> requestsFor(const std::string& pack) const {
    std::vector<std::shared_ptr<FakePackRequest>> out;
    for (auto& r : requests)
      if (r->packName() == pack) out.push_back(r);
    return out;
  }
  std::shared_ptr<FakePackRequest> lastRequest(const std::string& pack = "") const {
    for (auto it = requests.rbegin(); it != requests.rend(); ++it)
      if (pack.empty() || (*it)->packName() == pack) return *it;
    return nullptr;
  }
  std::size_t pendingSizeQueries() const { return sizeQueries_.size(); }
  std::size_t pendingCellularQuestions() const { return cellularQuestions_.size(); }

  // ---- PackService ----
  bool isDownloaded(std::string_view pack) override {
    calls.push_back("isDownloaded " + std::string(pack));
    return present(std::string(pack));
  }
  std::shared_ptr<eng::PackRequest> retrieve(std::string_view pack) override {
    calls.push_back("retrieve " + std::string(pack));
    auto r = std::make_shared<FakePackRequest>(this, std::string(pack));
    if (!validName(pack))
      r->fail("not a pack name");
    else if (present(std::string(pack)))
      presentOnPoll_.push_back(r);
    requests.push_back(r);
    return r;
  }
  void getDownloadSize(std::string_view pack,
                       std::function<void(std::optional<std::int64_t>, std::string)> done) override {
    calls.push_back("size " + std::string(pack));
    sizeQueries_.push_back({std::string(pack), std::move(done)});
  }
  void remove(std::string_view pack, std::function<void(std::string)> done) override {
    calls.push_back("remove " + std::string(pack));
    removals_.push_back({std::string(pack), std::move(done)});
  }
  void showCellularConfirmation(std::function<void(eng::CellularAnswer, std::string)> done) override {
    calls.push_back("cellular");
    cellularQuestions_.push_back(std::move(done));
  }
  void poll() override {
    ++polls;
    for (auto& r : std::exchange(presentOnPoll_, {}))
      if (!r->isDone()) r->finish();
    if (!holdSizes_) {
      for (auto& q : std::exchange(sizeQueries_, {})) {
        auto it = sizes_.find(q.pack);
        if (!validName(q.pack))
          q.done(std::nullopt, "not a pack name");
        else if (it == sizes_.end())
          q.done(std::nullopt, "no size scripted for " + q.pack);
        else
          q.done(it->second.bytes, it->second.error);
      }
    }
    for (auto& rm : std::exchange(removals_, {})) {
      auto it = removeErrors_.find(rm.pack);
      const std::string err = !validName(rm.pack) ? "not a pack name" : it != removeErrors_.end() ? it->second : "";
      if (err.empty()) present_.erase(rm.pack);
      rm.done(err);
    }
    if (!holdCellular_)
      for (auto& q : std::exchange(cellularQuestions_, {})) q(cellular_, cellularError_);
    for (auto& b : std::exchange(bundleLoads_, {})) b();
    // Completion events last: a completion may start a bundle load, delivered next poll.
    auto live = requests;
    for (auto& r : live) r->deliver();
  }
  // The scenes of a present pack's bundle (setBundle); nothing known of the others.
  std::optional<std::vector<std::string>> scenesOf(std::string_view pack) override {
    auto it = bundles_.find(std::string(pack));
    if (!present(std::string(pack)) || it == bundles_.end() || !it->second) return std::nullopt;
    return eng::bundleScenes(*it->second);
  }

 private:
  friend class FakePackRequest;
  struct SizeQuery {
    std::string pack;
    std::function<void(std::optional<std::int64_t>, std::string)> done;
  };
  struct Removal {
    std::string pack;
    std::function<void(std::string)> done;
  };
  static bool validName(std::string_view n) {
    return n.size() == 5 && n.substr(0, 4) == "pack" && n[4] >= '1' && n[4] <= '4';
  }
  void finished(FakePackRequest& r) {
    if (downloadsMakePresent && r.status() != eng::PackStatus::Failed) present_.insert(r.packName());
  }
  void queueBundle(FakePackRequest& r, std::string bundleName, std::function<void(std::shared_ptr<eng::Bundle>)> done) {
    calls.push_back("bundle " + bundleName);
    r.bundleLoads.push_back(bundleName);
    std::shared_ptr<eng::Bundle> b;
    const bool ok = r.isDone() && r.error().empty() && present(r.packName());
    if (auto it = bundles_.find(bundleName); ok && it != bundles_.end() && bundleName == r.packName()) b = it->second;
    bundleLoads_.push_back([done = std::move(done), b] { done(b); });
  }

  std::set<std::string> present_;
  std::map<std::string, SizeScript> sizes_;
  std::map<std::string, std::string> removeErrors_;
  std::map<std::string, std::shared_ptr<eng::Bundle>> bundles_;
  eng::CellularAnswer cellular_ = eng::CellularAnswer::Accepted;
  std::string cellularError_;
  bool holdSizes_ = false;
  bool holdCellular_ = false;
  std::vector<std::shared_ptr<FakePackRequest>> presentOnPoll_;
  std::vector<SizeQuery> sizeQueries_;
  std::vector<Removal> removals_;
  std::vector<std::function<void(eng::CellularAnswer, std::string)>> cellularQuestions_;
  std::vector<std::function<void()>> bundleLoads_;
};

inline void FakePackRequest::loadBundleAsync(std::string bundleName,
                                             std::function<void(std::shared_ptr<eng::Bundle>)> done) {
  service_->queueBundle(*this, std::move(bundleName), std::move(done));
}

inline void FakePackRequest::finish(eng::PackStatus s) {
  progress_ = 1;
  finishAs(s, "");
  service_->finished(*this);
}

}  // namespace vtest
