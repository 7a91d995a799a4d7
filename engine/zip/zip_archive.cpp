/*
 * Opens zip archives through libzip and reads or unpacks their entries under fixed limits on entry
 * count and size. Both open functions hand a ready Impl to the private constructor, which lists
 * the entries once, and later reads use that list and the same handle. Both unpack methods go
 * through UnpackInto, which plans every file first, then writes temporary files, then renames them
 * into place. Sizes are checked twice, as declared in the archive and as counted while unpacking.
 * Failures come back as a LoadError, an empty optional or the result's `error`.
 */
#include "engine/zip/zip_archive.h"

#include <zip.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <system_error>
#include <utility>

#include "engine/core/log.h"

namespace engine {

namespace fs = std::filesystem;

struct ZipArchive::Impl {
  zip_t* archive = nullptr;
  std::string bytes;  // the memory archive's own copy; libzip reads it in place

  // The destructor's body runs before the members are destroyed, so `bytes` still exists while
  // libzip lets go of the archive that reads it.
  ~Impl() {
    if (archive) zip_discard(archive);
  }
};

namespace {

// Uses up the error: the text belongs to `error`, so it is copied before zip_error_fini frees it,
// and the caller must not finish the error again.
std::string ErrorText(zip_error_t& error) {
  std::string text = zip_error_strerror(&error);
  zip_error_fini(&error);
  return text;
}

std::string Limit(std::uint64_t bytes) { return "over the limit of " + std::to_string(bytes) + " bytes"; }

// An archive of more entries than any real one is refused before anything is listed.
std::optional<LoadError> TooManyEntries(zip_t* archive, const std::string& file) {
  const zip_int64_t count = zip_get_num_entries(archive, 0);
  // The limit itself is allowed: 10000 entries pass, 10001 do not.
  if (count <= static_cast<zip_int64_t>(ZipArchive::kMaxEntries)) return std::nullopt;
  return LoadError{file, "archive",
                   std::to_string(count) + " entries, over the limit of " + std::to_string(ZipArchive::kMaxEntries)};
}

// Whether `path` lies directly in `folder`, after resolving "." and ".." and any
// symbolic links of the existing part of both.
bool LiesDirectlyIn(const fs::path& path, const fs::path& folder) {
  // A path that cannot be resolved counts as lying outside, so an error here leads to a refusal
  // and not to a write.
  std::error_code ec;
  const fs::path parent = fs::weakly_canonical(path, ec).parent_path();
  if (ec) return false;
  const fs::path root = fs::weakly_canonical(folder, ec);
  if (ec) return false;
  return parent == root;
}

// Whether `path` lies inside `folder`, at any depth, after resolving "." and ".." and
// any symbolic links of the existing part of both.
bool LiesUnder(const fs::path& path, const fs::path& folder) {
  std::error_code ec;
  const fs::path target = fs::weakly_canonical(path, ec);
  if (ec) return false;
  const fs::path root = fs::weakly_canonical(folder, ec);
  if (ec) return false;
  // Compares whole components, not characters: with the root /a/b, the target /a/b/c/d lies
  // inside, while /a/bc/d differs at the second name.
  auto t = target.begin();
  for (auto r = root.begin(); r != root.end(); ++r, ++t) {
    if (r->empty()) continue;  // a trailing separator of the root
    if (t == target.end() || *t != *r) return false;
  }
  // Something must be left below the root; a target equal to the root itself is not inside it.
  return t != target.end();
}

}  // namespace

bool IsSafeZipEntryName(std::string_view name) {
  if (name.empty() || name.front() == '/') return false;
  for (const char c : name)
    if (c == '\\' || c == ':' || c == '\0') return false;  // ':' covers drive letters ("C:")
  std::size_t start = 0;
  // The `<=` gives the empty part after a trailing slash its own pass: "levels/" has size 7 and
  // comes back here with start 7, which is accepted as a folder. "a//b" has its empty part in the
  // middle, at start 2, and is refused.
  while (start <= name.size()) {
    const std::size_t slash = name.find('/', start);
    const std::size_t end = slash == std::string_view::npos ? name.size() : slash;
    const std::string_view part = name.substr(start, end - start);
    const bool last = slash == std::string_view::npos;
    if (part.empty()) {
      // Only the trailing slash of a folder entry leaves an empty last part.
      if (!(last && start == name.size() && start > 0)) return false;
    } else if (part == "." || part == "..") {
      return false;
    }
    if (last) break;
    start = slash + 1;
  }
  return true;
}

std::string ZipEntryFileName(std::string_view name) {
  const std::size_t slash = name.find_last_of('/');
  return std::string(slash == std::string_view::npos ? name : name.substr(slash + 1));
}

ZipArchive::ZipArchive(std::unique_ptr<Impl> impl) : _impl(std::move(impl)) {
  const zip_int64_t count = zip_get_num_entries(_impl->archive, 0);
  // Each index adds exactly one element, even when its details cannot be read, so a position in
  // `_entries` is also libzip's index. ReadText and UnpackInto rely on this to go from one to the
  // other.
  for (zip_int64_t i = 0; i < count; ++i) {
    zip_stat_t stat;
    zip_stat_init(&stat);
    ZipEntry entry;  // an entry without readable details keeps an empty name, which is refused
    if (zip_stat_index(_impl->archive, static_cast<zip_uint64_t>(i), 0, &stat) != 0) {
      _entries.push_back(std::move(entry));
      continue;
    }
    entry.name = stat.name ? stat.name : "";
    // An entry that states no size counts as 0 and passes the checks on declared sizes; the count
    // of bytes really read still limits it.
    entry.size = (stat.valid & ZIP_STAT_SIZE) ? stat.size : 0;
    entry.isDirectory = !entry.name.empty() && entry.name.back() == '/';
    _entries.push_back(std::move(entry));
  }
}

ZipArchive::~ZipArchive() = default;

Result<std::unique_ptr<ZipArchive>> ZipArchive::OpenFile(const std::string& path) {
  int code = 0;
  zip_t* archive = zip_open(path.c_str(), ZIP_RDONLY | ZIP_CHECKCONS, &code);
  if (!archive) {
    zip_error_t zerror;
    zip_error_init_with_code(&zerror, code);
    return LoadError{path, {}, ErrorText(zerror)};
  }
  // From here Impl owns the handle, so the early return for too many entries closes the archive as
  // well.
  auto impl = std::make_unique<Impl>();
  impl->archive = archive;
  if (auto tooMany = TooManyEntries(archive, path)) return std::move(*tooMany);
  return std::unique_ptr<ZipArchive>(new ZipArchive(std::move(impl)));
}

Result<std::unique_ptr<ZipArchive>> ZipArchive::OpenMemory(std::string bytes) {
  auto impl = std::make_unique<Impl>();
  // The bytes move into the Impl before libzip gets their address. The Impl lives on the heap and
  // only its pointer is moved afterwards, so that address stays valid for the life of the archive.
  impl->bytes = std::move(bytes);
  zip_error_t zerror;
  zip_error_init(&zerror);
  // The 0 tells libzip not to free the buffer, which belongs to the Impl.
  zip_source_t* source = zip_source_buffer_create(impl->bytes.data(), impl->bytes.size(), 0, &zerror);
  if (!source) return LoadError::At({}, ErrorText(zerror));
  impl->archive = zip_open_from_source(source, ZIP_RDONLY | ZIP_CHECKCONS, &zerror);
  if (!impl->archive) {
    // An opened archive takes over the source; after a failed open it is still ours and must be
    // freed here.
    zip_source_free(source);
    return LoadError::At({}, ErrorText(zerror));
  }
  // The failure paths finish the error inside ErrorText; on success it has to be done here.
  zip_error_fini(&zerror);
  if (auto tooMany = TooManyEntries(impl->archive, "(in memory)")) return std::move(*tooMany);
  return std::unique_ptr<ZipArchive>(new ZipArchive(std::move(impl)));
}

std::optional<std::string> ZipArchive::ReadText(const std::string& name) const {
  const zip_int64_t index = zip_name_locate(_impl->archive, name.c_str(), 0);
  if (index < 0) return std::nullopt;
  if (_entries[static_cast<std::size_t>(index)].size > kMaxEntryBytes) {
    Log::Warning("ZipArchive: " + name + ": entry: declares " +
                 std::to_string(_entries[static_cast<std::size_t>(index)].size) + " bytes, " + Limit(kMaxEntryBytes));
    return std::nullopt;
  }
  zip_file_t* file = zip_fopen_index(_impl->archive, static_cast<zip_uint64_t>(index), 0);
  if (!file) return std::nullopt;
  std::string text;
  char buffer[4096];
  zip_int64_t read = 0;
  bool tooLarge = false;
  // zip_fread gives 0 at the end and a negative number on failure; both end the loop, and `read`
  // is checked after it to tell them apart. The limit is tested before the append, so `text` never
  // grows past 8 MiB.
  while ((read = zip_fread(file, buffer, sizeof(buffer))) > 0) {
    // The declared size may lie; the bytes read decide.
    if (text.size() + static_cast<std::size_t>(read) > kMaxEntryBytes) {
      tooLarge = true;
      break;
    }
    text.append(buffer, static_cast<std::size_t>(read));
  }
  zip_fclose(file);
  if (tooLarge)
    Log::Warning("ZipArchive: " + name + ": entry: unpacks to more bytes than declared, " + Limit(kMaxEntryBytes));
  // A text cut short by a read error is dropped whole, so callers never get a part of an entry.
  if (read < 0 || tooLarge) return std::nullopt;
  return text;
}

ZipUnpackResult ZipArchive::UnpackFlat(const std::string& folder, std::size_t chunkSize) const {
  return UnpackInto(folder, chunkSize, /*keepFolders=*/false);
}

ZipUnpackResult ZipArchive::Unpack(const std::string& folder, std::size_t chunkSize) const {
  return UnpackInto(folder, chunkSize, /*keepFolders=*/true);
}

// Works in three passes: plan and check, write the temporary files, rename. Refused names are
// reported in `refused` and do not stop the rest, while any other problem returns with `error` set
// and `ok` still false.
ZipUnpackResult ZipArchive::UnpackInto(const std::string& folder, std::size_t chunkSize, bool keepFolders) const {
  ZipUnpackResult result;
  // With an empty buffer zip_fread would give 0 at once, which looks like the end of the entry,
  // and every file would come out empty.
  if (chunkSize == 0) chunkSize = 1024;
  std::error_code ec;
  fs::create_directories(folder, ec);
  if (!fs::is_directory(folder)) {
    result.error = "cannot create folder " + folder;
    return result;
  }

  // What will be written, checked whole before the first byte is: names, collisions
  // and the sizes the archive declares.
  struct Planned {
    std::size_t index;
    std::string fileName;
  };
  std::vector<Planned> planned;
  std::map<std::string, std::string> byFileName;  // file name -> the stored name that takes it
  std::uint64_t declaredTotal = 0;
  for (std::size_t i = 0; i < _entries.size(); ++i) {
    const ZipEntry& entry = _entries[i];
    if (!IsSafeZipEntryName(entry.name)) {
      Log::Warning("ZipArchive: refused entry '" + entry.name + "'");
      result.refused.push_back(entry.name);
      continue;
    }
    // Folder entries are not created for their own sake: sub-folders appear only as parents of the
    // files written, so an empty folder of the archive is left out.
    if (entry.isDirectory) continue;
    const std::string fileName = keepFolders ? entry.name : ZipEntryFileName(entry.name);
    if (fileName.empty()) continue;
    // The name has no ".." by now; this check resolves the path on disk and so also catches a
    // symbolic link already in the folder that leads out of it.
    if (!(keepFolders ? LiesUnder(fs::path(folder) / fileName, folder)
                      : LiesDirectlyIn(fs::path(folder) / fileName, folder))) {
      Log::Warning("ZipArchive: refused entry '" + entry.name + "' outside " + folder);
      result.refused.push_back(entry.name);
      continue;
    }
    // A failed emplace leaves the first owner in `it`, for the message. "a/x.json" and "b/x.json"
    // collide on x.json when flat, but not when folders are kept.
    if (const auto [it, added] = byFileName.emplace(fileName, entry.name); !added) {
      result.error = entry.name + ": entry: would unpack to the same file " + fileName + " as " + it->second +
                     (keepFolders ? "" : " (sub-folders are dropped)") + "; nothing was unpacked";
      return result;
    }
    if (entry.size > kMaxEntryBytes) {
      result.error = entry.name + ": entry: declares " + std::to_string(entry.size) + " bytes, " +
                     Limit(kMaxEntryBytes) + "; nothing was unpacked";
      return result;
    }
    // The sum cannot overflow, as each entry is at most 8 MiB and the loop stops once the total
    // passes 64 MiB. Eight entries of 8 MiB just fit; one more byte refuses the archive.
    declaredTotal += entry.size;
    if (declaredTotal > kMaxUnpackedBytes) {
      result.error = "archive: declares " + std::to_string(declaredTotal) + " bytes or more in all, " +
                     Limit(kMaxUnpackedBytes) + "; nothing was unpacked";
      return result;
    }
    planned.push_back({i, fileName});
  }

  // Written beside the targets and renamed over them only when every entry is in: a
  // link planted at a target is replaced, never followed, and a refused or failed
  // archive leaves the old files.
  std::vector<fs::path> parts;
  // Removes the temporary files made so far and gives back the result with an empty file list;
  // names already in `refused` stay there.
  auto fail = [&](std::string error) {
    for (const auto& part : parts) fs::remove(part, ec);
    result.files.clear();
    result.error = std::move(error) + "; nothing was unpacked";
    return result;
  };
  std::vector<char> buffer(chunkSize);
  std::uint64_t total = 0;
  for (const Planned& p : planned) {
    const ZipEntry& entry = _entries[p.index];
    zip_file_t* file = zip_fopen_index(_impl->archive, p.index, 0);
    if (!file) return fail("cannot open entry " + entry.name);
    const fs::path target = fs::path(folder) / p.fileName;
    // For "sprites/a/b.png" with folders kept this is sprites/a/.b.png.part below `folder`. Being
    // in the target's own directory, it can be renamed without crossing file systems.
    const fs::path part = target.parent_path() / ("." + target.filename().string() + ".part");
    if (keepFolders) fs::create_directories(part.parent_path(), ec);
    // Removes whatever an earlier run left under this name; a link there would otherwise be
    // followed when the stream opens it.
    fs::remove(part, ec);
    // Listed before it is opened, so that `fail` also removes a file that was only half written.
    parts.push_back(part);
    std::string problem;
    {
      std::ofstream out(part, std::ios::binary | std::ios::trunc);
      if (!out) problem = "cannot unpack entry " + entry.name + " to " + part.string();
      std::uint64_t written = 0;
      zip_int64_t read = 0;
      // `problem` is tested first, so nothing more is read after a failure. The counts below are
      // raised and checked before the write, and bytes over a limit never reach the disk.
      while (problem.empty() && (read = zip_fread(file, buffer.data(), buffer.size())) > 0) {
        written += static_cast<std::uint64_t>(read);
        total += static_cast<std::uint64_t>(read);
        // Sizes in the archive may lie; the bytes it really gives decide.
        if (written > kMaxEntryBytes)
          problem = entry.name + ": entry: unpacks to more bytes than it declares, " + Limit(kMaxEntryBytes);
        else if (total > kMaxUnpackedBytes)
          problem = "archive: unpacks to more bytes than it declares, " + Limit(kMaxUnpackedBytes) + " in all";
        else if (!out.write(buffer.data(), static_cast<std::streamsize>(read)))
          problem = "cannot unpack entry " + entry.name + " to " + part.string();
      }
      if (problem.empty() && read < 0) problem = "cannot read entry " + entry.name;
      // Closing flushes what the stream still buffers, so a full disk may show only now; the state
      // is therefore tested after the close.
      out.close();
      if (problem.empty() && out.fail()) problem = "cannot unpack entry " + entry.name + " to " + part.string();
    }
    // Closed before `problem` is looked at, so the entry is released on success and on failure
    // alike.
    zip_fclose(file);
    if (!problem.empty()) return fail(problem);
  }
  // The writing loop added one part for each planned file in the same order, so parts[i] belongs
  // to planned[i].
  for (std::size_t i = 0; i < planned.size(); ++i) {
    const fs::path target = fs::path(folder) / planned[i].fileName;
    fs::rename(parts[i], target, ec);
    if (ec) return fail("cannot unpack entry " + _entries[planned[i].index].name + " to " + target.string());
    result.files.push_back(planned[i].fileName);
  }
  result.ok = true;
  return result;
}

}  // namespace engine
