#include "tessanlib/receiver/UpdateFirmware_InstallationPP.h"

#include <qwl/ddx.h>
#include <qwl/msgbox.h>

#include <brackel/brackel.h>
#include <pellard/exception.h>
#include <pellard/winconst.h>

#include <algorithm>
#include <array>

#include "rcvlib/mate/mate.h"
#include "rcvlib/zqv/convert.h"
#include "tessanlib/DialogHelpers.h"
#include "tessanlib/TessanLibApp.h"
#include "tessanlib/TessanLibDoc.h"
#include "tessanlib/receiver/FirmwareServices.h"
#include "tessanlib/receiver/UpdateFirmwareResources.h"

namespace {

using namespace tessanlib::firmware;

constexpr wchar_t kUpdateFirmwareInstallationPPSource[] = L"UpdateFirmware_InstallationPP";
constexpr unsigned kUpdateFirmwareInstallationPPMateFactor = 5;
constexpr std::uint32_t kDiskFull = 112;
constexpr std::uint32_t kNotSupported = 50;

// The status text of each stage the loaders report, by stage number.
constexpr std::array<qwl::UINT, 9> kStageTexts = {
    IDS_FW_STAGE_IDLE,     IDS_FW_STAGE_CAPTURE,   IDS_FW_STAGE_RAM,   IDS_FW_STAGE_FLASH, IDS_FW_STAGE_UPLOAD,
    IDS_FW_STAGE_RESPONSE, IDS_FW_STAGE_INITIATED, IDS_FW_STAGE_ERASE, IDS_FW_STAGE_DONE,
};

bool IsBleModule(const corvel::IModem& modem) {
  const pellard::ustring id = modem.GetId();
  return id == L"Orvanta|CC2541_BLE" || id == L"Orvanta|CC2541_BLE_S";
}

const quilmet::CContextHelpRegistar kUpdateFirmwareInstallationPPHelp(typeid(CUpdateFirmware_InstallationPP));

}  // namespace

QWL_BEGIN_MESSAGE_MAP(CUpdateFirmware_InstallationPP, quilmet::CResizablePropertyPage)
m.Message(qwl::WM_DESTROY, &CUpdateFirmware_InstallationPP::OnDestroy);
m.Message(WM_LOADER_NOTICE, &CUpdateFirmware_InstallationPP::OnLoaderNotice);
QWL_END_MESSAGE_MAP()

CUpdateFirmware_InstallationPP::CUpdateFirmware_InstallationPP(tessanlib::UpdateFirmwareWizardData* data)
    : quilmet::CResizablePropertyPage(FirmwareTemplate(IDD_FW_INSTALLATION)), m_pData(data) {
  for (int id : {IDC_FW_STATUS, IDC_FW_PROGRESS}) AddControl(id, 0, 0, 1.0, 0);
}

void CUpdateFirmware_InstallationPP::DoDataExchange(qwl::DataExchange* pDX) {
  quilmet::CResizablePropertyPage::DoDataExchange(pDX);
  qwl::DDX_Control(pDX, IDC_FW_STATUS, m_wndStatus);
  qwl::DDX_Control(pDX, IDC_FW_PROGRESS, m_ctrlProgress);
}

qwl::BOOL CUpdateFirmware_InstallationPP::OnInitDialog() {
  quilmet::CResizablePropertyPage::OnInitDialog();
  m_ctrlProgress.SetRange(0, 100);
  try {
    m_notices.Create(m_hWnd, WM_LOADER_NOTICE);
  } catch (const pellard::CStdException& e) {
    e.ReportError(m_hWnd, pellard::MB_ICONERROR, kUpdateFirmwareInstallationPPSource, __LINE__);
    EndDialog(3);
  }
  return qwl::TRUE;
}

pellard::ustring CUpdateFirmware_InstallationPP::GetStatusText() const {
  return m_wndStatus.GetWindowText();
}

