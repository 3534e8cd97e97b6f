#include "tessanlib/modems/UniversalModem_GeneralPP.h"

#include <qwl/ddx.h>
#include <qwl/msgbox.h>
#include <qwl/tipdlg.h>
#include <qwl/uiwait.h>
#include <qwl/waitcursor.h>

#include <pellard/translator.h>
#include <pellard/winconst.h>

#include "corvel/AuxConnectionInfo.h"
#include "corvelui/Launchers.h"
#include "rcvlib/mate/mate.h"
#include "rcvlib/zqv/tables.h"
#include "tessanlib/TessanLibApp.h"
#include "tessanlib/modems/ModemResources.h"
#include "corvelui/ModemStep.h"

using namespace tessanlib::modems;

namespace {

const quilmet::CContextHelpRegistar kUniversalModemGeneralPPHelp(typeid(CUniversalModem_GeneralPP));

constexpr wchar_t kUniversalModemGeneralPPSource[] = L"UniversalModem_GeneralPP";
constexpr int kUniversalModemGeneralPPLineInit = 71, kLineTerminal = 104, kLineCellModem = 225, kLineCellModemOther = 230;
constexpr std::uint32_t kNotFound = 1359;  // a description, its port settings or "port" missing
constexpr std::uint32_t kQuietError = 6;   // the user knows already: nothing is shown
constexpr int kUniversalModemGeneralPPDisconnect = 3, kUniversalModemGeneralPPReconnect = 4;
constexpr unsigned kUniversalModemGeneralPPMateFlags = 0, kUniversalModemGeneralPPMateFactor = 5;
constexpr int kDetectionFailed = 3;  // a detecting dialog's end after an error

// Models whose answers detection cannot tell from another's (the two share the version answer):
// the page says which other model it may be and how to name it.
struct LookAlike {
  const wchar_t* id;
  const wchar_t* other;
};
constexpr LookAlike kLookAlikes[] = {{L"Satel|EASy-35W", L"EASy Pro 35 (SURV)"}};

pellard::ustring LookAlikeNote(const pellard::ustring& id) {
  for (const LookAlike& row : kLookAlikes) {
    if (id != row.id) continue;
    return pellard::ustring::format(
        pellard::CTranslatorInstance::Ref().Xlate(L"Detection cannot tell this radio from the %ls, which answers "
                                                  L"alike. If it is the %ls, name it with Manual Selection when "
                                                  L"connecting."),
        row.other, row.other);
  }
  return {};
}

// A step of the switch on a worker under its tip, which offers Cancel.
template <class Step>
auto UniversalModemGeneralPPWithTip(qwl::Window* owner, qwl::UINT text, corvel::IModem& modem, Step&& step) {
  return corvelui::RunModemStep(owner, g_TessanLibApp.XLoadString(text), modem,
                                         std::forward<Step>(step));
}

}  // namespace

QWL_BEGIN_MESSAGE_MAP(CUniversalModem_GeneralPP, quilmet::CResizablePropertyPage)
m.Control(qwl::BN_CLICKED, IDC_MODEM_TERMINAL, &CUniversalModem_GeneralPP::OnTerminal);
m.Control(qwl::BN_CLICKED, IDC_MODEM_CELL, &CUniversalModem_GeneralPP::OnCellModem);
QWL_END_MESSAGE_MAP()

CUniversalModem_GeneralPP::CUniversalModem_GeneralPP(std::shared_ptr<corvel::IModem>* ppModem,
                                                     std::shared_ptr<corvel::IPropertySet>* ppParameters,
                                                     TerminalRequest terminal)
    : CResizablePropertyPage(ModemTemplate(IDD_MODEM_GENERAL), IDD_MODEM_GENERAL_WIDE),
      m_ppModem(ppModem),
      m_ppParameters(ppParameters),
      m_pfnRequestTerminal(terminal) {
  tessanlib::frequency::AddFormLayout(*this, GeneralPageForm());
}

