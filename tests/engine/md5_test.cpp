/*
 * Checks the digests of short texts against published values, and that hashing a file gives the
 * same digest as hashing its bytes in memory.
 */
#include "engine/digest/md5.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace {

// The test suite of RFC 1321.
TEST(Md5, MatchesTheReferenceVectors) {
  const std::pair<const char*, const char*> vectors[] = {
      {"", "d41d8cd98f00b204e9800998ecf8427e"},
      {"a", "0cc175b9c0f1b6a831c399e269772661"},
      {"abc", "900150983cd24fb0d6963f7d28e17f72"},
      {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
      {"abcdefghijklmnopqrstuvwxyz", "c3fcd3d76192e4007dfb496cca67e13b"},
      {"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789", "d174ab98d277d9f5a5611c2c9f419d9f"},
      {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
       "57edf4a22be3c955ac49da2e2107b67a"},
  };
  for (const auto& [input, digest] : vectors) EXPECT_EQ(engine::Md5::HexDigest(input), digest) << input;
}

TEST(Md5, FileDigestEqualsTheDigestOfItsBytes) {
  std::string bytes;
  // The pattern i * 7 repeats after 256 bytes and puts a zero byte at 0, 256, 512 and so on, so a
  // reader that stopped at a NUL would give another digest.
  for (int i = 0; i < 200000; ++i) bytes.push_back(static_cast<char>(i * 7));  // NULs, above 64 KiB
  const auto path = std::filesystem::temp_directory_path() / "diner-md5-test.bin";
  // The stream is a temporary: it is flushed and closed at the end of this statement, before the
  // digest opens the file.
  std::ofstream(path, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));

  EXPECT_EQ(engine::Md5::HexDigestOfFile(path.string()), engine::Md5::HexDigest(bytes));
  std::filesystem::remove(path);
  EXPECT_EQ(engine::Md5::HexDigestOfFile(path.string()), std::nullopt);
}

}  // namespace
