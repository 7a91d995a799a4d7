#pragma once
// Runs a check in a child process as an ordinary user. Root writes through any
// permission bit, so as root the child first becomes "nobody": the check then meets a
// read-only file or folder as a player would.

#include <sys/wait.h>
#include <unistd.h>

#include <functional>

namespace fakes {

// The child's exit code: what `check` returned, 90 when the user could not be changed,
// -1 when the child did not end normally.
inline int InChildAsOrdinaryUser(const std::function<int()>& check) {
  const pid_t child = ::fork();
  if (child < 0) return -1;
  if (child == 0) {
    if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) ::_exit(90);
    ::_exit(check());
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace fakes
