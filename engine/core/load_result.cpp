/*
 * Builds and words load errors: InFile and Under add the place while an error travels outward, and
 * Text joins the parts into one line.
 */
#include "engine/core/load_result.h"

#include "engine/core/parsed_files.h"
#include "engine/files/files.h"

namespace engine {

std::string LoadError::Text() const {
  std::string text;
  for (const std::string* part : {&file, &field, &reason}) {
    if (part->empty()) continue;
    if (!text.empty()) text += ": ";
    text += *part;
  }
  return text;
}

LoadError LoadError::InFile(std::string name) const& { return LoadError(*this).InFile(std::move(name)); }

LoadError LoadError::InFile(std::string name) && {
  // The first name given stays, so an outer loader cannot replace a more precise inner one.
  if (file.empty()) file = std::move(name);
  return std::move(*this);
}

LoadError LoadError::Under(const std::string& outer) && {
  // The join is a dot, so a field such as "[2]" goes through record_codec's Inside, which adds
  // none.
  if (!outer.empty()) field = field.empty() ? outer : outer + "." + field;
  return std::move(*this);
}

Result<std::string> ReadTextFile(const std::string& path) {
  // Every game of a process reads the same designer files.
  return KeptText(path, [](const std::string& file) { return Files::ReadTextLimited(file, Files::kMaxTextFileBytes); });
}

}  // namespace engine
