#include "corvelui/DetectingModemDlg.h"

#include <pellard/exception.h>
#include <pellard/translator.h>

#include "corvelui/CorvelUIApp.h"
#include "corvelui/DetectResources.h"
#include "corvelui/Launchers.h"

namespace {

constexpr wchar_t kDetectingModemDlgSource[] = L"DetectingModemDlg";
constexpr qwl::UINT WM_DETECTING_MODEM_PORT_NOTICE = qwl::WM_APP + 2;

}  // namespace

QWL_BEGIN_MESSAGE_MAP(CDetectingModemDlg, CDetectingDeviceDlg)
m.Message(WM_DETECTING_MODEM_PORT_NOTICE, &CDetectingModemDlg::OnDetectorNotice);
QWL_END_MESSAGE_MAP()

CDetectingModemDlg::CDetectingModemDlg(qwl::Window* pParent, const AuxConnectionInfo* info,
                                       std::shared_ptr<corvel::IPort> port,
                                       std::shared_ptr<const corvel::IModem> primary, DescriptionPtr* result)
    : CDetectingDeviceDlg(pParent, info, result), m_pPrimary(std::move(primary)) {
  m_pPort = std::move(port);
}

CDetectingModemDlg::CDetectingModemDlg(qwl::Window* pParent, const AuxConnectionInfo* info,
                                       std::shared_ptr<corvel::IReceiver> receiver, corvel::zqv::EDev receiverPort,
                                       std::shared_ptr<const corvel::IModem> primary, DescriptionPtr* result)
    : CDetectingDeviceDlg(pParent, info, result), m_pPrimary(std::move(primary)) {
  m_pReceiver = std::move(receiver);
  m_eDev = receiverPort;
}

pellard::ustring CDetectingModemDlg::GetTitle() const {
  return CorvelUIModule()->LoadString(m_pPrimary ? IDS_DETECTING_SECONDARY_MODEM : IDS_DETECTING_PRIMARY_MODEM);
}

qwl::UINT CDetectingModemDlg::GetNoticeMessage() const { return WM_DETECTING_MODEM_PORT_NOTICE; }

CDetectingDeviceDlg::Detector CDetectingModemDlg::MakeDetector() {
  const unsigned flags = m_pInfo->bModemDetectOption ? corvel::IModemDetector::FLAG_COMMAND_MODE : 0u;
  const std::shared_ptr<corvel::IModemDetector> detector =
      m_pReceiver ? corvel::IModemDetector::CreateInstance(
                        m_pReceiver, ReceiverPortPath(m_eDev).c_str(), flags, m_pPrimary)
                  : corvel::IModemDetector::CreateInstance(m_pPort, flags, m_pPrimary);
  if (!detector) THROW_WIN(kDetectingModemDlgSource, 87);
  m_pDetector = detector;
  return {detector, [detector] { detector->Start(); }, [detector] { detector->Stop(); },
          [detector] { return detector->GetResults(); }};
}

void CDetectingModemDlg::ShowProgress(const corvel::IDeviceDescription& description) {
  // Which models the try asks, under the line of its settings: a person sees the wait move on.
  const pellard::ustring trying = m_pDetector ? m_pDetector->GetTrying() : pellard::ustring();
  pellard::ustring& tryingLine = m_pReceiver ? m_strLine3 : m_strLine2;
  tryingLine = trying.empty() ? pellard::ustring() : Line(IDS_TRYING, trying);
  if (!m_pReceiver) {
    const auto addr = m_pPort ? m_pPort->GetAddress() : nullptr;
    if (!addr || addr->GetType() != corvel::IPortAddr::Serial) return;
    const auto settings = description.GetPortSettings();
    if (!settings) return;
    if (const auto rate = settings->GetItemById(L"BaudRate"))
      m_strLine1 = Line(IDS_BAUD_RATE, rate->GetValueText(pellard::LCID_EN_US));
    return;
  }
  const auto settings = description.GetDevicePortSettings();
  const bool serial = m_eDev >= corvel::zqv::DEV_SER_A && m_eDev <= corvel::zqv::DEV_SER_D;
  if (!settings || settings->GetCount() == 0 || !serial) return;
  const auto rate = settings->GetItemById(L"rate");
  if (!rate) return;
  std::wstring text = rate->GetValueText(pellard::LCID_EN_US);
  pellard::CTranslatorInstance::Ref().XlateEx(text);
  m_strLine1 = Line(IDS_PORT, corvel::zqv::DevToPath(m_eDev));
  m_strLine2 = Line(IDS_BAUD_RATE, text);
}

int run_DetectingExtModemDlg(qwl::Window* pParent, const AuxConnectionInfo& info,
                             std::shared_ptr<corvel::IPort> port, std::shared_ptr<const corvel::IModem> primary,
                             DeviceDescriptionPtr& description) {
  QWL_MANAGE_STATE(CorvelUIModule());
  CDetectingModemDlg dlg(pParent, &info, std::move(port), std::move(primary), &description);
  return static_cast<int>(dlg.DoModal());
}

int run_DetectingIntModemDlg(qwl::Window* pParent, const AuxConnectionInfo& info,
                             std::shared_ptr<corvel::IReceiver> receiver, corvel::zqv::EDev receiverPort,
                             std::shared_ptr<const corvel::IModem> primary, DeviceDescriptionPtr& description) {
  QWL_MANAGE_STATE(CorvelUIModule());
  CDetectingModemDlg dlg(pParent, &info, std::move(receiver), receiverPort, std::move(primary), &description);
  return static_cast<int>(dlg.DoModal());
}
