/*
 * Turns bytes into a hexadecimal text digest in three steps: NewContext starts an OpenSSL context,
 * Update feeds it, Finish closes it and spells the result. HexDigest feeds its input in one call,
 * HexDigestOfFile block by block. The context is held by a unique_ptr, so each early return frees
 * it.
 */
#include "engine/digest/md5.h"

#include <openssl/evp.h>

#include <fstream>
#include <memory>
#include <vector>

#include "engine/core/log.h"

namespace engine {

namespace {

struct ContextDeleter {
  void operator()(EVP_MD_CTX* context) const { EVP_MD_CTX_free(context); }
};
using Context = std::unique_ptr<EVP_MD_CTX, ContextDeleter>;

// OpenSSL refuses MD5 only in a restricted build or out of memory: logged, and the digest
// is empty (HexDigest) or nothing (HexDigestOfFile), which matches no expected hash.
Context NewContext() {
  Context context(EVP_MD_CTX_new());
  if (!context || EVP_DigestInit_ex(context.get(), EVP_md5(), nullptr) != 1) {
    Log::Error("Md5: cannot start a digest");
    return nullptr;
  }
  return context;
}

std::optional<std::string> Finish(EVP_MD_CTX* context) {
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int length = 0;
  if (EVP_DigestFinal_ex(context, digest, &length) != 1) {
    Log::Error("Md5: cannot finish a digest");
    return std::nullopt;
  }
  static constexpr char kHex[] = "0123456789abcdef";
  std::string text;
  text.reserve(length * 2);
  for (unsigned int i = 0; i < length; ++i) {
    // The high half of the byte comes first: 0xAF gives index 10, then 15, so "af".
    text.push_back(kHex[digest[i] >> 4]);
    text.push_back(kHex[digest[i] & 0x0f]);
  }
  return text;
}

bool Update(EVP_MD_CTX* context, const void* bytes, std::size_t size) {
  if (EVP_DigestUpdate(context, bytes, size) == 1) return true;
  Log::Error("Md5: cannot digest");
  return false;
}

}  // namespace

std::string Md5::HexDigest(std::string_view bytes) {
  Context context = NewContext();
  if (!context || !Update(context.get(), bytes.data(), bytes.size())) return {};
  return Finish(context.get()).value_or(std::string());
}

std::optional<std::string> Md5::HexDigestOfFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  Context context = NewContext();
  if (!context) return std::nullopt;
  std::vector<char> buffer(64 * 1024);
  while (in) {
    in.read(buffer.data(), static_cast<std::streamsize>(buffer.size()));
    // The last read usually comes up short and sets the fail state, yet its bytes count, so gcount
    // decides how much is digested.
    const auto read = in.gcount();
    if (read > 0 && !Update(context.get(), buffer.data(), static_cast<std::size_t>(read))) return std::nullopt;
  }
  // Reaching the end sets eof and fail but not bad, so only a real read error drops the digest
  // here.
  if (in.bad()) return std::nullopt;
  return Finish(context.get());
}

}  // namespace engine
