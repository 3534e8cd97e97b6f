// Runs a piece of a test in a forked child under a hang guard, for faults that would otherwise
// take the test program down with them: a deadlock (the child is killed and the test fails
// instead of hanging) or a process-wide limit that must not leak into later tests.
//
// The guard is the only time the parent looks at: it judges nothing by it, it only bounds how
// long a broken child may keep the run waiting.
#pragma once

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <string>

namespace ferrox::test {

struct ChildOutcome {
  bool finished = false;  // the child ended on its own before the guard ran out
  bool passed = false;    // ... and `body` returned true
  std::string what;       // a readable verdict for the assertion message
};

// `body` runs in the child; its result is the child's verdict. The child ends with _exit, so
// nothing of the test program's own teardown runs twice.
template <class Body>
ChildOutcome RunInChild(Body&& body, int guardSeconds = 60) {
  int done[2];
  if (::pipe(done) != 0) return {false, false, "pipe failed"};
  const pid_t pid = ::fork();
  if (pid < 0) return {false, false, "fork failed"};
  if (pid == 0) {
    ::close(done[0]);
    const char verdict = body() ? 'P' : 'F';
    (void)!::write(done[1], &verdict, 1);
    ::_exit(0);
  }
  ::close(done[1]);
  pollfd p{done[0], POLLIN, 0};
  int r;
  do {
    r = ::poll(&p, 1, guardSeconds * 1000);
  } while (r < 0 && errno == EINTR);
  char verdict = 0;
  const bool answered = r > 0 && ::read(done[0], &verdict, 1) == 1;
  ::close(done[0]);
  if (!answered) ::kill(pid, SIGKILL);
  int status = 0;
  ::waitpid(pid, &status, 0);
  if (!answered) return {false, false, r == 0 ? "the child hung (killed by the guard)" : "the child died"};
  return {true, verdict == 'P', verdict == 'P' ? "passed" : "the child's checks failed"};
}

}  // namespace ferrox::test
