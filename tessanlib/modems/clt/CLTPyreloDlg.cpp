#include "tessanlib/modems/clt/CLTPyreloDlg.h"

#include <pellard/exception.h>
#include <pellard/file.h>

#include <array>

#include "rcvlib/mate/mate.h"
#include "tavrin/transfer/pyreloexception.h"
#include "tessanlib/modems/clt/CLTResources.h"
#include "tessanlib/receiver/UpdateFirmwareResources.h"

namespace {

using namespace tessanlib::clt;
using namespace tessanlib::firmware;

constexpr unsigned kCLTPyreloDlgMateFactor = 5;

constexpr CCLTLoaderDlg::StageText kCLTPyreloDlgStages[] = {
    {0, IDS_FW_STAGE_IDLE},
    {1, IDS_FW_STAGE_CAPTURE},
    {2, IDS_FW_STAGE_RAM},
    {3, IDS_FW_STAGE_FLASH},
    {5, IDS_FW_STAGE_RESPONSE},
};

// By meaning, not by the loader's numbers: the tool's callers know 106 as "No response from the
// device." and 107 as "Unable to capture the device.", the loader numbers these two the other way.
constexpr std::pair<std::uint32_t, int> kCLTPyreloDlgExitCodes[] = {
    {corvel::CPyreloException::LOADER_NOT_COMPATIBLE, 102}, {corvel::CPyreloException::IMAGE_NOT_COMPATIBLE, 103},
    {corvel::CPyreloException::LOADER_TOO_OLD, 104},        {corvel::CPyreloException::LOADER_CHECKSUM, 105},
    {corvel::CPyreloException::NO_RESPONSE, 106},           {corvel::CPyreloException::CAPTURE_FAILED, 107},
};

bool CLTPyreloDlgIs(const std::optional<pellard::ustring>& value, const wchar_t* text) {
  return value && pellard::CompareNoCase(*value, text) == 0;
}

}  // namespace

CCLTPyreloDlg::CCLTPyreloDlg(qwl::Window* parent, int& exitCode, const Arguments& arguments)
    : CCLTLoaderDlg(IDD_CLT_PYRELO, parent, exitCode, arguments, kCLTPyreloDlgStages) {}

void CCLTPyreloDlg::Prepare() {
  m_nBaud = m_frame.Number(L"s");
  m_frame.OpenPort();
  m_bPowerBoard = CLTPyreloDlgIs(m_frame.Argument(L"d"), L"pbr");
  if (CLTPyreloDlgIs(m_frame.Argument(L"c"), L"soft")) {
    m_frame.Connect();
    m_nCaptureMethod = corvel::IFirmwareLoader::CAPTURE_BY_COMMAND;
  } else {
    m_nCaptureMethod = corvel::IFirmwareLoader::CAPTURE_BY_LINES;
  }
  m_strRamImage = m_frame.Argument(L"r").value_or(m_bPowerBoard ? L"powbrd.ldr" : L"ramimage.ldr");
  m_strFlashImage = m_frame.Argument(L"f").value_or(m_bPowerBoard ? L"" : L"main.ldp");
  if (!pellard::CFile::FileExists(m_strRamImage)) m_frame.Fail(EXIT_RAM_IMAGE_MISSING);
  if (!m_bPowerBoard && !pellard::CFile::FileExists(m_strFlashImage)) m_frame.Fail(EXIT_FLASH_IMAGE_MISSING);
}

std::shared_ptr<corvel::IFirmwareLoader> CCLTPyreloDlg::CreateLoader() {
  return corvel::IFirmwareLoader::CreateInstance(m_frame.Port(), false, 0, m_nCaptureMethod, m_strRamImage.c_str(),
                                                 m_strFlashImage.c_str());
}

void CCLTPyreloDlg::FillTexts() {
  SetDlgItemText(IDC_CLT_DEVICE, CLTText(m_bPowerBoard ? IDS_FW_TARGET_POWER_BOARD : IDS_CLT_RECEIVER_DEVICE));
  SetDlgItemText(IDC_CLT_CAPTURE, CLTText(m_nCaptureMethod == corvel::IFirmwareLoader::CAPTURE_BY_LINES
                                              ? IDS_FW_POWER_ON
                                              : IDS_FW_SOFT_BREAK));
  SetDlgItemText(IDC_CLT_RAM_IMAGE, m_strRamImage);
  SetDlgItemText(IDC_CLT_FLASH_IMAGE, m_strFlashImage);
}

int CCLTPyreloDlg::ExitCodeOf(const pellard::CStdException& error) const {
  return LoaderExitCode<corvel::CPyreloException>(error, kCLTPyreloDlgExitCodes);
}

void CCLTPyreloDlg::SwitchRate(const std::shared_ptr<corvel::IPropertySet>& settings, int rate) {
  if (m_frame.Receiver()) {
    corvel::CZqvReceiverMate mate(m_frame.Receiver(), 0, kCLTPyreloDlgMateFactor);
    mate.SetPortRate(corvel::zqv::CUR_TERM,
                     corvel::zqv::CBaudRateWrapper(pellard::ustring::format(L"%d", rate)).Get());
  }
  m_frame.Port()->SetSettings(settings);
}

void CCLTPyreloDlg::BeforeStart() {
  m_nSavedBaud = 0;
  if (m_nBaud == 0) return;
  const auto settings = m_frame.Port()->GetSettings();
  pellard::Variant current;
  if (!settings || !settings->GetValueById(L"BaudRate", &current)) return;
  if (pellard::VariantChangeType(pellard::LCID_EN_US, pellard::VT_INT, current, 0)) m_nSavedBaud = current.intVal();
  const bool accepted = settings->SetValueById(L"BaudRate", pellard::Variant::Int(m_nBaud));
  if (accepted && m_nSavedBaud != m_nBaud) SwitchRate(settings, m_nBaud);
}

void CCLTPyreloDlg::AfterStop() {
  if (m_nSavedBaud == 0 || m_nSavedBaud == m_nBaud) {
    m_nSavedBaud = 0;
    return;
  }
  const auto settings = m_frame.Port()->GetSettings();
  if (settings) settings->SetValueById(L"BaudRate", pellard::Variant::Int(m_nSavedBaud));
  // The receiver answers at the loading rate until it is told the old one.
  SwitchRate(settings, m_nSavedBaud);
  m_nSavedBaud = 0;
}

void CCLTPyreloDlg::OnStage(int stage) {
  const bool capture = m_nCaptureMethod == corvel::IFirmwareLoader::CAPTURE_BY_LINES &&
                       stage == static_cast<int>(corvel::IFirmwareLoader::STAGE_CAPTURE);
  if (capture) {
    if (!m_tip.IsAlive()) m_tip.Create(this, {0, 0}, 0, 0);
  } else if (m_tip.IsAlive()) {
    m_tip.DestroyWindow();
  }
}
