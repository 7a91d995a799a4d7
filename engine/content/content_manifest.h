#pragma once
// The manifest of the content packs a content service offers: each pack is a zip
// archive with the labels it serves, its size and MD5 digest, and the files it holds.
// An asset is addressed by its file's name inside its pack ("sprites/story/garden.png"),
// a pack by any of its labels; both are keys of the service.
//
//   {"packs": [{"name": "story.zip", "labels": ["story"], "size": 5120,
//               "md5": "0123...", "entries": [{"name": "sprites/story/garden.png", "size": 9000}]}]}

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/load_result.h"

namespace engine {

struct ContentPackEntry {
  std::string name;  // '/' separated, relative
  std::uint64_t size = 0;
};

struct ContentPackInfo {
  // The archive's plain file name, ending in ".zip"; its stem names the pack's folder.
  std::string name;
  std::vector<std::string> labels;
  std::uint64_t size = 0;
  std::string md5;  // 32 lowercase hexadecimal digits
  std::vector<ContentPackEntry> entries;

  // "story.zip" -> "story".
  std::string Stem() const;
  bool HasLabel(std::string_view label) const;
  const ContentPackEntry* FindEntry(std::string_view name) const;
};

struct ContentManifest {
  std::vector<ContentPackInfo> packs;

  const ContentPackInfo* FindPack(std::string_view name) const;
};

// Refuses a manifest whose pack names are no plain ".zip" file names or repeat, whose
// digests are not 32 hexadecimal digits, whose packs have no label, or whose entry names
// are unsafe or appear in two packs (an address must name one file).
Result<ContentManifest> ReadContentManifest(const std::string& text);
// The rules between packs: no pack name twice, no entry name in two places.
Result<void> CheckContentManifest(const ContentManifest& manifest);
std::string WriteContentManifest(const ContentManifest& manifest);

}  // namespace engine
