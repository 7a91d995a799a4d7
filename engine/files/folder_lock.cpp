#include "engine/files/folder_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace engine {

FolderLockResult FolderLock::Acquire(const std::string& lockFile) {
  FolderLockResult result;
  const int fd = ::open(lockFile.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0644);
  if (fd < 0) {
    result.error = lockFile + ": cannot be created or opened: " + std::strerror(errno);
    return result;
  }
  int rc = 0;
  while ((rc = ::flock(fd, LOCK_EX | LOCK_NB)) != 0 && errno == EINTR) {
  }
  if (rc != 0) {
    const int error = errno;
    if (error == EWOULDBLOCK) {
      result.heldElsewhere = true;
      char pid[32] = {};
      const ssize_t got = ::pread(fd, pid, sizeof(pid) - 1, 0);
      std::string holder = got > 0 ? std::string(pid, static_cast<std::size_t>(got)) : std::string();
      while (!holder.empty() && (holder.back() == '\n' || holder.back() == ' ')) holder.pop_back();
      result.error = lockFile + ": locked by another running process" +
                     (holder.empty() ? std::string() : " (process " + holder + ")");
    } else {
      result.error = lockFile + ": cannot be locked: " + std::strerror(error);
    }
    ::close(fd);
    return result;
  }
  // Only a courtesy for the message above: the lock itself is what counts.
  const std::string pid = std::to_string(::getpid()) + "\n";
  if (::ftruncate(fd, 0) == 0) {
    [[maybe_unused]] const ssize_t written = ::pwrite(fd, pid.data(), pid.size(), 0);
  }
  result.lock.reset(new FolderLock(fd, lockFile));
  return result;
}

FolderLock::~FolderLock() {
  // Closing the descriptor releases the lock. The file stays: removing it would let a
  // process that opened the old file hold a lock no one else sees.
  ::close(_fd);
}

}  // namespace engine
