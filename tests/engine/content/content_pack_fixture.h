#pragma once
// Content packs for tests: a zip of named files with its manifest record, written into a
// store folder with the manifest beside it.

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "engine/content/content_manifest.h"
#include "engine/digest/md5.h"
#include "fakes/zip_builder.h"

namespace content_fixture {

struct BuiltPack {
  engine::ContentPackInfo info;
  std::string bytes;
};

// `files`: stored name -> contents, all listed in the manifest record.
inline BuiltPack MakePack(const std::string& name, std::vector<std::string> labels,
                          const std::vector<std::pair<std::string, std::string>>& files) {
  fakes::ZipBuilder zip;
  BuiltPack pack;
  pack.info.name = name;
  pack.info.labels = std::move(labels);
  for (const auto& [file, contents] : files) {
    zip.Add(file, contents);
    pack.info.entries.push_back({file, contents.size()});
  }
  pack.bytes = zip.Bytes();
  pack.info.size = pack.bytes.size();
  pack.info.md5 = engine::Md5::HexDigest(pack.bytes);
  return pack;
}

inline void WriteFile(const std::filesystem::path& path, const std::string& bytes) {
  std::filesystem::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// Writes every pack's archive and the manifest of their records into `folder`.
inline void WriteStore(const std::filesystem::path& folder, const std::vector<BuiltPack>& packs) {
  engine::ContentManifest manifest;
  for (const auto& pack : packs) {
    WriteFile(folder / pack.info.name, pack.bytes);
    manifest.packs.push_back(pack.info);
  }
  WriteFile(folder / "manifest.json", engine::WriteContentManifest(manifest));
}

class TempFolder {
 public:
  TempFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "diner-content-XXXXXX").string();
    if (::mkdtemp(pattern.data())) _path = pattern;
  }
  ~TempFolder() {
    std::error_code ec;
    if (!_path.empty()) std::filesystem::remove_all(_path, ec);
  }
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;
  const std::filesystem::path& Path() const { return _path; }

 private:
  std::filesystem::path _path;
};

}  // namespace content_fixture
