#include "tessanlib/receiver/UpdateFirmware_SelectDevicePP.h"

#include <qwl/ddx.h>
#include <qwl/msgbox.h>
#include <qwl/screen.h>
#include <qwl/waitcursor.h>

#include <pellard/clock.h>
#include <pellard/exception.h>
#include <qwl/draw.h>
#include <pellard/translator.h>
#include <pellard/wait.h>
#include <pellard/winconst.h>

#include <array>

#include "corvelui/Launchers.h"
#include "corvelui/PortRegistry.h"
#include "rcvlib/mate/mate.h"
#include "tessanlib/ComboItem.h"
#include "tessanlib/TessanLibApp.h"
#include "tessanlib/TessanLibDoc.h"
#include "tessanlib/receiver/UpdateFirmwareResources.h"

namespace {

using namespace tessanlib::firmware;
using corvel::zqv::EDev;

constexpr wchar_t kUpdateFirmwareSelectDevicePPSource[] = L"UpdateFirmware_SelectDevicePP";
constexpr unsigned kUpdateFirmwareSelectDevicePPMateFactor = 5;
constexpr std::array<EDev, 6> kPeripheryPorts = {corvel::zqv::DEV_NULL, corvel::zqv::DEV_SER_A,
                                                 corvel::zqv::DEV_SER_B, corvel::zqv::DEV_SER_C,
                                                 corvel::zqv::DEV_SER_D, corvel::zqv::DEV_MODEM_A};
// The inertial unit's revision, at the first of these paths the receiver has.
constexpr std::array<const wchar_t*, 4> kImuRevisionPaths = {
    L"mc/dozer/imu/pcb_revision", L"mc/dozer/blade/imu/pcb_revision", L"mc/dozer/body/imu/pcb_revision",
    L"mc/dozer/frame/imu/pcb_revision"};
constexpr std::array<const corvel::mate::PARAM*, 4> kImuRevisionRows = {
    &corvel::mate::P::McDozerImuPcbRevision, &corvel::mate::P::McDozerBladeImuPcbRevision,
    &corvel::mate::P::McDozerBodyImuPcbRevision, &corvel::mate::P::McDozerFrameImuPcbRevision};
// The free-space wait after mounting: at least three passes, none begun after this long.
constexpr std::uint32_t kMountWaitMs = 9999;
constexpr std::uint32_t kMountPollMs = 1000;
constexpr int kMountMinPasses = 3;
constexpr int kMountOn = 1;  // the mount command value that mounts, and the drive state "used"

bool UpdateFirmwareSelectDevicePPIsSerialPort(EDev port) {
  return port >= corvel::zqv::DEV_SER_A && port <= corvel::zqv::DEV_SER_D;
}

// The "Receiver Port" identification property of a description as a port; 0 when absent.
EDev ReceiverPortOf(const std::shared_ptr<const corvel::IDeviceDescription>& description) {
  if (!description) return corvel::zqv::DEV_NULL;
  const std::shared_ptr<corvel::IPropertySet> info = description->GetDeviceInfo();
  pellard::Variant value;
  if (!info || !info->GetItemById(L"Receiver Port") || !info->GetValueById(L"Receiver Port", &value)) {
    return corvel::zqv::DEV_NULL;
  }
  if (!pellard::VariantChangeType(pellard::LCID_EN_US, pellard::VT_BSTR, value, 0)) return corvel::zqv::DEV_NULL;
  const corvel::zqv::VALUE_ENTRY* row = corvel::zqv::PortTable.FindByPath(value.bstrVal());
  return row ? static_cast<EDev>(row->value) : corvel::zqv::DEV_NULL;
}

// The mount command value that gives a drive in this state its state back.
int RestoringMount(int driveState) {
  switch (driveState) {
    case 0:  // off
    case 3:  // unmounting
      return 0;
    case 4:  // export
      return 2;
    default:  // used, mounting, formatting, checking: the drive was on its way to being used
      return kMountOn;
  }
}

// The handheld port's settings that a capture by line signals starts from.
void SetPowerOnSettings(corvel::IPropertySet& settings) {
  const std::pair<const wchar_t*, pellard::Variant> values[] = {
      {L"BaudRate", pellard::Variant::Int(115200)}, {L"fParity", pellard::Variant(false)},
      {L"fOutxDsrFlow", pellard::Variant(false)},   {L"fDtrControl", pellard::Variant::Int(0)},
      {L"fDsrSensitivity", pellard::Variant(false)}, {L"fOutxCtsFlow", pellard::Variant(false)},
      {L"fRtsControl", pellard::Variant::Int(0)},   {L"fTXContinueOnXoff", pellard::Variant(false)},
      {L"fOutX", pellard::Variant(false)},          {L"fInX", pellard::Variant(false)},
      {L"fErrorChar", pellard::Variant(false)},     {L"fNull", pellard::Variant(false)},
      {L"fAbortOnError", pellard::Variant(false)},  {L"ByteSize", pellard::Variant::Int(8)},
      {L"Parity", pellard::Variant::Int(0)},        {L"StopBits", pellard::Variant::Int(0)},
  };
  for (const auto& [id, value] : values) settings.SetValueById(id, value);
}

// Gives the port the serial settings that last worked for its device in the registry's context.
void UseStoredSettings(CPortRegistry& registry, corvel::IPort& port) {
  std::shared_ptr<corvel::IPropertySet> settings = port.GetSettings();
  if (!settings) return;
  registry.RegGetSerialPortSettings(port.GetAddress(), settings);
  port.SetSettings(settings);
}

// Marks Next at work for its scope.
class BusyScope {
 public:
  explicit BusyScope(bool& busy) : m_busy(busy) { m_busy = true; }
  ~BusyScope() { m_busy = false; }
  BusyScope(const BusyScope&) = delete;
  BusyScope& operator=(const BusyScope&) = delete;

