#pragma once
// Runs a function in a forked child and returns its exit code (-signal when it died of a signal).
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <functional>

namespace testsupport {

inline pid_t Spawn(const std::function<int()>& body) {
  pid_t pid = ::fork();
  if (pid == 0) ::_exit(body());
  return pid;
}

inline int Wait(pid_t pid) {
  int status = 0;
  if (::waitpid(pid, &status, 0) != pid) return -1000;
  if (WIFEXITED(status)) return WEXITSTATUS(status);
  if (WIFSIGNALED(status)) return -WTERMSIG(status);
  return -1001;
}

inline int RunChild(const std::function<int()>& body) { return Wait(Spawn(body)); }

}  // namespace testsupport
