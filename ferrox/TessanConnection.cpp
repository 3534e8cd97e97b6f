#include "ferrox/TessanConnection.h"

#include <qwl/draw.h>
#include <qwl/screen.h>
#include <qwl/tipdlg.h>

#include <pellard/exception.h>
#include <pellard/timeouts.h>
#include <pellard/wait.h>
#include <pellard/winconst.h>

#include "corvelui/ConnectDlg.h"
#include "corvelui/Launchers.h"
#include "corvelui/PortRegistry.h"
#include "ferrox/FerroxResources.h"
#include "ferrox/MainFrm.h"
#include "ferrox/ViewMessages.h"
#include "rcvlib/mate/mate.h"
#include "tessanlib/TessanGlobalSettings.h"
#include "tessanlib/TessanPowerHooks.h"

namespace {

constexpr wchar_t kTessanConnectionSource[] = L"TessanView";
// Receiver commands of the connection wait five times the usual time-out.
constexpr unsigned kTessanConnectionTimeoutFactor = 5;
// The receiver's OS state is read again this often while it loads.
constexpr std::uint32_t kOsPollMs = 5000;
constexpr unsigned kOsCore = 1;

using Mode = CTessanGlobalSettings;

AuxConnectionInfo MakeConnectionInfo(bool autoConnect) {
  const CTessanGlobalSettings& settings = CTessanGlobalSettings::Ref();
  const std::uint32_t lumo = settings.GetLumoSettings().ToWord();
  AuxConnectionInfo info;
  info.bAutoConnect = autoConnect;
  info.bModemAutodetect = settings.GetModemAutodetection();
  info.bLumoFlag0 = (lumo & 0x01) != 0;
  info.bLumoFlag1 = (lumo & 0x02) != 0;
  info.bLumoFlag3 = (lumo & 0x08) != 0;
  info.bLumoFlag4 = (lumo & 0x10) != 0;
  info.bModemDetectOption = true;
  info.pfnPreOpenPort = &PreOpenPort;
  info.pfnPostClosePort = &PostClosePort;
  info.InitParameters = settings.GetInitParameters();
  return info;
}

pellard::ustring Text(qwl::UINT id) {
  return ferrox::EnsureFerroxResources()->XLoadString(id);
}

bool IsRunning(const pellard::ustring& state) {
  return pellard::CompareNoCase(state, L"run") == 0;
}

// The OS wait's worker and the connect share this; the worker holds it until it ends, so a tip
// that was cancelled leaves it nothing freed to touch.
struct OsWait {
  std::shared_ptr<corvel::IReceiver> receiver;
  pellard::CEvent cancel;  // the tip was cancelled or the connect stops waiting
  pellard::CEvent done;
  std::uint32_t result = 0;
  pellard::ExceptionPtr error;
};

std::uint32_t WaitForOs(void* argument) {
  const std::unique_ptr<std::shared_ptr<OsWait>> held(static_cast<std::shared_ptr<OsWait>*>(argument));
  OsWait& wait = **held;
  try {
    corvel::CZqvReceiverMate mate(wait.receiver, wait.cancel, 0, kTessanConnectionTimeoutFactor);
    while (!IsRunning(mate.GetCoreState(kOsCore))) {
      if (pellard::WaitFor(wait.cancel, kOsPollMs) != pellard::WAIT_TIMEOUT) break;
    }
  } catch (const pellard::CStdException& e) {
    // A cancel while a reading was on its way ends the wait as the cancel itself does.
    if (!wait.cancel.IsSet()) {
      wait.error = e.Clone();
      wait.result = 1;
    }
  }
  const std::uint32_t result = wait.result;
  wait.done.Set();
  return result;
}

}  // namespace

CTessanConnection::CTessanConnection(CMainFrame& frame, qwl::Window& view)
    : m_frame(frame),
      m_parent(view),
      m_watchdog(m_stopEvent, m_lock, [&view] { view.PostMessage(WM_CONNECTION_LOST, 0, 0); }) {}

CTessanConnection::~CTessanConnection() {
  if (IsConnected()) CloseAll(false);
}

