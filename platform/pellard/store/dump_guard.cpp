#include <sys/prctl.h>
#include <sys/resource.h>

#include <cstdlib>
#include <cstring>

#include "pellard/secret.h"

namespace pellard {

// Applied at every call rather than once: two system calls on a rare path, and nothing to
// remember.
void KeepSecretsOutOfCoreDumps() noexcept {
  if (const char* keep = std::getenv(kKeepCoreDumpsEnv); keep && std::strcmp(keep, "1") == 0) return;
  const rlimit none{0, 0};
  ::setrlimit(RLIMIT_CORE, &none);
  // Also keeps other processes of this user from reading our memory through ptrace or /proc.
  ::prctl(PR_SET_DUMPABLE, 0, 0, 0, 0);
}

}  // namespace pellard
