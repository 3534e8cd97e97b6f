// Helpers of the port tests: waiting for notices with a hang guard, error-code matchers.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <functional>
#include <thread>
#include <vector>

#include "corvel/INotice.h"
#include "corvel/IPort.h"
#include "pellard/exception.h"
#include "pellard/wait.h"

namespace ferrox::test::ports {

// Hang guard of every wait for an event that must arrive; a passing test never reaches it.
inline constexpr std::uint32_t kGuardMs = 10000;

// Waits for the notice on the current clock: on the real clock with the hang guard, on a test
// clock that nobody moves until the notice comes.
inline bool Await(const corvel::INoticeOverlappedPtr& notice, std::uint32_t guardMs = kGuardMs) {
  return pellard::WaitFor(*notice, guardMs) == pellard::WAIT_OBJECT_0;
}

// Waits for the notice without relying on the current clock (which may be a ManualClock that
// only the test moves): it watches the handle and gives up after guardMs of real time.
inline bool AwaitReal(const corvel::INoticeOverlappedPtr& notice, std::uint32_t guardMs = kGuardMs) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(guardMs);
  while (std::chrono::steady_clock::now() < end) {
    if (pellard::WaitFor(*notice, 0) == pellard::WAIT_OBJECT_0) return true;
    std::this_thread::yield();
  }
  return false;
}

// The code of the CWinException fn raises, or 0 when it raises none (another exception fails).
inline std::uint32_t CodeOf(const std::function<void()>& fn) {
  try {
    fn();
  } catch (const pellard::CWinException& e) {
    return e.GetErrorCode();
  }
  return 0;
}

inline corvel::INoticeOverlappedPtr Subscribed(const corvel::IPortPtr& port, unsigned event) {
  auto notice = corvel::INoticeOverlapped::CreateInstance();
  EXPECT_TRUE(port->Subscribe(notice, event));
  return notice;
}

inline std::vector<std::uint8_t> Pattern(std::size_t n, std::uint8_t seed = 0) {
  std::vector<std::uint8_t> v(n);
  for (std::size_t i = 0; i < n; ++i) v[i] = static_cast<std::uint8_t>(seed + i * 7 + (i >> 8));
  return v;
}

// Reads what the port has until n bytes came, waiting on its event 1 between reads.
inline std::vector<std::uint8_t> ReadExactly(const corvel::IPortPtr& port,
                                             const corvel::INoticeOverlappedPtr& data, std::size_t n) {
  std::vector<std::uint8_t> out;
  std::vector<std::uint8_t> buffer(64u << 10);
  while (out.size() < n) {
    const unsigned got =
        port->Read(buffer.data(), static_cast<unsigned>(std::min(buffer.size(), n - out.size())));
    out.insert(out.end(), buffer.begin(), buffer.begin() + got);
    if (got == 0 && !Await(data)) break;
  }
  return out;
}

// Writes everything, waiting for event 5 after each accepted part; returns the sizes the port
// accepted per call.
inline std::vector<unsigned> WriteAll(const corvel::IPortPtr& port,
                                      const corvel::INoticeOverlappedPtr& output,
                                      const std::vector<std::uint8_t>& bytes) {
  std::vector<unsigned> parts;
  std::size_t done = 0;
  while (done < bytes.size()) {
    const unsigned n = port->Write(bytes.data() + done, static_cast<unsigned>(bytes.size() - done));
    parts.push_back(n);
    done += n;
    if (!Await(output)) {
      ADD_FAILURE() << "no event 5 after a write of " << n << " bytes";
      break;
    }
  }
  return parts;
}

}  // namespace ferrox::test::ports