std::shared_ptr<corvel::IFirmwareLoader> CUpdateFirmware_InstallationPP::CreateLoader(unsigned baudRate) {
  const tessanlib::UpdateFirmwareWizardData& d = *m_pData;
  using Loader = corvel::IFirmwareLoader;
  switch (d.eFormat) {
    case TFI:
    case LDP_TFI:
    case LDP:
    case ImuLdr:
      // The inertial unit's image is installed without the receiver's id.
      return Loader::CreateInstance(d.pLoadingReceiver, d.strFile1Path.c_str(), d.nDtpTimeout, d.nPacketSize,
                                    d.eTarget == MC_IMU);
    case SerialUpdateDual:
    case SerialUpdateSingle: {
      // The controller board answers its capture by line signals with "U".
      const std::int32_t method =
          d.eFormat == SerialUpdateDual && d.eTarget == MC_CB ? PowerOnEcho : d.eCaptureMethod;
      const bool dual = d.eFormat == SerialUpdateDual;
      return Loader::CreateInstance(d.pPort, d.eReceiverPort != corvel::zqv::DEV_NULL, baudRate,
                                    static_cast<Loader::ECaptureMethod>(method), d.strFile1Path.c_str(),
                                    dual ? d.strFile2Path.c_str() : L"");
    }
    case Native:
      return corvel::CreateModemFirmwareLoaderInstance(d.pModem, d.strFile1Path.c_str());
    default:
      return nullptr;
  }
}

qwl::BOOL CUpdateFirmware_InstallationPP::OnSetActive() {
  tessanlib::UpdateFirmwareWizardData& d = *m_pData;
  try {
    unsigned baudRate = corvel::GetPortBaudRate(d.pPort);
    StopLoader();
    m_bFailed = false;
    m_bConnectionLost = false;
    if (d.pLoadingReceiver && !d.pModem) {
      try {
        corvel::CZqvReceiverMate mate(d.pLoadingReceiver, 0, kUpdateFirmwareInstallationPPMateFactor);
        baudRate = std::min(baudRate, corvel::zqv::BaudRateToValue(mate.GetPortRate(corvel::zqv::CUR_TERM).Get()));
        d.pLoadingReceiver->Suspend();
      } catch (const pellard::CStdException&) {
      }
    }
    m_pLoader.reset();
    m_pLoader = CreateLoader(baudRate);
    if (!m_pLoader) {
      GetParentSheet()->SetWizardButtons(qwl::PSWIZB_BACK | qwl::PSWIZB_DISABLEDFINISH);
      qwl::AfxMessageBox(FirmwareText(IDS_FW_NOT_SUPPORTED), pellard::MB_ICONERROR);
    } else {
      m_notices.Subscribe(*m_pLoader);
      // From here on the drives the device page mounted may hold the image: they stay mounted.
      d.bInstallationStarted = true;
      m_pLoader->Start();
      GetParentSheet()->SetWizardButtons(qwl::PSWIZB_DISABLEDFINISH);
    }
  } catch (const pellard::CStdException& e) {
    GetParentSheet()->SetWizardButtons(qwl::PSWIZB_BACK | qwl::PSWIZB_FINISH);
    e.ReportError(m_hWnd, pellard::MB_ICONERROR, kUpdateFirmwareInstallationPPSource, __LINE__);
  }
  return quilmet::CResizablePropertyPage::OnSetActive();
}

void CUpdateFirmware_InstallationPP::OnDestroy() {
  StopLoader();
  if (m_pLoader) {
    try {
      m_notices.Unsubscribe(*m_pLoader);
    } catch (const pellard::CStdException&) {
    }
  }
  Default();
}

void CUpdateFirmware_InstallationPP::StopLoader() {
  if (!m_pLoader) return;
  try {
    m_pLoader->Stop();
  } catch (const pellard::CStdException& e) {
    e.ReportError(m_hWnd, pellard::MB_ICONERROR, kUpdateFirmwareInstallationPPSource, __LINE__);
  }
}

bool CUpdateFirmware_InstallationPP::IsLoaderRunning() {
  return m_pLoader && m_pLoader->IsRunning();
}

void CUpdateFirmware_InstallationPP::OnConnectionLost() {
  m_bConnectionLost = true;
  if (!IsLoaderRunning()) EndLost();
}

void CUpdateFirmware_InstallationPP::EndLost() {
  if (m_wndPowerOnTip.IsAlive()) m_wndPowerOnTip.DestroyWindow();
  qwl::ShowMessageBox(this, FirmwareText(IDS_FW_CONNECTION_LOST), CTessanLibDoc::GetShortApplicationName(true),
                      pellard::MB_ICONERROR);
  EndDialog(3);
}

qwl::LRESULT CUpdateFirmware_InstallationPP::OnLoaderNotice(qwl::WPARAM wParam, qwl::LPARAM) {
  CLoaderNotices::Dispatch(wParam, *this, &CUpdateFirmware_InstallationPP::OnProgress,
                           &CUpdateFirmware_InstallationPP::OnFinished, &CUpdateFirmware_InstallationPP::OnFailed);
  UpdateWindow();
  return 0;
}

