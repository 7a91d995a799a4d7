// Packs generated content into content packs: each pack of the list becomes a zip
// archive in <generated>/packs, described with its labels, size, digest and files in
// <generated>/packs/manifest.json, the folder the game's content service reads offline.
// The packed files leave the built-in content, so the game can only show them through
// their pack. Archives are written with fixed times, so every build gives the same bytes.
//
//   pack_gen <generated content folder> <pack list (content/startup/packs.json)>

#include <zip.h>

#include <cstdio>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/content/content_manifest.h"
#include "engine/digest/md5.h"
#include "engine/files/files.h"

namespace fs = std::filesystem;

namespace {

int Fail(const std::string& message) {
  std::fprintf(stderr, "pack_gen: %s\n", message.c_str());
  return 1;
}

// Writes the archive; the bytes of every file stay alive in `contents` until the close.
bool WriteArchive(const fs::path& path, const std::vector<std::string>& names, const std::vector<std::string>& contents,
                  std::string& error) {
  int code = 0;
  zip_t* archive = zip_open(path.string().c_str(), ZIP_CREATE | ZIP_TRUNCATE, &code);
  if (!archive) {
    error = "cannot create " + path.string();
    return false;
  }
  for (std::size_t i = 0; i < names.size(); ++i) {
    zip_source_t* source = zip_source_buffer(archive, contents[i].data(), contents[i].size(), 0);
    const zip_int64_t index = source ? zip_file_add(archive, names[i].c_str(), source, ZIP_FL_ENC_UTF_8) : -1;
    if (index < 0) {
      if (source) zip_source_free(source);
      error = "cannot add " + names[i];
      zip_discard(archive);
      return false;
    }
    // Pictures are compressed already; storing them keeps unpacking a plain copy.
    zip_set_file_compression(archive, static_cast<zip_uint64_t>(index), ZIP_CM_STORE, 0);
    zip_file_set_mtime(archive, static_cast<zip_uint64_t>(index), 315532800, 0);  // 1 January 1980
  }
  if (zip_close(archive) != 0) {
    error = "cannot write " + path.string() + ": " + zip_strerror(archive);
    zip_discard(archive);
    return false;
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) return Fail("usage: pack_gen <generated content folder> <pack list>");
  const fs::path generated = argv[1];
  const auto listText = engine::Files::ReadText(argv[2]);
  if (!listText) return Fail(std::string("cannot read ") + argv[2]);
  const auto list = nlohmann::json::parse(*listText, nullptr, false);
  if (!list.is_object() || !list.contains("packs") || !list["packs"].is_array())
    return Fail(std::string(argv[2]) + ": packs: expected a list");

  const fs::path out = generated / "packs";
  std::error_code ec;
  fs::remove_all(out, ec);
  fs::create_directories(out);
  engine::ContentManifest manifest;
  std::vector<fs::path> packed;
  for (const auto& entry : list["packs"]) {
    engine::ContentPackInfo pack;
    pack.name = entry.value("name", std::string());
    pack.labels = entry.value("labels", std::vector<std::string>{});
    std::vector<std::string> names = entry.value("files", std::vector<std::string>{});
    std::vector<std::string> contents;
    for (const auto& name : names) {
      const fs::path file = generated / name;
      auto bytes = engine::Files::ReadTextLimited(file.string(), 8u << 20);
      if (!bytes) return Fail(pack.name + ": " + bytes.Error().Text());
      pack.entries.push_back({name, bytes->size()});
      contents.push_back(std::move(*bytes));
      packed.push_back(file);
    }
    std::string error;
    if (!WriteArchive(out / pack.name, names, contents, error)) return Fail(pack.name + ": " + error);
    const auto archive = engine::Files::ReadTextLimited((out / pack.name).string(), 64u << 20);
    if (!archive) return Fail(archive.Error().Text());
    pack.size = archive->size();
    pack.md5 = engine::Md5::HexDigest(*archive);
    manifest.packs.push_back(std::move(pack));
  }
  const std::string text = engine::WriteContentManifest(manifest);
  // What the game will read: the manifest must pass its own reader.
  if (const auto check = engine::ReadContentManifest(text); !check) return Fail("manifest: " + check.Error().Text());
  if (!engine::Files::WriteText((out / "manifest.json").string(), text)) return Fail("cannot write the manifest");
  for (const auto& file : packed) fs::remove(file, ec);
  return 0;
}
