/*
 * Turns the JSON text of a content manifest into checked structures and back. ReadContentManifest
 * parses the text, has ReadPack check each pack by itself, and then runs CheckContentManifest for
 * the rules that span packs. The first problem ends the reading, and its error gains the outer
 * place at each level it passes through. Writing performs no checks.
 */
#include "engine/content/content_manifest.h"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <set>

#include "engine/zip/zip_archive.h"

namespace engine {

using nlohmann::json;

namespace {

// Uppercase digits are refused, which leaves one spelling per digest, so two digests can be
// compared as plain text.
bool IsHexDigest(std::string_view text) {
  return text.size() == 32 &&
         std::all_of(text.begin(), text.end(), [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); });
}

// The length test keeps substr in range and also refuses a bare ".zip", which would leave an empty
// stem. A leading dot is refused too.
bool IsPlainZipName(std::string_view name) {
  return name.size() > 4 && name.substr(name.size() - 4) == ".zip" && name.find('/') == std::string_view::npos &&
         name.front() != '.' && IsSafeZipEntryName(name);
}

// The parser stores whole numbers from 0 up as unsigned, so 5120 passes while -1 and 5120.0 are
// refused.
Result<std::uint64_t> Bytes(const json& object, const std::string& field) {
  const auto it = object.find(field);
  if (it == object.end()) return LoadError::At(field, "missing");
  if (!it->is_number_unsigned()) return LoadError::At(field, "expected a whole number of bytes, not below 0");
  return it->get<std::uint64_t>();
}

Result<std::string> Text(const json& object, const std::string& field) {
  const auto it = object.find(field);
  if (it == object.end()) return LoadError::At(field, "missing");
  if (!it->is_string()) return LoadError::At(field, std::string("expected a text, found ") + it->type_name());
  return it->get<std::string>();
}

// Fields are checked in a fixed order and the first bad one is returned; fields not asked for here
// are ignored. Places in the errors are relative to the pack, and ReadContentManifest adds which
// pack it was.
Result<ContentPackInfo> ReadPack(const json& value) {
  if (!value.is_object()) return LoadError::At({}, std::string("expected an object, found ") + value.type_name());
  ContentPackInfo pack;
  auto name = Text(value, "name");
  if (!name) return std::move(name.Error());
  if (!IsPlainZipName(*name)) return LoadError::At("name", "'" + *name + "' is no plain file name ending in .zip");
  pack.name = std::move(*name);
  auto size = Bytes(value, "size");
  if (!size) return std::move(size.Error());
  pack.size = *size;
  auto md5 = Text(value, "md5");
  if (!md5) return std::move(md5.Error());
  if (!IsHexDigest(*md5)) return LoadError::At("md5", "'" + *md5 + "' is no MD5 digest of 32 lowercase hex digits");
  pack.md5 = std::move(*md5);
  const auto labels = value.find("labels");
  if (labels == value.end() || !labels->is_array() || labels->empty())
    return LoadError::At("labels", "expected a list of at least one label");
  for (std::size_t i = 0; i < labels->size(); ++i) {
    const json& label = (*labels)[i];
    if (!label.is_string() || label.get<std::string>().empty())
      return LoadError::At("labels[" + std::to_string(i) + "]", "expected a label text");
    pack.labels.push_back(label.get<std::string>());
  }
  // Unlike the labels, this list may be empty, but it has to be present.
  const auto entries = value.find("entries");
  if (entries == value.end() || !entries->is_array()) return LoadError::At("entries", "expected a list");
  for (std::size_t i = 0; i < entries->size(); ++i) {
    const std::string where = "entries[" + std::to_string(i) + "]";
    const json& entry = (*entries)[i];
    if (!entry.is_object()) return LoadError::At(where, "expected an object");
    auto entryName = Text(entry, "name");
    // Text reports only the field, "name"; Under adds which entry it belongs to.
    if (!entryName) return std::move(entryName.Error()).Under(where);
    // A trailing '/' marks a folder in a zip archive, and entries here must name files.
    if (!IsSafeZipEntryName(*entryName) || entryName->back() == '/')
      return LoadError::At(where + ".name", "'" + *entryName + "' is no safe relative file name");
    auto entrySize = Bytes(entry, "size");
    if (!entrySize) return std::move(entrySize.Error()).Under(where);
    pack.entries.push_back({std::move(*entryName), *entrySize});
  }
  return pack;
}

}  // namespace