void CUpdateFirmware_InstallationPP::OnProgress() {
  if (!m_pLoader) return;
  unsigned percent = 0;
  const unsigned stage = m_pLoader->GetProgress(percent);
  if (stage < kStageTexts.size()) ::SetWindowTextIfChanged(&m_wndStatus, FirmwareText(kStageTexts[stage]));
  m_ctrlProgress.SetPos(static_cast<int>(percent));
  const tessanlib::UpdateFirmwareWizardData& d = *m_pData;
  if (d.eCaptureMethod == PowerOn && stage == corvel::IFirmwareLoader::STAGE_CAPTURE) {
    if (m_wndPowerOnTip.IsAlive()) return;
    const auto addr = d.pPort ? d.pPort->GetAddress() : nullptr;
    const bool internal =
        addr && brackel::CUniversalLumo::IsInternalReceiverPort(addr->GetName(corvel::IPortAddr::NAME_DEVICE).c_str());
    if (d.eReceiverPort != corvel::zqv::DEV_NULL || !internal) m_wndPowerOnTip.Create(this, {0, 0}, 0, 0);
  } else if (m_wndPowerOnTip.IsAlive()) {
    m_wndPowerOnTip.DestroyWindow();
  }
}

void CUpdateFirmware_InstallationPP::OnFinished() {
  if (m_wndPowerOnTip.IsAlive()) m_wndPowerOnTip.DestroyWindow();
  StopLoader();
  if (m_bConnectionLost) {
    EndLost();
    return;
  }
  if (m_bFailed) return;
  ShowSuccess();
  EndDialog(4);
}

void CUpdateFirmware_InstallationPP::ShowSuccess() {
  const tessanlib::UpdateFirmwareWizardData& d = *m_pData;
  const pellard::ustring caption = CTessanLibDoc::GetShortApplicationName(true);
  const bool flashCard = d.eFormat == TFI || d.eFormat == LDP_TFI || d.eFormat == ImuLdr;
  if (flashCard) {
    qwl::ShowMessageBox(this, FirmwareText(IDS_FW_RECEIVER_UPDATING), caption, pellard::MB_ICONEXCLAMATION);
    return;
  }
  bool unnamedModule = false;
  if (d.eFormat == Native && d.pLoadingReceiver && d.pModem && IsBleModule(*d.pModem)) {
    try {
      d.pModem->Close(false);
      unnamedModule = !PersonalizeBleModule(this, d.pLoadingReceiver);
    } catch (const pellard::CStdException&) {
      unnamedModule = true;
    }
  }
  qwl::ShowMessageBox(this, FirmwareText(IDS_FW_UPDATED), caption, pellard::MB_ICONINFORMATION);
  // The load itself worked; the user still learns that the module was not personalised.
  if (unnamedModule) qwl::ShowMessageBox(this, FirmwareText(IDS_FW_BLE_NOT_PERSONALISED), caption, pellard::MB_ICONWARNING);
}

void CUpdateFirmware_InstallationPP::OnFailed() {
  if (m_wndPowerOnTip.IsAlive()) m_wndPowerOnTip.DestroyWindow();
  m_bFailed = true;
  if (m_bConnectionLost) return;  // the end of the thread tells the user
  try {
    m_pLoader->RethrowError();
    // A failure without a stored error still is one.
    qwl::AfxMessageBox(FirmwareText(IDS_FW_FAILED), pellard::MB_ICONERROR);
  } catch (const pellard::CWinException& e) {
    if (e.GetErrorCode() == kDiskFull) {
      qwl::AfxMessageBox(FirmwareText(IDS_FW_NO_FLASH_SPACE), pellard::MB_ICONERROR);
    } else if (e.GetErrorCode() == kNotSupported) {
      qwl::AfxMessageBox(FirmwareText(IDS_FW_SERIAL_ONLY), pellard::MB_ICONERROR);
    } else {
      e.ReportError(m_hWnd, pellard::MB_ICONERROR, kUpdateFirmwareInstallationPPSource, __LINE__);
    }
  } catch (const pellard::CStdException& e) {
    e.ReportError(m_hWnd, pellard::MB_ICONERROR, kUpdateFirmwareInstallationPPSource, __LINE__);
  }
  EndDialog(2);
}