 private:
  bool& m_busy;
};

const quilmet::CContextHelpRegistar kUpdateFirmwareSelectDevicePPHelp(typeid(CUpdateFirmware_SelectDevicePP));

}  // namespace

QWL_BEGIN_MESSAGE_MAP(CUpdateFirmware_SelectDevicePP, quilmet::CResizablePropertyPage)
m.Control(qwl::CBN_SELCHANGE, IDC_FW_TARGET, &CUpdateFirmware_SelectDevicePP::OnTargetChanged);
m.Control(qwl::CBN_SELCHANGE, IDC_FW_FORMAT, &CUpdateFirmware_SelectDevicePP::OnFormatChanged);
m.Control(qwl::CBN_SELCHANGE, IDC_FW_CAPTURE, &CUpdateFirmware_SelectDevicePP::OnCaptureChanged);
QWL_END_MESSAGE_MAP()

CUpdateFirmware_SelectDevicePP::CUpdateFirmware_SelectDevicePP(tessanlib::UpdateFirmwareWizardData* data)
    : quilmet::CResizablePropertyPage(FirmwareTemplate(IDD_FW_SELECT_DEVICE)),
      m_pData(data),
      m_wndFormatNote(pellard::GetSystemMetrics(qwl::SM_CXSMICON), pellard::GetSystemMetrics(qwl::SM_CYSMICON)) {
  for (int id : {IDC_FW_TARGET_GROUP, IDC_FW_TARGET, IDC_FW_FORMAT_GROUP, IDC_FW_FORMAT, IDC_FW_FORMAT_NOTE,
                 IDC_FW_CAPTURE_GROUP, IDC_FW_CAPTURE, IDC_FW_PERIPHERY_GROUP, IDC_FW_PERIPHERY}) {
    AddControl(id, 0, 0, 1.0, 0);
  }
}

