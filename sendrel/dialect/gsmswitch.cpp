#include "sendrel/dialect/gsmswitch.h"

#include "pellard/clock.h"
#include "pellard/exception.h"
#include "pellard/wait.h"
#include "sendrel/modem/modemstream.h"

namespace corvel::dialect {

namespace {

constexpr std::uint32_t kGsmswitchCancelled = 1223;
constexpr std::uint32_t kInvalidData = 13;

bool Empty(const pellard::Variant& v) { return v.vt() == pellard::VT_EMPTY || v.vt() == pellard::VT_NULL; }

}  // namespace

CGsmSwitch::CGsmSwitch(CModem& modem, std::shared_ptr<CModemParameter> mode) : m_modem(modem), m_mode(std::move(mode)) {}

void CGsmSwitch::WriteMode(CModemStream& stream, std::uint8_t mode) {
  m_mode->SetValueForced(pellard::Variant(mode));
  m_mode->WriteToModem(stream);
}

void CGsmSwitch::Restore(CModemStream& stream) {
  m_modem.ResetCancel();
  m_modem.SetState(IModem::STATE_COMMAND);
  m_modem.VerifyCommandMode();
  stream.Clear();
  if (m_saved != kDirect) WriteMode(stream, m_saved);
  m_saved = 0xFF;
}

bool CGsmSwitch::ToSecondary() {
  pellard::CLocker lock(m_modem.GetOperationLock());
  m_modem.BeginOperation();
  CModemStream stream(m_modem.GetPort(), &m_modem.GetCancelEvent());
  stream.Clear();
  // The callers switch without a read: the mode the radio has is asked first, so it is what
  // goes back afterwards.
  if (Empty(m_mode->GetValue())) m_mode->ReadFromModem(stream);
  pellard::Variant mode = m_mode->GetValue();
  if (Empty(mode) || !pellard::VariantChangeType(pellard::LCID_EN_US, pellard::VT_UI1, mode, 0)) {
    throw pellard::CWinException(PELLARD_HERE, L"GsmSwitch", kInvalidData, L"the radio reported no GSM mode");
  }
  const std::uint8_t saved = mode.bVal();
  if (saved != kDirect) {
    try {
      WriteMode(stream, kDirect);
    } catch (...) {
      m_mode->SetValueForced(pellard::Variant(saved));
      throw;
    }
  }
  m_saved = saved;
  stream.WriteLineBytes(m_modem.GetExitCommand());

  bool answered = false;
  try {
    const auto cancelled = [&] {
      if (m_modem.GetCancelEvent().IsSet()) {
        throw pellard::CWinException(PELLARD_HERE, L"GsmSwitch", kGsmswitchCancelled, L"cancelled");
      }
    };
    pellard::Sleep(kSettleMs, &m_modem.GetCancelEvent());
    cancelled();
    const std::uint64_t start = pellard::NowMs();
    while (!answered && pellard::NowMs() - start < kAnswerMs) {
      stream.Clear();
      stream.WriteLine(L"AT");
      pellard::ustring reply;
      pellard::ustring matched;
      answered = stream.ReadUntil(reply, matched, L"OK\r\n", kPollMs, false) >= 0;
      // A cancelled read ends at once: the wait is over, not the module's time.
      cancelled();
    }
  } catch (const pellard::CWinException& e) {
    if (e.GetErrorCode() != kGsmswitchCancelled) throw;
    Restore(stream);
    throw;
  }
  if (!answered) {
    Restore(stream);
    return false;
  }
  m_modem.SetState(IModem::STATE_SECONDARY);
  return true;
}

bool CGsmSwitch::ToPrimary() {
  pellard::CLocker lock(m_modem.GetOperationLock());
  if (m_saved == 0xFF) {
    if (m_modem.GetState() == IModem::STATE_SECONDARY) m_modem.SetState(IModem::STATE_COMMAND);
    return true;
  }
  m_modem.BeginOperation();
  CModemStream stream(m_modem.GetPort(), &m_modem.GetCancelEvent());
  const std::uint8_t saved = m_saved;
  m_saved = 0xFF;
  m_modem.SetState(IModem::STATE_COMMAND);
  // The port is the module's until the radio takes the escape.
  m_modem.VerifyCommandMode();
  stream.Clear();
  WriteMode(stream, saved);
  return true;
}

}  // namespace corvel::dialect