bool CTessanConnection::Connect(bool autoConnect) {
  AuxConnectionInfo info = MakeConnectionInfo(autoConnect);
  int result = 3;
  m_strReceiverId.clear();
  const auto mode = CTessanGlobalSettings::Ref().GetApplicationMode();
  switch (mode) {
    case Mode::SimpleTerminal:
      result = run_ConnectDlg(&m_parent, info, m_pPort);
      break;
    case Mode::ReceiverManaging:
      result = run_ConnectToReceiverDlg(&m_parent, info, m_pPort, m_pReceiver);
      break;
    case Mode::ModemManaging:
      result = run_ConnectToModemDlg(&m_parent, info, m_pPort, m_pReceiver, m_pModem);
      break;
    case Mode::FirmwareLoading:
      result = run_ConnectPyreloDlg(&m_parent, info, m_pPort, m_pReceiver);
      break;
    default:  // frequency editing has no connection
      break;
  }
  if (result != 1 || !m_pPort) return false;
  m_eReceiverPort = info.eReceiverPort;
  m_nReceiverPortBaudRate = info.nReceiverPortBaudRate;
  m_stopEvent.Reset();
  try {
    m_pPortNotice = corvel::INoticeMsg::CreateInstance(m_parent.m_hWnd, WM_PORT_ERROR, 0);
    m_pPort->Subscribe(m_pPortNotice, 9);
    ShowPortState(m_pPort->GetAddress());
    const auto now = CTessanGlobalSettings::Ref().GetApplicationMode();
    if (now == Mode::ReceiverManaging && m_pReceiver) {
      if (!SetUpReceiver()) {
        // A receiver whose system never came up cannot be managed: nothing is left half open.
        CloseAll(false);
        Changed();
        return false;
      }
      StartWatchdog();
    } else if (now == Mode::ModemManaging) {
      StartWatchdog();
    } else if (now == Mode::FirmwareLoading && m_pReceiver) {
      corvel::CZqvReceiverMate mate(m_pReceiver, m_stopEvent, 0, kTessanConnectionTimeoutFactor);
      m_strReceiverId = mate.PrintRcvId();
      StartWatchdog();
    }
  } catch (const pellard::CStdException& e) {
    // Nothing opened here is left behind: a half-made connection would hold the port until the
    // user thought of Disconnect.
    CloseAll(false);
    Changed();
    Report(e);
    return false;
  }
  Changed();
  return true;
}

bool CTessanConnection::SetUpReceiver() {
  corvel::CZqvReceiverMate mate(m_pReceiver, m_stopEvent, 0, kTessanConnectionTimeoutFactor);
  if (mate.HasIcommLocal() && !IsRunning(mate.GetCoreState(kOsCore)) && !WaitForReceiverOS()) return false;
  pellard::CTipDlg tip(&m_parent, Text(ferrox::IDS_INITIALIZING));
  corvel::zqv::EDev terminal = mate.GetTerminalPort();
  if (corvel::zqv::DevToPath(terminal).empty()) terminal = corvel::zqv::DEV_NULL;
  mate.QuietPort(static_cast<corvel::zqv::EDev>(1));
  m_strReceiverId = mate.PrintRcvId();
  m_frame.SetReceiverPortText(terminal == corvel::zqv::DEV_NULL ? pellard::ustring() : corvel::zqv::DevToName(terminal));
  m_frame.Invalidate();
  return true;
}

bool CTessanConnection::WaitForReceiverOS() {
  auto wait = std::make_shared<OsWait>();
  wait->receiver = m_pReceiver;
  pellard::CIcon icon;
  const int size = pellard::GetSystemMetrics(qwl::SM_CXICON);
  const QIcon* shown = icon.LoadFromResource(ferrox::EnsureFerroxResources(), ferrox::IDI_OS_LOADING, size) ? icon.GetHandle() : nullptr;
  {
    pellard::CTipDlg tip(&m_parent, Text(ferrox::IDS_OS_LOADING), false, shown, &WaitForOs,
                         new std::shared_ptr<OsWait>(wait), pellard::INFINITE);
  }
  // The tip ends with the worker or with the user's cancel; a cancel lets the connect go on.
  wait->cancel.Set();
  if (pellard::WaitFor(wait->done, pellard::Timeouts::kUiJoinMs) != pellard::WAIT_OBJECT_0) {
    throw pellard::CWinException(PELLARD_HERE, kTessanConnectionSource, 1460, L"the receiver's OS wait did not end");
  }
  if (wait->error) wait->error->ReportError(m_parent.m_hWnd, pellard::MB_ICONERROR, kTessanConnectionSource, 0);
  return wait->result == 0;
}