void CUpdateFirmware_SelectDevicePP::DoDataExchange(qwl::DataExchange* pDX) {
  quilmet::CResizablePropertyPage::DoDataExchange(pDX);
  qwl::DDX_Control(pDX, IDC_FW_TARGET, m_cbTarget);
  qwl::DDX_Control(pDX, IDC_FW_FORMAT, m_cbFormat);
  qwl::DDX_Control(pDX, IDC_FW_FORMAT_NOTE, m_wndFormatNote);
  qwl::DDX_Control(pDX, IDC_FW_CAPTURE_GROUP, m_grpCapture);
  qwl::DDX_Control(pDX, IDC_FW_CAPTURE, m_cbCapture);
  qwl::DDX_Control(pDX, IDC_FW_PERIPHERY_GROUP, m_grpPeriphery);
  qwl::DDX_Control(pDX, IDC_FW_PERIPHERY, m_cbPeriphery);
}

qwl::BOOL CUpdateFirmware_SelectDevicePP::OnInitDialog() {
  quilmet::CResizablePropertyPage::OnInitDialog();
  FillTargetCombo();
  OnTargetChanged();
  FillPeripheryCombo();
  return qwl::TRUE;
}

qwl::BOOL CUpdateFirmware_SelectDevicePP::OnSetActive() {
  GetParentSheet()->SetWizardButtons(qwl::PSWIZB_NEXT);
  {
    qwl::CWaitCursor wait;
    m_pData->ReleaseConnections(true);
  }
  return quilmet::CResizablePropertyPage::OnSetActive();
}

qwl::BOOL CUpdateFirmware_SelectDevicePP::OnQueryCancel() {
  return m_bBusy ? qwl::FALSE : quilmet::CResizablePropertyPage::OnQueryCancel();
}

qwl::LRESULT CUpdateFirmware_SelectDevicePP::OnWizardBack() {
  return m_bBusy ? -1 : quilmet::CResizablePropertyPage::OnWizardBack();
}

void CUpdateFirmware_SelectDevicePP::FillTargetCombo() {
  const bool direct = m_pData->CanUseDirectSerial();
  m_cbTarget.ResetContent();
  int selected = -1;
  for (const TargetRow& target : Targets()) {
    bool withoutCapture = false;
    for (const FileKindRow& kind : FileKinds()) {
      withoutCapture = withoutCapture || (kind.Serves(target.target) && !kind.NeedsCapture());
    }
    if (target.needsDirectSerial && !direct) continue;
    if (!withoutCapture && !direct) continue;
    const int index = m_cbTarget.AddString(FirmwareText(target.text));
    m_cbTarget.SetItemData(index, static_cast<std::uintptr_t>(target.target));
    if (target.target == m_pData->eTarget) selected = index;
  }
  m_cbTarget.SetCurSel(selected < 0 ? 0 : selected);
}

void CUpdateFirmware_SelectDevicePP::OnTargetChanged() {
  m_pData->eTarget = GetComboSelectedItemData(m_cbTarget, Receiver);
  FillFormatCombo();
  OnFormatChanged();
}

void CUpdateFirmware_SelectDevicePP::FillFormatCombo() {
  const bool direct = m_pData->CanUseDirectSerial();
  m_cbFormat.ResetContent();
  for (const FileKindRow& kind : FileKinds()) {
    if (!kind.Serves(m_pData->eTarget) || (kind.NeedsCapture() && !direct)) continue;
    const int index = m_cbFormat.AddString(Xlate(kind.name));
    m_cbFormat.SetItemData(index, static_cast<std::uintptr_t>(kind.format));
  }
  m_cbFormat.SetCurSel(0);
}

