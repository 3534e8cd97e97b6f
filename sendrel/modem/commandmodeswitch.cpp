#include "sendrel/modem/commandmodeswitch.h"

#include <algorithm>

#include "pellard/clock.h"
#include "pellard/exception.h"
#include "pellard/ustring.h"
#include "pellard/wait.h"
#include "rcvlib/portmate/portmate.h"
#include "sendrel/modem/escapescript.h"
#include "sendrel/modem/modem.h"

namespace corvel {

namespace {

constexpr const wchar_t* kCommandmodeswitchCategory = L"ModemBase";
constexpr std::uint32_t kCommandmodeswitchCancelled = 1223;
constexpr std::uint32_t kCommandmodeswitchBadArgument = 87;
constexpr char kCommandmodeswitchLineEnd[] = "\r\n";

std::shared_ptr<IPort> CommandmodeswitchPortOf(const CModem& modem) {
  std::shared_ptr<IPort> port = modem.GetPort();
  if (!port) throw pellard::CWinException(PELLARD_HERE, kCommandmodeswitchCategory, kCommandmodeswitchBadArgument, L"no port");
  return port;
}

// A guard time's silence; the modem's cancel event ends it with 1223.
void Guard(unsigned guardMs, pellard::CEvent& cancel) {
  if (guardMs == 0) return;
  if (pellard::MsgSleep(guardMs + CCommandModeSwitch::kSlackMs, &cancel)) {
    throw pellard::CWinException(PELLARD_HERE, kCommandmodeswitchCategory, kCommandmodeswitchCancelled, L"cancelled");
  }
}

}  // namespace

CCommandModeSwitch::CCommandModeSwitch(CModem& modem, unsigned timingRate)
    : m_modem(modem),
      m_identify(modem.GetIdentifyCommand()),
      m_escape(modem.GetEscapeSequence()),
      m_exit(modem.GetExitCommand()),
      m_guardBefore(modem.GetGuardTimeBefore()),
      m_guardAfter(modem.GetGuardTimeAfter()),
      m_rate(timingRate) {
  Enter();
}

CCommandModeSwitch::~CCommandModeSwitch() {
  try {
    Leave();
  } catch (const pellard::CStdException&) {
  }
}

void CCommandModeSwitch::ThrowNotDetected(const char* function) {
  throw pellard::CCommException(__FILE__, __LINE__, function, L"Modem", {}, kNotDetected, L"Modem");
}

unsigned CCommandModeSwitch::GetEffectiveRate() const {
  std::shared_ptr<IPort> port = m_modem.GetPort();
  if (!port) return m_rate;
  return std::min(m_rate, GetPortBaudRate(port));
}

void CCommandModeSwitch::Enter() {
  const std::shared_ptr<IPort> port = CommandmodeswitchPortOf(m_modem);
  pellard::CEvent& cancel = m_modem.GetCancelEvent();
  CPortMate writer(port.get(), &cancel);
  writer.Write(kCommandmodeswitchLineEnd, 2, CPortMate::kNoLimit);
  Guard(m_guardBefore, cancel);
  const unsigned rate = GetEffectiveRate();
  // Whether the script saw its answer does not matter: the identify command below decides.
  (void)CEscapeScript::Run(*port, cancel, rate, m_escape);
  Guard(m_guardAfter, cancel);
  writer.Write(kCommandmodeswitchLineEnd, 2, CEscapeScript::CharTime(rate, 2) + kSlackMs);
  std::string answer;
  if (!CEscapeScript::ReadUntilQuiet(*port, rate, answer, cancel)) ThrowNotDetected(__func__);
  if (!Identify(answer)) ThrowNotDetected(__func__);
  m_modem.SetIdentification(pellard::ustring::fromUtf8(answer));
}

bool CCommandModeSwitch::IsAnswering() {
  std::string scratch;
  return Identify(scratch);
}

bool CCommandModeSwitch::Identify(std::string& answer) {
  const std::shared_ptr<IPort> port = m_modem.GetPort();
  if (!port || m_identify.empty()) return false;
  pellard::CEvent& cancel = m_modem.GetCancelEvent();
  const unsigned rate = GetEffectiveRate();
  const auto length = static_cast<unsigned>(m_identify.size());
  CPortMate writer(port.get(), &cancel);
  writer.Write(m_identify.data(), length, CEscapeScript::CharTime(rate, length) + kSlackMs,
               CPortMate::FLAG_TAB_PAUSES);
  const std::shared_ptr<pellard::Clock> clock = pellard::GetClock();
  const std::uint64_t start = clock->NowMs();
  const std::uint64_t least = CEscapeScript::CharTime(rate, length) + kAnswerMs;
  const std::uint64_t limit = std::max<std::uint64_t>(least, CEscapeScript::CharTime(rate, 320));
  answer.clear();
  for (;;) {
    std::string chunk;
    const bool quiet = CEscapeScript::ReadUntilQuiet(*port, rate, chunk, cancel);
    // A cancel ends the quiet reads at once; without this the loop would spin until the limit.
    if (cancel.IsSet()) throw pellard::CWinException(PELLARD_HERE, kCommandmodeswitchCategory, kCommandmodeswitchCancelled, L"cancelled");
    const std::uint64_t elapsed = clock->NowMs() - start;
    if (!quiet && answer.empty() && elapsed >= least) return false;
    answer += chunk;
    if (m_modem.CheckIdentification(answer) == 0) return true;
    if (elapsed >= limit) return false;
  }
}

void CCommandModeSwitch::Leave() {
  if (!m_armed) return;
  m_armed = false;
  const std::shared_ptr<IPort> port = CommandmodeswitchPortOf(m_modem);
  // A writer with a cancel event of its own: the one Close has just set must not stop it.
  CPortMate writer(port.get());
  writer.Write(m_exit.data(), static_cast<unsigned>(m_exit.size()), CPortMate::kNoLimit, CPortMate::FLAG_TAB_PAUSES);
  pellard::Sleep(kLeavePauseMs);
}

}  // namespace corvel