void CUniversalModem_GeneralPP::DoDataExchange(qwl::DataExchange* pDX) {
  CResizablePropertyPage::DoDataExchange(pDX);
  qwl::DDX_Control(pDX, IDC_MODEM_MANUFACTURER, m_editManufacturer);
  qwl::DDX_Control(pDX, IDC_MODEM_MODEL, m_editModel);
  qwl::DDX_Control(pDX, IDC_MODEM_IDENTIFICATION, m_editIdentification);
  qwl::DDX_Control(pDX, IDC_MODEM_TERMINAL, m_btnTerminal);
  qwl::DDX_Control(pDX, IDC_MODEM_CELL, m_btnCellModem);
}

qwl::BOOL CUniversalModem_GeneralPP::OnInitDialog() {
  CResizablePropertyPage::OnInitDialog();
  try {
    const std::shared_ptr<corvel::IModem>& modem = *m_ppModem;
    m_editManufacturer.SetWindowText(modem->GetManufacturer());
    m_editModel.SetWindowText(modem->GetModel());
    pellard::ustring identification = modem->GetIdentification();
    if (const pellard::ustring note = LookAlikeNote(modem->GetId()); !note.empty()) {
      identification += (identification.empty() ? L"" : L"\r\n\r\n") + note;
    }
    m_editIdentification.SetWindowText(identification);
    SetButtonIcon(m_btnTerminal, IDI_MODEM_TERMINAL);
    m_btnCellModem.ShowWindow(modem->HasSecondaryModem() ? qwl::SW_SHOW : qwl::SW_HIDE);
  } catch (const pellard::CStdException& e) {
    e.ReportError(m_hWnd, pellard::MB_ICONERROR, kUniversalModemGeneralPPSource, kUniversalModemGeneralPPLineInit);
    EndDialog(kUniversalModemGeneralPPDisconnect);
  }
  return qwl::TRUE;
}

qwl::BOOL CUniversalModem_GeneralPP::OnSetActive() {
  return CResizablePropertyPage::OnSetActive();
}

void CUniversalModem_GeneralPP::OnTerminal() {
  if (!m_pfnRequestTerminal) return;
  m_pfnRequestTerminal();
  try {
    const std::shared_ptr<corvel::IModem>& modem = *m_ppModem;
    const std::shared_ptr<corvel::IPort> port = modem->GetPort();
    if (port && port->IsOpen()) {
      if (modem->VerifyCommandMode()) return;
      qwl::CWaitCursor wait;
      UniversalModemGeneralPPWithTip(this, IDS_CONNECTING_MODEM, *modem, [&] { modem->Open(); });
    }
  } catch (const pellard::CStdException& e) {
    e.ReportError(m_hWnd, pellard::MB_ICONERROR, kUniversalModemGeneralPPSource, kLineTerminal);
    EndDialog(kUniversalModemGeneralPPDisconnect);
  }
}

void CUniversalModem_GeneralPP::OpenPrimaryUnlessAnswering() {
  const std::shared_ptr<corvel::IModem>& primary = *m_ppModem;
  if (!primary->VerifyCommandMode()) primary->Open();
}

bool CUniversalModem_GeneralPP::RunSecondary(const std::shared_ptr<corvel::IModem>& secondary) {
  const std::shared_ptr<corvel::IModem>& primary = *m_ppModem;
  UniversalModemGeneralPPWithTip(this, IDS_CONNECTING_SECONDARY, *secondary, [&] { secondary->Open(); });
  const int nested = run_UniversalModemPS(secondary, this, m_pfnRequestTerminal);
  if (!UniversalModemGeneralPPWithTip(this, IDS_DISCONNECTING_SECONDARY, *secondary, [&] { return secondary->Close(false); })) {
    EndDialog(kUniversalModemGeneralPPDisconnect);
    return false;
  }
  UniversalModemGeneralPPWithTip(this, IDS_CONNECTING_PRIMARY, *primary, [&] { primary->Open(); });
  if (nested == kUniversalModemGeneralPPReconnect || nested == kUniversalModemGeneralPPDisconnect) EndDialog(nested);
  return true;
}

