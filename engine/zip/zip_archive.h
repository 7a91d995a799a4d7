#pragma once
// Reading zip archives (libzip behind this header): open from a file or from bytes in
// memory, list the entries, read one as text, unpack the files into one folder.
//
// Archives come from the network, so entry names are not trusted: a name that is
// absolute, has a drive letter, a backslash or a ".." component, or that would land
// outside the target folder, is refused and never written. Nor are their sizes: an
// archive of too many entries does not open, and an entry or a whole archive that
// unpacks to more than its limit is refused (by the sizes it declares before anything
// is written, and by the bytes it really gives while unpacking).

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/load_result.h"

namespace engine {

struct ZipEntry {
  std::string name;  // as stored, '/' separated
  std::uint64_t size = 0;
  bool isDirectory = false;  // the name ends in '/'
};

// True when the stored name is relative, uses '/' only and has no "." or ".."
// component, no drive letter and no empty component other than a folder's
// trailing slash.
bool IsSafeZipEntryName(std::string_view name);

// The last component of a stored name ("levels/QZ_1.json" -> "QZ_1.json"); empty for
// a folder entry.
std::string ZipEntryFileName(std::string_view name);

struct ZipUnpackResult {
  bool ok = false;  // false: the archive or a target file failed; `error` says why
  std::string error;
  // File names written, in entry order.
  std::vector<std::string> files;
  // Stored names that were refused as unsafe, in entry order.
  std::vector<std::string> refused;
};

class ZipArchive {
 public:
  // Far above any real archive of the game (level files of a few kilobytes each).
  static constexpr std::size_t kMaxEntries = 10'000;
  static constexpr std::uint64_t kMaxEntryBytes = 8u << 20;
  static constexpr std::uint64_t kMaxUnpackedBytes = 64u << 20;

  // The archive (never null), or the error when the file is missing, no zip archive, or
  // holds more than kMaxEntries entries.
  static Result<std::unique_ptr<ZipArchive>> OpenFile(const std::string& path);
  // The archive keeps its own copy of the bytes.
  static Result<std::unique_ptr<ZipArchive>> OpenMemory(std::string bytes);

  ~ZipArchive();
  ZipArchive(const ZipArchive&) = delete;
  ZipArchive& operator=(const ZipArchive&) = delete;

  // Every entry, in archive order.
  const std::vector<ZipEntry>& Entries() const { return _entries; }
  // The whole entry of that stored name; nothing when there is none, it cannot be read
  // or it is larger than kMaxEntryBytes (logged).
  std::optional<std::string> ReadText(const std::string& name) const;

  // Writes every file entry into `folder` (created when missing) under its file name
  // alone, sub-folders of the archive dropped; a file already there is replaced. Each
  // entry is copied through one buffer of `chunkSize` bytes. Unsafe names are refused
  // and skipped. Two entries that would land on one file name, an entry over
  // kMaxEntryBytes or a total over kMaxUnpackedBytes refuse the whole archive; so does
  // the first read or write failure. Every entry is written beside its target first and
  // the targets are replaced only when all are written, so a refused archive leaves the
  // folder as it was.
  ZipUnpackResult UnpackFlat(const std::string& folder, std::size_t chunkSize = 1024) const;
  // As UnpackFlat, but every file keeps its sub-folders below `folder` ("sprites/a/b.png"
  // lands in folder/sprites/a/b.png); the files listed are the stored names.
  ZipUnpackResult Unpack(const std::string& folder, std::size_t chunkSize = 64 * 1024) const;

 private:
  ZipUnpackResult UnpackInto(const std::string& folder, std::size_t chunkSize, bool keepFolders) const;
  struct Impl;
  explicit ZipArchive(std::unique_ptr<Impl> impl);
  std::unique_ptr<Impl> _impl;
  std::vector<ZipEntry> _entries;
};

}  // namespace engine
