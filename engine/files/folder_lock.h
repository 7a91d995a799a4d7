#pragma once
// An exclusive lock on a lock file, held as long as the object lives. It is an
// operating-system file lock (flock): it ends with the process however the process
// ends, so a crashed run never leaves a folder locked.

#include <memory>
#include <string>

namespace engine {

class FolderLock;

struct FolderLockResult {
  std::unique_ptr<FolderLock> lock;  // null when the lock is held elsewhere or fails
  std::string error;                 // "<lock file>: <reason>"
  bool heldElsewhere = false;        // another process holds it (not an I/O failure)
  explicit operator bool() const { return lock != nullptr; }
};

class FolderLock {
 public:
  // Creates `lockFile` when missing and locks it without waiting. The holder's process
  // id is written into the file so a refused caller can name it.
  static FolderLockResult Acquire(const std::string& lockFile);

  ~FolderLock();
  FolderLock(const FolderLock&) = delete;
  FolderLock& operator=(const FolderLock&) = delete;

  const std::string& Path() const { return _path; }

 private:
  FolderLock(int fd, std::string path) : _fd(fd), _path(std::move(path)) {}
  int _fd;
  std::string _path;
};

}  // namespace engine
