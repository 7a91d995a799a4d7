/*
 * Fills a set of strings with template names taken from one record of a content file.
 * LoadBlueprints runs ReadBlueprints over the file's text and turns a failed result into an
 * exception.
 */
#include "board/presentation/views/view_blueprints.h"

#include <stdexcept>

#include "engine/core/record_codec.h"

namespace board {

engine::Result<void> ReadBlueprints(const std::string& text, const char* record,
                                    const std::vector<BlueprintField>& fields) {
  const auto root = codec::ParseContentText(text);
  auto found = codec::fields::Root(*root, record);
  if (!found) return std::move(found.Error());
  // Each string is replaced as soon as its own field passes, so a failure at the third field
  // leaves the first two already overwritten.
  for (const auto& field : fields) {
    auto name = codec::fields::Text(**found, field.key);
    if (!name) return std::move(name.Error()).Under(record);
    if (name->empty()) return engine::LoadError::At(std::string(record) + "." + field.key, "must name a template");
    *field.out = std::move(*name);
  }
  return {};
}

void LoadBlueprints(const char* owner, const std::string& path, const char* record,
                    const std::vector<BlueprintField>& fields) {
  auto read = engine::LoadFile(path, [&](const std::string& text) { return ReadBlueprints(text, record, fields); });
  if (!read) throw std::runtime_error(std::string(owner) + ": " + read.Error().Text());
}

}  // namespace board
