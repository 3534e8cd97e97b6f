#include "tessanlib/modems/clt/CLTNMPyreloDlg.h"

#include <pellard/file.h>

#include "rcvlib/zqv/tables.h"
#include "sendrel/modempyreloexception.h"
#include "tessanlib/modems/clt/CLTResources.h"
#include "tessanlib/receiver/UpdateFirmwareResources.h"

namespace {

using namespace tessanlib::clt;
using namespace tessanlib::firmware;

constexpr CCLTLoaderDlg::StageText kCLTNMPyreloDlgStages[] = {
    {0, IDS_FW_STAGE_IDLE},      {1, IDS_FW_STAGE_CAPTURE},   {2, IDS_FW_STAGE_RAM},
    {3, IDS_FW_STAGE_FLASH},     {4, IDS_FW_STAGE_UPLOAD},    {5, IDS_FW_STAGE_RESPONSE},
    {6, IDS_FW_STAGE_INITIATED}, {7, IDS_FW_STAGE_ERASE},     {8, IDS_FW_STAGE_DONE},
};

constexpr std::pair<std::uint32_t, int> kCLTNMPyreloDlgExitCodes[] = {{3, 501}, {5, 502}, {6, 503}, {7, 504}};

}  // namespace

CCLTNMPyreloDlg::CCLTNMPyreloDlg(qwl::Window* parent, int& exitCode, const Arguments& arguments)
    : CCLTLoaderDlg(IDD_CLT_NM_PYRELO, parent, exitCode, arguments, kCLTNMPyreloDlgStages) {}

void CCLTNMPyreloDlg::Prepare() {
  m_nBaud = m_frame.Number(L"s");
  (void)m_nBaud;  // read as the other loader does; this load keeps the port's rate
  const auto firmware = m_frame.Argument(L"f");
  if (!firmware) m_frame.Fail(EXIT_FIRMWARE_MISSING);
  m_strFirmware = *firmware;
  m_frame.OpenPort();
  if (const auto path = m_frame.Argument(L"d")) m_dev = corvel::zqv::MakeDevFromPath(*path);
  m_frame.ConnectModem(m_dev);
  if (!pellard::CFile::FileExists(m_strFirmware)) m_frame.Fail(EXIT_FIRMWARE_MISSING);
}

std::shared_ptr<corvel::IFirmwareLoader> CCLTNMPyreloDlg::CreateLoader() {
  return corvel::CreateModemFirmwareLoaderInstance(m_frame.Modem(), m_strFirmware.c_str());
}

void CCLTNMPyreloDlg::FillTexts() {
  SetDlgItemText(IDC_CLT_DEVICE, m_dev ? corvel::zqv::DevToPath(static_cast<corvel::zqv::EDev>(*m_dev))
                                       : CLTText(IDS_CLT_EXTERNAL_MODEM));
  SetDlgItemText(IDC_CLT_FLASH_IMAGE, m_strFirmware);
}

int CCLTNMPyreloDlg::ExitCodeOf(const pellard::CStdException& error) const {
  return LoaderExitCode<corvel::CModemPyreloException>(error, kCLTNMPyreloDlgExitCodes);
}
