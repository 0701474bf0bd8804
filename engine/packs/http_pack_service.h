#pragma once
// Packs fetched from a pack server over HTTP(S).
//
// The server offers BASE/packs.json (see pack_manifest.h) and BASE/packN.zip. The list is
// fetched once and kept in memory (a failed fetch is tried again at the next call that needs
// it). A download goes to DATA/packs/packN.zip.part while its SHA-256 is computed from the
// arriving bytes; when the size and the hash match the list, the file is synced and renamed
// to packN.zip and the marker packN.ok is written (atomically). A pack is present when both
// the archive and the marker exist.
//
// An existing .part (a cancelled or interrupted download) is continued with
// "Range: bytes=K-": a 206 answer continues after the kept bytes (which are hashed first), a
// 200 starts over. Cancelling keeps the .part. A download ends Failed, with a readable error,
// on: a refused or failed connection, no byte for stallTimeoutMs, a transfer that takes longer
// than its time-out (a server that sends a byte now and then never stalls: see below), an HTTP
// status other than 200/206, a pack larger than maxPackBytes, more bytes than the list says, a
// size or hash mismatch, or a disk error. Integrity and disk failures (and a 416 answer to a resume)
// delete the .part; interrupted transfers and other HTTP errors keep it for a later resume
// (its bytes are checked again then). An empty .part is never kept.
// Nothing is ever marked present before it was verified.
//
// Only http and https are used, redirects are not followed, and everything runs on the
// calling thread: poll() drives the transfers without blocking.
#include <cstdint>
#include <memory>
#include <string>

#include "engine/packs/pack_service.h"

namespace eng {

class HttpPackService final : public PackService {
 public:
  struct Settings {
    std::string baseUrl;  // ends in "/", e.g. "http://127.0.0.1:PORT/packs/"
    std::string dataDir;  // packs go to dataDir + "/packs/"
    long connectTimeoutMs = 5000;
    long stallTimeoutMs = 15000;  // no byte for that long → Failed
    std::int64_t maxPackBytes = std::int64_t(1) << 30;
    // The longest a transfer may take: downloadTimeoutMs, plus one second for every
    // minBytesPerSecond it has to fetch (what remains of a pack; at most 1 MB for the list).
    // 100 MB left are given 2 + 53 minutes; a pack that arrives slower than that on average
    // fails, and its .part is kept for a resume like that of any interrupted download.
    long downloadTimeoutMs = 120000;
    std::int64_t minBytesPerSecond = 32 * 1024;
  };

  explicit HttpPackService(Settings settings);
  ~HttpPackService() override;
  HttpPackService(const HttpPackService&) = delete;
  HttpPackService& operator=(const HttpPackService&) = delete;

  // packN.zip and packN.ok exist.
  bool isDownloaded(std::string_view pack) override;
  // Present: Available at the next poll(). Otherwise the pack downloads; a second request for a
  // pack that is already downloading watches the same transfer (cancelling one request stops the
  // transfer only when no other request watches it).
  std::shared_ptr<PackRequest> retrieve(std::string_view pack) override;
  // The pack's size in the server's list.
  void getDownloadSize(std::string_view pack,
                       std::function<void(std::optional<std::int64_t> bytes, std::string error)> done) override;
  // Stops a running download of the pack (its requests fail with "removed") and deletes
  // packN.ok, packN.zip and packN.zip.part.
  void remove(std::string_view pack, std::function<void(std::string error)> done) override;
  // Always Accepted: there is no metered-network question on this platform.
  void showCellularConfirmation(std::function<void(CellularAnswer, std::string error)> done) override;
  void poll() override;
  // From the archive of a downloaded pack; nullopt for one not downloaded yet.
  std::optional<std::vector<std::string>> scenesOf(std::string_view pack) override;

  const Settings& settings() const;
  // DATA/packs, and the pack's files in it.
  std::string packsDir() const;
  std::string zipPath(std::string_view pack) const;
  std::string partPath(std::string_view pack) const;
  std::string markerPath(std::string_view pack) const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace eng