// Cuts the last four characters without looking at them, relying on the ".zip" ending that
// ReadPack enforces. A name of four characters or fewer comes back whole.
std::string ContentPackInfo::Stem() const { return name.size() > 4 ? name.substr(0, name.size() - 4) : name; }

bool ContentPackInfo::HasLabel(std::string_view label) const {
  return std::find(labels.begin(), labels.end(), label) != labels.end();
}

// The pointer leads into `entries`, so it holds only until that vector changes or the pack goes
// away. Null means no such entry.
const ContentPackEntry* ContentPackInfo::FindEntry(std::string_view entryName) const {
  for (const auto& entry : entries)
    if (entry.name == entryName) return &entry;
  return nullptr;
}

// Points into `packs`, with the same limits as FindEntry.
const ContentPackInfo* ContentManifest::FindPack(std::string_view packName) const {
  for (const auto& pack : packs)
    if (pack.name == packName) return &pack;
  return nullptr;
}

// Both sets live across the whole loop, so an entry name is caught whether it repeats within one
// pack or in another. Names are compared exactly, so "A.png" and "a.png" count as two. Labels are
// not compared, as several packs may share one.
Result<void> CheckContentManifest(const ContentManifest& manifest) {
  std::set<std::string> names;
  std::set<std::string> files;
  for (std::size_t i = 0; i < manifest.packs.size(); ++i) {
    const ContentPackInfo& pack = manifest.packs[i];
    const std::string where = "packs[" + std::to_string(i) + "]";
    if (!names.insert(pack.name).second) return LoadError::At(where + ".name", "'" + pack.name + "' repeats");
    for (std::size_t e = 0; e < pack.entries.size(); ++e)
      if (!files.insert(pack.entries[e].name).second)
        return LoadError::At(where + ".entries[" + std::to_string(e) + "].name",
                             "'" + pack.entries[e].name + "' is listed twice (an address names one file)");
  }
  return {};
}

Result<ContentManifest> ReadContentManifest(const std::string& text) {
  // Without exceptions, a syntax error yields a discarded value, which is turned into an ordinary
  // error below.
  const json root = json::parse(text, nullptr, /*allow_exceptions=*/false);
  if (root.is_discarded()) return LoadError::At({}, "not a JSON text");
  if (!root.is_object()) return LoadError::At({}, "expected an object");
  const auto packs = root.find("packs");
  if (packs == root.end() || !packs->is_array()) return LoadError::At("packs", "expected a list");
  ContentManifest manifest;
  for (std::size_t i = 0; i < packs->size(); ++i) {
    auto pack = ReadPack((*packs)[i]);
    if (!pack) return std::move(pack.Error()).Under("packs[" + std::to_string(i) + "]");
    manifest.packs.push_back(std::move(*pack));
  }
  // These errors already start with "packs[i]", so no outer place is added.
  if (auto checked = CheckContentManifest(manifest); !checked) return std::move(checked.Error());
  return manifest;
}

// Each object's keys come out in alphabetical order, whatever order they are given in here, so
// equal manifests give equal text. The lists keep their own order, and each nesting level is
// indented by one space.
std::string WriteContentManifest(const ContentManifest& manifest) {
  json packs = json::array();
  for (const auto& pack : manifest.packs) {
    json entries = json::array();
    for (const auto& entry : pack.entries) entries.push_back({{"name", entry.name}, {"size", entry.size}});
    packs.push_back(
        {{"name", pack.name}, {"labels", pack.labels}, {"size", pack.size}, {"md5", pack.md5}, {"entries", entries}});
  }
  return json{{"packs", packs}}.dump(1) + "\n";
}

}  // namespace engine
