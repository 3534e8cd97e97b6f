// The simulated receiver's threads carry names of their own (as top -H, perf and a debugger show
// them), so that a process running the simulator beside the program it serves can tell their
// costs apart. Every name starts with kThreadNamePrefix.
//
// Thread safety: names the calling thread.
#pragma once

#include <pthread.h>

namespace ferrox::sim {

inline constexpr char kThreadNamePrefix[] = "sim-";

// name: the prefix and at most 11 more characters (the kernel keeps 15).
inline void NameThisThread(const char* name) { ::pthread_setname_np(::pthread_self(), name); }

}  // namespace ferrox::sim