void CTessanConnection::StartWatchdog() {
  CConnectionWatchdog::Target target;
  target.mode = CTessanGlobalSettings::Ref().GetApplicationMode();
  target.receiver = m_pReceiver;
  target.modem = m_pModem;
  target.receiverId = m_strReceiverId;
  m_watchdog.Start(std::move(target));
}

void CTessanConnection::Disconnect(bool abandon) {
  CTessanGlobalSettings::Ref().ResetVolatileSettings();
  CloseAll(abandon);
  Changed();
}

int CTessanConnection::OpenTerminal() {
  if (!m_pPort) return 0;
  int result = 0;
  {
    // A check of the watchdog may hold the lock for a whole reply time-out: it is stopped first
    // (its stop event cancels the check's command), so the lock is free at once.
    const bool watching = m_watchdog.IsRunning();
    m_watchdog.Stop();
    pellard::CLocker locked(m_lock, pellard::Timeouts::kUiJoinMs);
    if (m_pReceiver) m_pReceiver->Suspend();
    try {
      result = run_TerminalDlg(&m_parent, m_pPort, 0);
    } catch (const pellard::CStdException& e) {
      Report(e);
    }
    // The terminal gave the port back: the receiver talks on it again, in every mode.
    if (m_pReceiver && m_pReceiver->IsSuspended()) m_pReceiver->Resume();
    if (!watching) return result;
  }
  StartWatchdog();
  return result;
}

namespace {

// The settings a modem on the handheld's own port runs at now, a rate changed in its settings
// included, become the ones its device is tried at first next time: the modem's close gives the
// port its earlier settings back.
void KeepModemPortSettings(const corvel::IModem& modem, const std::shared_ptr<corvel::IPort>& port) {
  if (modem.GetReceiver() || !port) return;
  try {
    const auto address = port->GetAddress();
    if (!address || address->GetType() != corvel::IPortAddr::Serial) return;
    const std::shared_ptr<corvel::IPropertySet> settings = port->GetSettings();
    if (!settings) return;
    const wchar_t* context = ModeOf(CTessanGlobalSettings::ModemManaging).connectContext;
    g_PortRegistries.try_emplace(context, context).first->second.RegWriteSerialPortSettings(address, settings);
  } catch (const pellard::CStdException&) {
    // Nothing kept: the next connection scans as a first one does.
  }
}

}  // namespace

void CTessanConnection::CloseAll(bool abandon) {
  // Taken out of the connection first: the close's pauses pump messages, and a loss noticed in
  // one of them (a port error, the watchdog's finding) must find the connection down instead of
  // closing and destroying the same objects under this close.
  const std::shared_ptr<corvel::IModem> modem = std::move(m_pModem);
  const std::shared_ptr<corvel::IReceiver> receiver = std::move(m_pReceiver);
  const std::shared_ptr<corvel::IPort> port = std::move(m_pPort);
  const std::shared_ptr<corvel::INoticeMsg> notice = std::move(m_pPortNotice);
  try {
    ShowPortState(nullptr);
    pellard::CTipDlg tip(&m_parent, Text(ferrox::IDS_CLOSING), port == nullptr);
    m_watchdog.Stop();
    if (modem) {
      modem->Unsubscribe(notice, 0);
      KeepModemPortSettings(*modem, port);
      modem->Close(abandon);
    }
    if (receiver) {
      receiver->Unsubscribe(notice, 0);
      receiver->Close();
    }
    if (port) {
      const auto address = port->GetAddress();
      port->Unsubscribe(notice, 0);
      try {
        port->Close();
      } catch (const pellard::CStdException&) {
        // A port that fails to close is gone all the same.
      }
      PostClosePort(address);
    }
  } catch (const pellard::CStdException& e) {
    if (receiver) receiver->Resume();
    Release();
    Report(e);
    return;
  }
  if (receiver) receiver->Resume();
  Release();
}

void CTessanConnection::Release() {
  m_pModem.reset();
  if (m_pReceiver) m_pReceiver->Resume();
  m_pReceiver.reset();
  m_pPort.reset();
  m_pPortNotice.reset();
  m_frame.SetReceiverPortText({});
}

void CTessanConnection::ShowPortState(std::shared_ptr<const corvel::IPortAddr> address) {
  m_frame.SetPortAddress(std::move(address));
  m_frame.Invalidate();
}

void CTessanConnection::Report(const pellard::CStdException& error) const {
  error.ReportError(m_parent.m_hWnd, pellard::MB_ICONERROR, kTessanConnectionSource, 0);
}

void CTessanConnection::Changed() const {
  if (onChanged) onChanged();
}
