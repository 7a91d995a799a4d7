#pragma once
// Files parsed once per process while their text stays the same. A process that builds game
// after game (seeded level runs, the editor's play) reads each content file again, so an
// edit between games is seen, but parses it only when its text differs from the last parse.
// Parsed values are never written, so every reader in the process shares them.

#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>

namespace engine {

template <typename Parsed>
class ParsedFiles {
 public:
  // The one cache of this kind of file in the process; never destroyed, since a library may
  // still load while statics are torn down at exit.
  static ParsedFiles& Process() {
    static auto& files = *new ParsedFiles();
    return files;
  }

  // The value parsed from exactly this text of the file, or none.
  std::shared_ptr<const Parsed> Find(const std::string& file, const std::string& text) const {
    std::lock_guard lock(_mutex);
    const auto it = _files.find(file);
    return it != _files.end() && it->second.text == text ? it->second.parsed : nullptr;
  }

  void Keep(const std::string& file, std::string text, std::shared_ptr<const Parsed> parsed) {
    std::lock_guard lock(_mutex);
    _files[file] = {std::move(text), std::move(parsed)};
  }

 private:
  struct Entry {
    std::string text;
    std::shared_ptr<const Parsed> parsed;
  };
  mutable std::mutex _mutex;
  std::unordered_map<std::string, Entry> _files;
};

}  // namespace engine
