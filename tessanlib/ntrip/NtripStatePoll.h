// The watch of the receiver's NTRIP state that the client page and the first server's page run on
// their workers while the receiver's client or server was on at their first activation: the state
// ("ntrip/state") and the last error ("ntrip/error") read once a period until the stop event is
// set, a changed text stored under the page's lock and the page told with its code (0 the state,
// 1 the error). A failed poll is dropped; the stop event also cancels a command on its way.
//
// Thread safety: runs on the page's worker; last state and error are shared with the UI thread
// under the page's lock.
#pragma once

#include <cstdint>
#include <functional>

#include "pellard/lock.h"
#include "pellard/wait.h"
#include "rcvlib/mate/mate.h"

namespace tessanlib::ntrip {

inline constexpr std::uint32_t kStatePollMs = 1000;

template <class Page>
std::uint32_t PollNtripState(const Page* page, const std::shared_ptr<corvel::IReceiver>& receiver,
                             pellard::CEvent& stop, pellard::ustring& lastState, pellard::ustring& lastError,
                             const std::function<void(int code)>& changed) {
  namespace P = corvel::mate::P;
  do {
    try {
      corvel::CZqvReceiverMate mate(receiver, stop, 0, corvel::CZqvReceiverMate::kDefaultFactor);
      const pellard::ustring state = mate.Get<pellard::ustring>(P::NtripState);
      const pellard::ustring error = mate.Get<pellard::ustring>(P::NtripError);
      pellard::CLocker lock(page);
      if (state != lastState) {
        lastState = state;
        changed(0);
      }
      if (error != lastError) {
        lastError = error;
        changed(1);
      }
    } catch (const pellard::CStdException&) {
    }
  } while (!pellard::Sleep(kStatePollMs, &stop));
  return 0;
}

}  // namespace tessanlib::ntrip
