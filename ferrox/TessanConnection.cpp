#include "ferrox/TessanConnection.h"

#include <qwl/tipdlg.h>

#include <pellard/exception.h>
#include <pellard/winconst.h>

#include "corvelui/Launchers.h"
#include "ferrox/FerroxResources.h"
#include "ferrox/MainFrm.h"
#include "rcvlib/mate/mate.h"
#include "tessanlib/TessanGlobalSettings.h"
#include "tessanlib/TessanPowerHooks.h"

namespace {

constexpr wchar_t kSource[] = L"TessanView";
// Receiver commands of the connection wait five times the usual time-out.
constexpr unsigned kTimeoutFactor = 5;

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

}  // namespace

CTessanConnection::CTessanConnection(CMainFrame& frame, qwl::Window& dialogParent)
    : m_frame(frame), m_parent(dialogParent) {}

CTessanConnection::~CTessanConnection() {
  if (IsConnected()) CloseAll(false);
}

bool CTessanConnection::Connect(bool autoConnect) {
  AuxConnectionInfo info = MakeConnectionInfo(autoConnect);
  int result = 3;
  m_strReceiverId.clear();
  const auto mode = CTessanGlobalSettings::Ref().GetApplicationMode();
  switch (mode) {
    case CTessanGlobalSettings::SimpleTerminal:
      result = run_ConnectDlg(&m_parent, info, m_pPort);
      break;
    case CTessanGlobalSettings::ReceiverManaging:
      result = run_ConnectToReceiverDlg(&m_parent, info, m_pPort, m_pReceiver);
      break;
    case CTessanGlobalSettings::FirmwareLoading:
      result = run_ConnectPyreloDlg(&m_parent, info, m_pPort, m_pReceiver);
      break;
    default:  // the modem's connect dialog is not part of the program yet; frequency editing has none
      break;
  }
  if (result != 1 || !m_pPort) return false;
  m_eReceiverPort = info.eReceiverPort;
  m_nReceiverPortBaudRate = info.nReceiverPortBaudRate;
  m_stopEvent.Reset();
  try {
    m_pPortNotice = corvel::INoticeMsg::CreateInstance(m_frame.m_hWnd, WM_PORT_ERROR, 0);
    m_pPort->Subscribe(m_pPortNotice, 9);
    ShowPortState(m_pPort->GetAddress());
    if (m_pReceiver && (mode == CTessanGlobalSettings::ReceiverManaging || mode == CTessanGlobalSettings::FirmwareLoading)) {
      if (mode == CTessanGlobalSettings::ReceiverManaging) {
        SetUpReceiver();
      } else {
        corvel::CZqvReceiverMate mate(m_pReceiver, m_stopEvent, 0, kTimeoutFactor);
        m_strReceiverId = mate.PrintRcvId();
      }
    }
  } catch (const pellard::CStdException& e) {
    // Nothing opened here is left behind: a half-made connection would hold the port until the
    // user thought of Disconnect.
    CloseAll(false);
    Report(e);
    return false;
  }
  return true;
}

void CTessanConnection::SetUpReceiver() {
  corvel::CZqvReceiverMate mate(m_pReceiver, m_stopEvent, 0, kTimeoutFactor);
  pellard::CTipDlg tip(&m_parent, Text(ferrox::IDS_INITIALIZING));
  corvel::zqv::EDev terminal = mate.GetTerminalPort();
  if (corvel::zqv::DevToPath(terminal).empty()) terminal = corvel::zqv::DEV_NULL;
  mate.QuietPort(static_cast<corvel::zqv::EDev>(1));
  m_strReceiverId = mate.PrintRcvId();
  m_frame.SetReceiverPortText(terminal == corvel::zqv::DEV_NULL ? pellard::ustring() : corvel::zqv::DevToName(terminal));
  m_frame.Invalidate();
}

void CTessanConnection::Disconnect(bool abandon) {
  CTessanGlobalSettings::Ref().ResetVolatileSettings();
  CloseAll(abandon);
}

void CTessanConnection::CloseAll(bool) {
  try {
    ShowPortState(nullptr);
    pellard::CTipDlg tip(&m_parent, Text(ferrox::IDS_CLOSING), m_pPort == nullptr);
    m_stopEvent.Set();
    if (m_pReceiver) {
      m_pReceiver->Unsubscribe(m_pPortNotice, 0);
      m_pReceiver->Close();
    }
    if (m_pPort) {
      const auto address = m_pPort->GetAddress();
      m_pPort->Unsubscribe(m_pPortNotice, 0);
      try {
        m_pPort->Close();
      } catch (const pellard::CStdException&) {
        // A port that fails to close is gone all the same.
      }
      PostClosePort(address);
    }
    Release();
  } catch (const pellard::CStdException& e) {
    Release();
    Report(e);
  }
}

void CTessanConnection::Release() {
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
  error.ReportError(m_parent.m_hWnd, pellard::MB_ICONERROR, kSource, 0);
}
