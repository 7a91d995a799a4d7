/*
 * Reads and replaces whole files through POSIX descriptors and keeps the process-wide data folder.
 * ReadTextLimited and WriteFile do the work and return failures as a reason; ReadText and
 * WriteText wrap them and log instead. The data folder is resolved on first request and cached
 * under a mutex, so the folder names have to be set before that.
 */
#include "engine/files/files.h"

#include <SDL.h>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <mutex>

#include "engine/core/log.h"

namespace engine {

namespace fs = std::filesystem;

namespace {

// Guards the three strings below, which are read and changed from static methods.
std::mutex g_dataPathMutex;
std::string g_dataPath;  // empty: not resolved yet
std::string g_organization;
std::string g_application;

// Stops at one character, so the root "/" survives; "/home/saves//" becomes "/home/saves".
std::string WithoutTrailingSeparator(std::string path) {
  while (path.size() > 1 && (path.back() == '/' || path.back() == '\\')) path.pop_back();
  return path;
}

// One write may take only part of the text: if 4096 of 10000 bytes go, the loop resumes at offset
// 4096 with 5904 left. On false, errno still holds the cause for the caller.
bool WriteAll(int fd, std::string_view text) {
  const char* data = text.data();
  std::size_t left = text.size();
  while (left > 0) {
    const ssize_t written = ::write(fd, data, left);
    if (written < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    data += written;
    left -= static_cast<std::size_t>(written);
  }
  return true;
}

void SyncFolder(const fs::path& folder) {
  // Makes the rename itself durable; failure only weakens durability, so it is quiet.
  const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY);
  if (fd >= 0) {
    ::fsync(fd);
    ::close(fd);
  }
}

}  // namespace

bool Files::Exists(const std::string& path) {
  // With an error code the query does not throw; a path that cannot be examined counts as absent.
  std::error_code ec;
  return fs::exists(path, ec);
}

std::optional<std::string> Files::ReadText(const std::string& path) {
  auto result = ReadTextLimited(path, kMaxTextFileBytes);
  if (result) return std::move(*result);
  // A missing file is an ordinary answer; anything else is worth a line.
  if (Exists(path)) Log::Error("Files: " + result.Error().Text());
  return std::nullopt;
}

Result<std::string> Files::ReadTextLimited(const std::string& path, std::uint64_t maxBytes) {
  std::string reason;  // empty while the read goes well
  const std::string limit = "over the limit of " + std::to_string(maxBytes) + " bytes";
  // Non-blocking, so opening a pipe without a writer does not hang before fstat.
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
  if (fd < 0) return LoadError{path, {}, std::string("cannot be opened: ") + std::strerror(errno)};
  struct stat info {};
  // Checks the opened descriptor, not the path, so the file judged here is the one read below,
  // even if the path is replaced meanwhile.
  if (::fstat(fd, &info) != 0) {
    reason = std::string("cannot be read: ") + std::strerror(errno);
  } else if (S_ISDIR(info.st_mode)) {
    reason = "is a folder, not a file";
  } else if (!S_ISREG(info.st_mode)) {
    reason = "is not a regular file (a device, pipe or socket)";
  } else if (static_cast<std::uint64_t>(info.st_size) > maxBytes) {
    reason = "is " + std::to_string(info.st_size) + " bytes, " + limit;
  }
  if (!reason.empty()) {
    ::close(fd);
    return LoadError{path, {}, std::move(reason)};
  }
  std::string text;
  // The size has passed the limit check, so this reserves at most maxBytes.
  text.reserve(static_cast<std::size_t>(info.st_size));
  char buffer[16384];
  for (;;) {
    const ssize_t got = ::read(fd, buffer, sizeof(buffer));
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) {
      reason = std::string("cannot be read: ") + std::strerror(errno);
      break;
    }
    // End of file. Otherwise the block is tested before it is appended: with a limit of 20000, a
    // second full block would make 32768 and fails, while a file of exactly 20000 bytes passes.
    if (got == 0) break;
    // The file may have grown since fstat.
    if (text.size() + static_cast<std::size_t>(got) > maxBytes) {
      reason = "grew while being read, " + limit;
      break;
    }
    text.append(buffer, static_cast<std::size_t>(got));
  }
  ::close(fd);
  if (!reason.empty()) return LoadError{path, {}, std::move(reason)};
  return text;
}