void CUpdateFirmware_SelectDevicePP::OnFormatChanged() {
  m_pData->eFormat = GetComboSelectedItemData(m_cbFormat, LDP_TFI);
  qwl::UINT icon = 0;
  pellard::ustring note;
  if (m_pData->IsSerialUpdateFormat()) {
    icon = IDI_FW_SERIAL_NOTE;
    note = L" " + Xlate(kRequiresSerial);
  } else if (m_pData->IsFlashCardFormat()) {
    icon = IDI_FW_FLASH_NOTE;
    note = L" " + Xlate(kRequiresFlashCard);
  }
  pellard::CIcon image;
  if (icon && image.LoadFromResource(g_TessanLibApp.GetModuleState(), icon,
                                     pellard::GetSystemMetrics(qwl::SM_CXSMICON))) {
    m_wndFormatNote.SetImage(image.GetHandle());
  } else {
    m_wndFormatNote.SetImage(qwl::HICON{});
  }
  m_wndFormatNote.SetWindowText(note);
  FillCaptureCombo();
  const FileKindRow* kind = FindFileKind(m_pData->eFormat);
  const int capture = kind && kind->NeedsCapture() ? qwl::SW_SHOW : qwl::SW_HIDE;
  m_grpCapture.ShowWindow(capture);
  m_cbCapture.ShowWindow(capture);
  const int periphery = m_pData->eFormat == Native ? qwl::SW_SHOW : qwl::SW_HIDE;
  m_grpPeriphery.ShowWindow(periphery);
  m_cbPeriphery.ShowWindow(periphery);
}

void CUpdateFirmware_SelectDevicePP::FillCaptureCombo() {
  bool softBreak = false;
  bool powerOn = false;
  const TargetRow* target = FindTarget(m_pData->eTarget);
  if (target && target->needsDirectSerial) {
    powerOn = true;
  } else if (const FileKindRow* kind = FindFileKind(m_pData->eFormat)) {
    softBreak = kind->softBreak;
    powerOn = kind->powerOn;
  }
  m_cbCapture.ResetContent();
  int selected = -1;
  for (const CaptureRow& row : CaptureMethods()) {
    if ((row.method == SoftBreak && !softBreak) || (row.method == PowerOn && !powerOn)) continue;
    const int index = m_cbCapture.AddString(FirmwareText(row.text));
    m_cbCapture.SetItemData(index, static_cast<std::uintptr_t>(row.method));
    if (row.method == m_pData->eCaptureMethod) selected = index;
  }
  if (m_cbCapture.GetCount() > 0) m_cbCapture.SetCurSel(selected < 0 ? 0 : selected);
}

void CUpdateFirmware_SelectDevicePP::OnCaptureChanged() {
  m_pData->eCaptureMethod = GetComboSelectedItemData(m_cbCapture, SoftBreak);
}

void CUpdateFirmware_SelectDevicePP::FillPeripheryCombo() {
  m_cbPeriphery.ResetContent();
  int selected = -1;
  for (EDev port : kPeripheryPorts) {
    const pellard::ustring text = port == corvel::zqv::DEV_NULL
                                      ? Xlate(kDirectConnection)
                                      : pellard::ustring::format(Xlate(kViaReceiverPort).c_str(),
                                                                 corvel::zqv::DevToName(port).c_str());
    const int index = m_cbPeriphery.AddString(text);
    m_cbPeriphery.SetItemData(index, static_cast<std::uintptr_t>(port));
    if (port == m_pData->ePeripheryPort) selected = index;
  }
  m_cbPeriphery.SetCurSel(selected < 0 ? 0 : selected);
}

void CUpdateFirmware_SelectDevicePP::ShowError(const pellard::ustring& text) {
  qwl::ShowMessageBox(this, text, CTessanLibDoc::GetShortApplicationName(true), pellard::MB_ICONERROR);
}

qwl::LRESULT CUpdateFirmware_SelectDevicePP::OnWizardNext() {
  if (m_bBusy) return -1;
  BusyScope busy(m_bBusy);
  try {
    if (!FindDevice()) return -1;
  } catch (const pellard::CStdException& e) {
    e.ReportError(m_hWnd, pellard::MB_ICONERROR, kUpdateFirmwareSelectDevicePPSource, __LINE__);
    return -1;
  }
  return quilmet::CResizablePropertyPage::OnWizardNext();
}

