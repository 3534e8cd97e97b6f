#include "corvelui/DetectingReceiverDlg.h"

#include <pellard/exception.h>

#include "corvelui/CorvelUIApp.h"
#include "corvelui/DetectResources.h"
#include "corvelui/Launchers.h"

namespace {

constexpr wchar_t kDetectingReceiverDlgSource[] = L"DetectingReceiverDlg";
constexpr qwl::UINT WM_RECEIVER_DETECTOR_NOTICE = qwl::WM_APP + 100;

}  // namespace

QWL_BEGIN_MESSAGE_MAP(CDetectingReceiverDlg, CDetectingDeviceDlg)
m.Message(WM_RECEIVER_DETECTOR_NOTICE, &CDetectingReceiverDlg::OnDetectorNotice);
QWL_END_MESSAGE_MAP()

CDetectingReceiverDlg::CDetectingReceiverDlg(qwl::Window* pParent, const AuxConnectionInfo* info,
                                             std::shared_ptr<corvel::IPort> port, DescriptionPtr* result)
    : CDetectingDeviceDlg(pParent, info, result) {
  m_pPort = std::move(port);
  if (!m_pPort) THROW_WIN(kDetectingReceiverDlgSource, 87);
  m_bWaitCursorOnStart = true;
}

CDetectingReceiverDlg::CDetectingReceiverDlg(qwl::Window* pParent, const AuxConnectionInfo* info,
                                             std::shared_ptr<corvel::IReceiver> receiver,
                                             corvel::zqv::EDev receiverPort, DescriptionPtr* result)
    : CDetectingDeviceDlg(pParent, info, result) {
  m_pReceiver = std::move(receiver);
  m_eDev = receiverPort;
  if (!m_pReceiver) THROW_WIN(kDetectingReceiverDlgSource, 87);
  m_pPort = m_pReceiver->GetPort();
  m_bWaitCursorOnStart = true;
}

pellard::ustring CDetectingReceiverDlg::GetTitle() const {
  return CorvelUIModule()->LoadString(m_pReceiver ? IDS_DETECTING_SECONDARY_RECEIVER : IDS_DETECTING_RECEIVER);
}

qwl::UINT CDetectingReceiverDlg::GetNoticeMessage() const { return WM_RECEIVER_DETECTOR_NOTICE; }

CDetectingDeviceDlg::Detector CDetectingReceiverDlg::MakeDetector() {
  const std::shared_ptr<corvel::IReceiverDetector> detector =
      m_pReceiver ? corvel::IReceiverDetector::CreateInstance(m_pReceiver, ReceiverPortPath(m_eDev).c_str())
                  : corvel::IReceiverDetector::CreateInstance(m_pPort);
  if (!detector) THROW_WIN(kDetectingReceiverDlgSource, 87);
  const bool restore = m_pInfo->bRestoreSettings;
  return {detector, [detector, restore] { detector->Start(restore, false, 0); }, [detector] { detector->Stop(); },
          [detector] { return detector->GetResult(); }};
}

void CDetectingReceiverDlg::ShowProgress(const corvel::IDeviceDescription& description) {
  const auto settings = m_pReceiver ? description.GetDevicePortSettings() : description.GetPortSettings();
  if (!settings || settings->GetCount() == 0) return;
  if (const auto rate = settings->GetItemById(m_pReceiver ? L"rate" : L"BaudRate"))
    m_strLine1 = Line(IDS_BAUD_RATE, rate->GetValueText(pellard::LCID_EN_US));
}

int run_DetectingReceiverDlg(qwl::Window* pParent, const AuxConnectionInfo& info,
                             std::shared_ptr<corvel::IPort> port, DeviceDescriptionPtr& description) {
  QWL_MANAGE_STATE(CorvelUIModule());
  CDetectingReceiverDlg dlg(pParent, &info, std::move(port), &description);
  return static_cast<int>(dlg.DoModal());
}

int run_DetectingReceiverDlg(qwl::Window* pParent, const AuxConnectionInfo& info,
                             std::shared_ptr<corvel::IReceiver> receiver, corvel::zqv::EDev receiverPort,
                             DeviceDescriptionPtr& description) {
  QWL_MANAGE_STATE(CorvelUIModule());
  CDetectingReceiverDlg dlg(pParent, &info, std::move(receiver), receiverPort, &description);
  return static_cast<int>(dlg.DoModal());
}