Result<void> Files::WriteFile(const std::string& path, std::string_view bytes) {
  static std::atomic<unsigned> counter{0};
  const fs::path target(path);
  const fs::path folder = target.parent_path();
  const auto refuse = [&path](std::string reason) { return LoadError{path, {}, std::move(reason)}; };
  // A rename would put a plain file in place of a device (/dev/full) or a folder.
  std::error_code ec;
  // A missing target is no obstacle: its status is "not found", both checks below let it through
  // and the file is created.
  const fs::file_status status = fs::status(target, ec);
  if (fs::is_directory(status)) return refuse("is a folder, not a file");
  if (fs::exists(status) && !fs::is_regular_file(status))
    return refuse("is not a regular file (a device, pipe or socket)");
  // The process id and the counter keep concurrent writers apart, as in "save.json.tmp-4021-0".
  // Staying beside the target keeps the rename within one folder, which it needs to be atomic.
  const fs::path temp = fs::path(path + ".tmp-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));

  const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
  if (fd < 0) return refuse("cannot be written: " + WriteErrorText(errno));
  int error = 0;
  // Synced before the rename, or a crash could leave the new name on incomplete bytes. The error
  // number is saved at once because close and unlink may overwrite errno.
  if (!WriteAll(fd, bytes) || ::fsync(fd) != 0) error = errno;
  // Close can report a late write error too, but an earlier error is the one kept.
  if (::close(fd) != 0 && error == 0) error = errno;
  if (error != 0) {
    ::unlink(temp.c_str());
    return refuse("cannot be written: " + WriteErrorText(error));
  }
  fs::rename(temp, target, ec);
  if (ec) {
    ::unlink(temp.c_str());
    return refuse("cannot be replaced: " + ec.message());
  }
  SyncFolder(folder);
  return {};
}

bool Files::WriteText(const std::string& path, std::string_view text) {
  const auto written = WriteFile(path, text);
  if (!written) Log::Error("Files: " + written.Error().Text());
  return written.HasValue();
}

bool Files::CreateDirectories(const std::string& path) {
  std::error_code ec;
  fs::create_directories(path, ec);
  // The result of create_directories is not used, as it is also false when the folder already
  // existed.
  if (fs::is_directory(path)) return true;
  Log::Error("Files: cannot create the folder " + path + (ec ? ": " + ec.message() : std::string()));
  return false;
}

void Files::SetDataFolderNames(std::string organization, std::string application) {
  std::lock_guard lock(g_dataPathMutex);
  g_organization = std::move(organization);
  g_application = std::move(application);
}

std::string Files::PersistentDataPath() {
  std::lock_guard lock(g_dataPathMutex);
  if (!g_dataPath.empty()) return g_dataPath;
  // Puts the reason where SDL_GetError finds it, so the log line below fits both ways into the
  // fallback.
  if (g_application.empty()) SDL_SetError("the data folder has no application name");
  if (char* pref = g_application.empty() ? nullptr : SDL_GetPrefPath(g_organization.c_str(), g_application.c_str())) {
    g_dataPath = WithoutTrailingSeparator(pref);
    SDL_free(pref);
  } else {
    std::error_code ec;
    // Falls back to the current folder: application "Demo" gives "DemoData", no name gives "data".
    g_dataPath =
        (fs::current_path(ec) / (g_application.empty() ? std::string("data") : g_application + "Data")).string();
    Log::Error(std::string("Files: no per-user data folder (") + SDL_GetError() + "), using " + g_dataPath);
    fs::create_directories(g_dataPath, ec);
  }
  return g_dataPath;
}

bool Files::SetPersistentDataPath(const std::string& dir) {
  if (dir.empty() || !CreateDirectories(dir)) return false;
  std::error_code ec;
  // Made absolute so that a later change of the working folder does not move the data: "./data/"
  // set from "/srv" is stored as "/srv/data".
  const fs::path absolute = fs::absolute(dir, ec);
  std::lock_guard lock(g_dataPathMutex);
  g_dataPath = WithoutTrailingSeparator(ec ? dir : absolute.lexically_normal().string());
  return true;
}

std::string Files::WriteErrorText(int errnum) {
  switch (errnum) {
    case ENOSPC: return "the disk is full";
    case EDQUOT: return "the disk is full (the user's disk quota is used up)";
    case EFBIG: return "the disk is full (the file size limit of this process is reached)";
    default: return std::strerror(errnum);
  }
}

int Files::NoRoomLeft(const std::string& file) {
  struct stat info {};
  if (::stat(file.c_str(), &info) != 0) return 0;
  rlimit limit{};
  // A file exactly at the limit is already full: at a limit of 4096, size 4096 gives EFBIG and
  // 4095 goes on to the disk check.
  if (::getrlimit(RLIMIT_FSIZE, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY &&
      static_cast<rlim_t>(info.st_size) >= limit.rlim_cur)
    return EFBIG;
  const fs::path folder = fs::path(file).parent_path();
  struct statvfs disk {};
  // f_bavail counts the blocks open to ordinary users, so space reserved for root does not count
  // as room.
  if (::statvfs(folder.empty() ? "." : folder.c_str(), &disk) == 0 && disk.f_bavail == 0) return ENOSPC;
  return 0;
}

// Applies to the whole process, and an ignored signal stays ignored in programs it later executes.
void Files::FailWritesPastTheSizeLimit() { std::signal(SIGXFSZ, SIG_IGN); }

}  // namespace engine