bool CUpdateFirmware_SelectDevicePP::FindDevice() {
  tessanlib::UpdateFirmwareWizardData& d = *m_pData;
  {
    qwl::CWaitCursor wait;
    d.ReleaseConnections(true);
  }
  d.eTarget = GetComboSelectedItemData(m_cbTarget, Receiver);
  d.eFormat = GetComboSelectedItemData(m_cbFormat, LDP_TFI);
  d.eCaptureMethod = GetComboSelectedItemData(m_cbCapture, SoftBreak);
  d.ePeripheryPort = static_cast<EDev>(GetComboSelectedItemData(m_cbPeriphery, corvel::zqv::DEV_NULL));
  d.eDeviceConnectionPort = corvel::zqv::DEV_NULL;
  d.eReceiverConnectionPort = d.pReceiver ? ReceiverPortOf(d.pReceiver->GetDeviceDescription()) : corvel::zqv::DEV_NULL;
  d.nPacketSize = d.IsFlashCardFormat() ? 2048 : 512;
  if (!m_cbCapture.IsWindowVisible()) d.eCaptureMethod = d.eTarget == MC_IMU ? NoCaptureImu : NoCapture;

  const bool byLines = d.eCaptureMethod == PowerOn || d.eCaptureMethod == PowerOnEcho;
  if (byLines) {
    // Nothing answers before the power cycle, so nothing is detected.
    d.pPortSettings = d.pPort->GetSettings();
    if (!d.pReceiver) {
      if (d.pPortSettings) SetPowerOnSettings(*d.pPortSettings);
    } else {
      corvel::CZqvReceiverMate mate(d.pReceiver, 0, kUpdateFirmwareSelectDevicePPMateFactor);
      mate.GetSerialPropertySet(d.eReceiverPort, d.pDevicePortSettings);
    }
  }
  const bool native = d.eFormat == Native;
  if ((!native && !byLines) || (native && d.ePeripheryPort != corvel::zqv::DEV_NULL)) {
    if (!DetectReceiver()) return false;
    if (d.IsFlashCardFormat() && !CheckFlashSpace()) return false;
    if (d.eTarget == MC_IMU && !CheckImu()) return false;
  }
  if (d.eTarget == Periphery && native && !OpenModem()) return false;
  return true;
}

int CUpdateFirmware_SelectDevicePP::Detect(bool modem, DeviceDescriptionPtr& description) {
  tessanlib::UpdateFirmwareWizardData& d = *m_pData;
  AuxConnectionInfo info;
  // Behind a receiver: the loading receiver for a modem, the primary for a receiver.
  const std::shared_ptr<corvel::IReceiver> behind = modem ? d.pLoadingReceiver : d.pReceiver;
  if (behind) {
    return modem ? run_DetectingIntModemDlg(this, info, behind, d.ePeripheryPort, nullptr, description)
                 : run_DetectingReceiverDlg(this, info, behind, d.eReceiverPort, description);
  }
  CPortRegistry registry((L"Pyrelo\\" + d.GetKeyText()).c_str());
  const bool serial = d.ePortType == corvel::IPortAddr::Serial;
  if (serial) UseStoredSettings(registry, *d.pPort);
  const int result = modem ? run_DetectingExtModemDlg(this, info, d.pPort, nullptr, description)
                           : run_DetectingReceiverDlg(this, info, d.pPort, description);
  // The settings that found the device are the ones to try first next time.
  if (serial && result == 1 && description) {
    registry.RegWriteSerialPortSettings(d.pPort->GetAddress(), description->GetPortSettings());
  }
  return result;
}

