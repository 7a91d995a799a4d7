#pragma once
// Files parsed once per process while their text stays the same. A process that builds game
// after game (seeded level runs, the editor's play) reads each content file again, so an
// edit between games is seen, but parses it only when its text differs from the last parse.
// Parsed values are never written, so every reader in the process shares them.
//
// A file whose last change is well in the past when it is looked at is not even read again
// while its inode, size and change time stay the same: any write since moves its change
// time, and the margin keeps an edit inside the file clock's tick from passing unseen.

#include <sys/stat.h>

#include <atomic>
#include <cstdint>
#include <ctime>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <type_traits>
#include <unordered_map>

namespace engine {

// What a file's metadata says of its bytes, as taken before they are read.
struct FileStamp {
  dev_t device = 0;
  ino_t inode = 0;
  off_t size = 0;
  std::int64_t changedNs = 0;
  std::int64_t modifiedNs = 0;
  // Whether the last change lies far enough before the look for the stamp to vouch for it.
  bool settled = false;

  bool SameFile(const FileStamp& other) const {
    return device == other.device && inode == other.inode && size == other.size && changedNs == other.changedNs &&
           modifiedNs == other.modifiedNs;
  }

  static std::optional<FileStamp> Of(const std::string& file) {
    struct stat info {};
    if (::stat(file.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) return std::nullopt;
    constexpr std::int64_t kNs = 1'000'000'000;
    // Two seconds: far past the coarse tick file times are taken from.
    constexpr std::int64_t kSettledNs = 2 * kNs;
    timespec now{};
    ::clock_gettime(CLOCK_REALTIME, &now);
    FileStamp stamp;
    stamp.device = info.st_dev;
    stamp.inode = info.st_ino;
    stamp.size = info.st_size;
    stamp.changedNs = static_cast<std::int64_t>(info.st_ctim.tv_sec) * kNs + info.st_ctim.tv_nsec;
    stamp.modifiedNs = static_cast<std::int64_t>(info.st_mtim.tv_sec) * kNs + info.st_mtim.tv_nsec;
    const std::int64_t nowNs = static_cast<std::int64_t>(now.tv_sec) * kNs + now.tv_nsec;
    const std::int64_t latest = stamp.changedNs > stamp.modifiedNs ? stamp.changedNs : stamp.modifiedNs;
    stamp.settled = latest + kSettledNs <= nowNs;
    return stamp;
  }
};

template <typename Parsed>
class ParsedFiles {
 public:
  // The one cache of this kind of file in the process; never destroyed, since a library may
  // still load while statics are torn down at exit.
  static ParsedFiles& Process() {
    static auto& files = *new ParsedFiles();
    return files;
  }

  // The value kept for the file when its metadata shows it untouched since the text was
  // read; otherwise none, and the look's stamp waits for the text the caller reads next
  // (Find or Keep).
  std::shared_ptr<const Parsed> FindUnchanged(const std::string& file) {
    const auto stamp = FileStamp::Of(file);
    std::lock_guard lock(_mutex);
    if (!stamp) {
      _looked.erase(file);
      return nullptr;
    }
    const auto it = _files.find(file);
    if (it != _files.end() && it->second.stamp && it->second.stamp->SameFile(*stamp)) return it->second.parsed;
    _looked[file] = *stamp;
    return nullptr;
  }

  // The value parsed from exactly this text of the file, or none.
  std::shared_ptr<const Parsed> Find(const std::string& file, const std::string& text) {
    std::lock_guard lock(_mutex);
    const auto it = _files.find(file);
    if (it == _files.end() || it->second.text != text) return nullptr;
    it->second.stamp = TakeLook(file);
    return it->second.parsed;
  }

  void Keep(const std::string& file, std::string text, std::shared_ptr<const Parsed> parsed) {
    std::lock_guard lock(_mutex);
    _files[file] = {std::move(text), std::move(parsed), TakeLook(file)};
  }

 private:
  struct Entry {
    std::string text;
    std::shared_ptr<const Parsed> parsed;
    // The stamp taken before `text` was read, when it vouches for it.
    std::optional<FileStamp> stamp;
  };

  std::optional<FileStamp> TakeLook(const std::string& file) {
    const auto it = _looked.find(file);
    if (it == _looked.end()) return std::nullopt;
    std::optional<FileStamp> stamp;
    if (it->second.settled) stamp = it->second;
    _looked.erase(it);
    return stamp;
  }

  std::mutex _mutex;
  std::unordered_map<std::string, Entry> _files;
  std::unordered_map<std::string, FileStamp> _looked;
};

// The whole text of a designer file as `read` gives it (an optional or a Result), read
// again only when the file's stamp no longer vouches for the text kept. A failed read is
// never kept, so its reason is given afresh.
template <typename Read>
auto KeptText(const std::string& file, Read read) -> std::invoke_result_t<Read&, const std::string&> {
  // The shipped designer files come to a few megabytes; past this, texts are read each time.
  constexpr std::size_t kKeptBytes = std::size_t{32} << 20;
  static std::atomic<std::size_t> keptBytes{0};
  auto& texts = ParsedFiles<std::string>::Process();
  if (auto kept = texts.FindUnchanged(file)) return *kept;
  auto text = read(file);
  if (text && keptBytes + text->size() <= kKeptBytes) {
    keptBytes += text->size();
    texts.Keep(file, std::string(), std::make_shared<const std::string>(*text));
  }
  return text;
}

}  // namespace engine
