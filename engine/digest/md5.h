#pragma once
// MD5 digests (OpenSSL behind this header), written as 32 lowercase hexadecimal
// digits, two per byte in byte order. Used to tell a downloaded file from a damaged or
// foreign one, not as a security seal.

#include <optional>
#include <string>
#include <string_view>

namespace engine {

class Md5 {
 public:
  Md5() = delete;

  // Empty (and logged) in the rare build whose OpenSSL refuses MD5.
  static std::string HexDigest(std::string_view bytes);
  // The digest of the whole file; nothing when it cannot be read.
  static std::optional<std::string> HexDigestOfFile(const std::string& path);
};

}  // namespace engine
