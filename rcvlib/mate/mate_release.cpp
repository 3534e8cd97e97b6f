// The mate's freeing of a receiver port for a pass-through, and the stop of a communication
// slot's driver: the port made quiet, the internal modems and communication slots that use it
// switched off, and their stop awaited.
#include <vector>

#include "pellard/clock.h"
#include "pellard/exception.h"
#include "pellard/wait.h"
#include "rcvlib/mate/commodemid.h"
#include "rcvlib/mate/mate.h"

namespace corvel {

namespace {

constexpr const wchar_t* kMateReleaseCategory = L"ZqvReceiverMate";
constexpr wchar_t kChannels[] = {L'a', L'b', L'c', L'd'};
constexpr std::wstring_view kRunning = L"running";

}  // namespace

void CZqvReceiverMate::SwitchOffModemsOn(zqv::EDev port, std::vector<Stopping>& stopping) {
  try {
    for (wchar_t channel : kChannels) {
      const auto arg = mate::ParamArg::Letter(channel);
      if (Get<zqv::EDev>(mate::P::ModemPort, arg) != port || !Get<bool>(mate::P::ModemMode, arg)) continue;
      Set(mate::P::ModemMode, arg, false);
      stopping.push_back({&mate::P::ModemState, channel});
    }
  } catch (const pellard::CCommException&) {
    // A receiver without internal modems (or fewer of them) ends the listing there.
  }
}

void CZqvReceiverMate::ReleasePort(zqv::EDev port) {
  QuietPort(port);
  std::vector<Stopping> stopping;
  SwitchOffModemsOn(port, stopping);
  try {
    for (wchar_t channel : kChannels) {
      const auto arg = mate::ParamArg::Letter(channel);
      if (Get<pellard::ustring>(mate::P::ComCurState, arg) != kRunning) continue;
      Set(mate::P::ComMode, arg, false);
      stopping.push_back({&mate::P::ComCurState, channel});
    }
  } catch (const pellard::CCommException&) {
    // The same for the communication slots.
  }
  WaitForStop(stopping);
}

void CZqvReceiverMate::StopComDriver(int slot) {
  const wchar_t letter = ComLetter(slot);
  const auto arg = mate::ParamArg::Letter(letter);
  const pellard::ustring id = Get<pellard::ustring>(mate::P::ComId, arg);
  zqv::EDev port = id.empty() ? zqv::DEV_NULL : CComModemId::PortOf(id);
  if (port == zqv::DEV_NULL) port = zqv::ComIndexToDev(slot);
  QuietPort(port);
  std::vector<Stopping> stopping;
  SwitchOffModemsOn(port, stopping);
  if (Get<pellard::ustring>(mate::P::ComCurState, arg) == kRunning) {
    Set(mate::P::ComMode, arg, false);
    stopping.push_back({&mate::P::ComCurState, letter});
  }
  WaitForStop(stopping);
}

void CZqvReceiverMate::WaitForStop(const std::vector<Stopping>& stopping) {
  if (stopping.empty()) return;
  pellard::WaitHandle cancel;
  bool pump = false;
  {
    pellard::CLocker lock(this);
    cancel = m_cancel;
    pump = (m_flags & FLAG_PUMP) != 0;
  }
  const std::shared_ptr<pellard::Clock> clock = pellard::GetClock();
  const std::uint64_t deadline = clock->DeadlineAfter(kReleasePortTimeoutMs);
  for (;;) {
    bool running = false;
    for (const Stopping& s : stopping) {
      if (Get<pellard::ustring>(*s.state, mate::ParamArg::Letter(s.channel)) == kRunning) {
        running = true;
        break;
      }
    }
    if (!running) return;
    if (clock->NowMs() >= deadline) {
      throw pellard::CWinException(PELLARD_HERE, kMateReleaseCategory, 1460, L"the port's users did not stop");
    }
    const bool cancelled = pump ? pellard::MsgSleep(kReleasePortPollMs, &cancel)
                                : pellard::Sleep(kReleasePortPollMs, &cancel);
    if (cancelled) throw pellard::CWinException(PELLARD_HERE, kMateReleaseCategory, 1223, L"cancelled");
  }
}

}  // namespace corvel
