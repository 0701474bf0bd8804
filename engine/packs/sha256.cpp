/*
 * Computes SHA-256 through an OpenSSL context, kept as void* so that the header needs no OpenSSL
 * include. ok_ carries a failure forward: after a failed start or update, further data is ignored
 * and finishHex() returns "", then starts afresh. A moved-from object has no context until reset()
 * makes one.
 */
#include "engine/packs/sha256.h"

#include <openssl/evp.h>

#include <utility>

#include "engine/util/log.h"

namespace eng {
namespace {

constexpr std::string_view kChannel = "packs";

EVP_MD_CTX* asCtx(void* p) { return static_cast<EVP_MD_CTX*>(p); }

// Takes null too, so a failed EVP_MD_CTX_new() ends up as ok_ == false.
bool startDigest(EVP_MD_CTX* ctx) { return ctx && EVP_DigestInit_ex(ctx, EVP_sha256(), nullptr) == 1; }

}  // namespace

std::string sha256Hex(std::string_view bytes) {
  Sha256 h;
  h.update(bytes.data(), bytes.size());
  return h.finishHex();
}

Sha256::Sha256() : ctx_(EVP_MD_CTX_new()) {
  ok_ = startDigest(asCtx(ctx_));
  if (!ok_) log::errorIn(kChannel, "Cannot start a SHA-256 digest");
}

// Freeing null does nothing, which covers moved-from objects.
Sha256::~Sha256() { EVP_MD_CTX_free(asCtx(ctx_)); }

Sha256::Sha256(Sha256&& other) noexcept
    : ctx_(std::exchange(other.ctx_, nullptr)), ok_(std::exchange(other.ok_, false)) {}

Sha256& Sha256::operator=(Sha256&& other) noexcept {
  if (this != &other) {
    EVP_MD_CTX_free(asCtx(ctx_));
    ctx_ = std::exchange(other.ctx_, nullptr);
    ok_ = std::exchange(other.ok_, false);
  }
  return *this;
}

void Sha256::update(const void* data, size_t size) {
  // Leaving on size 0 also keeps the null pointer of an empty view away from OpenSSL.
  if (!ok_ || size == 0) return;
  if (EVP_DigestUpdate(asCtx(ctx_), data, size) != 1) {
    log::errorIn(kChannel, "SHA-256 digest update failed");
    ok_ = false;
  }
}

std::string Sha256::finishHex() {
  std::string out;
  unsigned char md[EVP_MAX_MD_SIZE];
  unsigned int len = 0;
  if (ok_ && EVP_DigestFinal_ex(asCtx(ctx_), md, &len) == 1) {
    static const char kHex[] = "0123456789abcdef";
    out.reserve(size_t(len) * 2);
    for (unsigned int i = 0; i < len; ++i) {
      // High half first: the byte 0xa5 becomes "a5".
      out.push_back(kHex[md[i] >> 4]);
      out.push_back(kHex[md[i] & 0x0f]);
    }
  } else {
    log::errorIn(kChannel, "SHA-256 digest could not be finished");
  }
  // Runs after a failure as well, so one bad digest does not spoil the next.
  reset();
  return out;
}

void Sha256::reset() {
  if (!ctx_) ctx_ = EVP_MD_CTX_new();
  ok_ = startDigest(asCtx(ctx_));
  if (!ok_) log::errorIn(kChannel, "Cannot start a SHA-256 digest");
}

}  // namespace eng