void CUniversalModem_GeneralPP::OnCellModem() {
  try {
    const std::shared_ptr<corvel::IModem> primary = *m_ppModem;
    if (!UniversalModemGeneralPPWithTip(this, IDS_SWITCHING_TO_SECONDARY, *primary, [&] { return primary->SwitchToSecondary(); })) {
      qwl::AfxMessageBox(g_TessanLibApp.XLoadString(IDS_NO_CELL_MODEM), pellard::MB_ICONERROR);
      OpenPrimaryUnlessAnswering();
      return;
    }
    // The detecting dialog stays quiet: a module that does not answer is said once, below, in the
    // page's own words, not as the detector's raw reply.
    AuxConnectionInfo info{};
    info.bSilent = true;
    DeviceDescriptionPtr detected;
    // After a detection that found nothing the radio is reopened on a worker under its tip, as on
    // every other way back to it: its escape and guard times are seconds the UI thread must not
    // block on.
    const auto notFound = [&](int detection) {
      if (detection == kDetectionFailed) qwl::AfxMessageBox(g_TessanLibApp.XLoadString(IDS_NO_CELL_MODEM), pellard::MB_ICONERROR);
    };
    if (const std::shared_ptr<corvel::IReceiver> receiver = primary->GetReceiver()) {
      const corvel::CZqvReceiverMate mate(receiver, kUniversalModemGeneralPPMateFlags, kUniversalModemGeneralPPMateFactor);
      const auto description = primary->GetDeviceDescription();
      if (!description) THROW_WIN(kUniversalModemGeneralPPSource, kNotFound);
      const auto devicePort = description->GetDevicePortSettings();
      if (!devicePort) THROW_WIN(kUniversalModemGeneralPPSource, kNotFound);
      const auto portProperty = devicePort->GetItemById(L"port");
      if (!portProperty) THROW_WIN(kUniversalModemGeneralPPSource, kNotFound);
      const pellard::Variant portPath = portProperty->GetValue();
      UniversalModemGeneralPPWithTip(this, IDS_DISCONNECTING_PRIMARY, *primary, [&] { return primary->Close(false); });
      const corvel::zqv::EDev receiverPort = corvel::zqv::MakeDevFromPath(portPath.bstrVal());
      const int detection = run_DetectingIntModemDlg(this, info, receiver, receiverPort, primary, detected);
      if (detection == qwl::IDOK) {
        if (!RunSecondary(corvel::IModem::CreateInstance(receiver, detected))) return;
      } else {
        UniversalModemGeneralPPWithTip(this, IDS_CONNECTING_PRIMARY, *primary, [&] { primary->Open(); });
        notFound(detection);
      }
    } else {
      const int detection = run_DetectingExtModemDlg(this, info, primary->GetPort(), primary, detected);
      if (detection == qwl::IDOK) {
        if (!RunSecondary(corvel::IModem::CreateInstance(primary->GetPort(), detected))) return;
      } else {
        UniversalModemGeneralPPWithTip(this, IDS_CONNECTING_PRIMARY, *primary, [&] { primary->Open(); });
        notFound(detection);
      }
    }
    // Under the wait cursor, as ever, but painting: the way back waits on the radio's answers
    // (seconds on a radio that is slow to leave its module), which the UI thread must not block on.
    if (!qwl::UiWait::WhilePainting([&] { return primary->SwitchToPrimary(); })) EndDialog(kUniversalModemGeneralPPReconnect);
  } catch (const pellard::CWinException& e) {
    // The user knows of a cancel as of a quiet error: nothing is shown.
    if (e.GetErrorCode() != kQuietError && e.GetErrorCode() != corvelui::kModemStepCancelled) {
      e.ReportError(m_hWnd, pellard::MB_ICONERROR, kUniversalModemGeneralPPSource, kLineCellModem);
    }
    EndDialog(kUniversalModemGeneralPPDisconnect);
  } catch (const pellard::CStdException& e) {
    e.ReportError(m_hWnd, pellard::MB_ICONERROR, kUniversalModemGeneralPPSource, kLineCellModemOther);
    EndDialog(kUniversalModemGeneralPPDisconnect);
  }
}
