#pragma once
// SHA-256 digests as lower-case hex, at once or fed piece by piece (a download hashes its
// bytes as they arrive).
#include <cstddef>
#include <string>
#include <string_view>

namespace eng {

std::string sha256Hex(std::string_view bytes);

class Sha256 {
 public:
  Sha256();
  ~Sha256();
  Sha256(Sha256&& other) noexcept;
  Sha256& operator=(Sha256&& other) noexcept;
  Sha256(const Sha256&) = delete;
  Sha256& operator=(const Sha256&) = delete;

  void update(const void* data, size_t size);
  void update(std::string_view bytes) { update(bytes.data(), bytes.size()); }
  // The digest of everything fed since construction or the last reset; the object then starts
  // over as if new. "" when the digest could not be computed (logged).
  std::string finishHex();
  // Forgets everything fed so far.
  void reset();

 private:
  void* ctx_ = nullptr;  // EVP_MD_CTX
  bool ok_ = false;
};

}  // namespace eng
