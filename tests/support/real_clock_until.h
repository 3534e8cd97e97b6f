// A wait of a test for something the code under test does on threads of its own when no test
// clock can tell when (programs, sockets, a link's thread ending): it looks every millisecond and
// gives up after a hang guard of real time that a passing test never reaches.
#pragma once

#include <chrono>
#include <functional>
#include <thread>

namespace ferrox::test {

// True once done() holds; false when the guard passed first.
inline bool UntilOnRealClock(const std::function<bool()>& done, std::chrono::seconds guard) {
  const auto until = std::chrono::steady_clock::now() + guard;
  while (!done()) {
    if (std::chrono::steady_clock::now() > until) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return true;
}

}  // namespace ferrox::test