bool CUpdateFirmware_SelectDevicePP::DetectReceiver() {
  tessanlib::UpdateFirmwareWizardData& d = *m_pData;
  DeviceDescriptionPtr description;
  if (d.pReceiver) d.pReceiver->Resume();
  if (Detect(false, description) != 1 || !description) return false;
  d.pPortSettings = description->GetPortSettings();
  d.pDevicePortSettings = description->GetDevicePortSettings();
  d.eDeviceConnectionPort = ReceiverPortOf(description);
  if (d.IsSerialUpdateFormat() && !UpdateFirmwareSelectDevicePPIsSerialPort(d.eDeviceConnectionPort)) {
    ShowError(Xlate(kNeedsSerialConnection));
    return false;
  }
  qwl::CWaitCursor wait;
  d.pLoadingReceiver = corvel::IReceiver::CreateInstance(d.pPort);
  if (d.pReceiver) d.pReceiver->Suspend();
  d.pLoadingReceiver->Open(description, corvel::IReceiver::INIT_PARAMETERS{});
  return true;
}

bool CUpdateFirmware_SelectDevicePP::CheckFlashSpace() {
  tessanlib::UpdateFirmwareWizardData& d = *m_pData;
  corvel::CZqvReceiverMate mate(d.pLoadingReceiver, 0, kUpdateFirmwareSelectDevicePPMateFactor);
  const std::set<wchar_t> letters = mate.GetDriveLetters();
  auto readFree = [&] {
    const std::int64_t free = mate.PrintDevBlkAFree();
    d.nFreeSpace = free > 0 ? static_cast<std::uint64_t>(free) : 0;
  };
  readFree();
  if (d.nFreeSpace == 0 && mate.HasIcommLocal()) {
    std::map<wchar_t, int> unmounted;
    for (wchar_t letter : letters) {
      if (letter == L'a') continue;
      const int state = mate.GetDriveMount(letter);
      if (state != kMountOn) unmounted.emplace(letter, state);
    }
    // Mounting takes an exported drive from the computer it serves: only with the user's leave.
    if (!unmounted.empty() &&
        qwl::ShowMessageBox(this, FirmwareText(IDS_FW_MOUNT_DRIVES), CTessanLibDoc::GetShortApplicationName(true),
                            pellard::MB_YESNO | pellard::MB_ICONQUESTION) == qwl::IDYES) {
      for (const auto& [letter, state] : unmounted) {
        mate.SetDriveMount(letter, kMountOn);
        d.mountedDrives.emplace(letter, RestoringMount(state));
      }
      readFree();
      const std::uint32_t start = pellard::GetTickCount();
      for (int pass = 1; d.nFreeSpace == 0; ++pass) {
        if (pass > kMountMinPasses && pellard::GetTickCount() - start > kMountWaitMs) break;
        pellard::MsgSleep(kMountPollMs);
        readFree();
      }
    }
  }
  if (d.nFreeSpace == 0) {
    ShowError(FirmwareText(IDS_FW_NO_FLASH_SPACE));
    return false;
  }
  return true;
}

bool CUpdateFirmware_SelectDevicePP::CheckImu() {
  corvel::CZqvReceiverMate mate(m_pData->pLoadingReceiver, 0, kUpdateFirmwareSelectDevicePPMateFactor);
  for (std::size_t i = 0; i < kImuRevisionPaths.size(); ++i) {
    if (!mate.IsParameterPresent(kImuRevisionPaths[i])) continue;
    if (mate.Get<int>(*kImuRevisionRows[i]) > 0) return true;
    ShowError(XlateEx(kImuNotAvailable));
    return false;
  }
  ShowError(XlateEx(kNoImuSupport));
  return false;
}

bool CUpdateFirmware_SelectDevicePP::OpenModem() {
  tessanlib::UpdateFirmwareWizardData& d = *m_pData;
  DeviceDescriptionPtr description;
  if (Detect(true, description) != 1 || !description) return false;
  qwl::CWaitCursor wait;
  d.pModem = d.pLoadingReceiver ? corvel::IModem::CreateInstance(d.pLoadingReceiver, description)
                                : corvel::IModem::CreateInstance(d.pPort, description);
  d.pModem->Open();
  return true;
}
