#include "corvelui/DetectingDeviceDlg.h"

#include <qwl/ddx.h>
#include <qwl/waitcursor.h>

#include <pellard/exception.h>

#include <optional>

#include "corvelui/CorvelUIApp.h"
#include "corvelui/DetectResources.h"

namespace {

constexpr wchar_t kDetectingDeviceDlgSource[] = L"DetectingDeviceDlg";
constexpr unsigned kDetectingDeviceDlgEvents[] = {1, 8, 9};

// Layout factors (move x, move y, grow x, grow y).
struct DetectingDeviceDlgLayoutRow {
  int id;
  double f[4];
};
constexpr DetectingDeviceDlgLayoutRow kDetectingDeviceDlgLayout[] = {
    {IDC_DETECT_TITLE, {0, 0, 1, 0}},   {IDC_DETECT_LINE1, {0, 0, 1, 0}}, {IDC_DETECT_LINE2, {0, 0, 1, 0}},
    {IDC_DETECT_LINE3, {0, 0, 1, 0}},   {qwl::IDCANCEL, {0.5, 0, 0, 0}},
};

}  // namespace

QWL_BEGIN_MESSAGE_MAP(CDetectingDeviceDlg, quilmet::CResizableDialog)
m.Message(qwl::WM_DESTROY, &CDetectingDeviceDlg::OnDestroy);
QWL_END_MESSAGE_MAP()

CDetectingDeviceDlg::CDetectingDeviceDlg(qwl::Window* pParent, const AuxConnectionInfo* info, DescriptionPtr* result)
    : CResizableDialog(IDD_DETECTING, pParent, 0, CorvelUIModule()), m_pInfo(info), m_pResult(result) {
  for (const auto& row : kDetectingDeviceDlgLayout) AddControl(row.id, row.f[0], row.f[1], row.f[2], row.f[3]);
}

void CDetectingDeviceDlg::DoDataExchange(qwl::DataExchange* pDX) {
  CResizableDialog::DoDataExchange(pDX);
  qwl::DDX_Control(pDX, IDC_DETECT_ANIMATION, m_animation);
  qwl::DDX_Text(pDX, IDC_DETECT_TITLE, m_strTitle);
  qwl::DDX_Text(pDX, IDC_DETECT_LINE1, m_strLine1);
  qwl::DDX_Text(pDX, IDC_DETECT_LINE2, m_strLine2);
  qwl::DDX_Text(pDX, IDC_DETECT_LINE3, m_strLine3);
}

pellard::ustring CDetectingDeviceDlg::ReceiverPortPath(corvel::zqv::EDev port) {
  using namespace corvel::zqv;
  const bool listed = (port >= DEV_SER_A && port <= DEV_SER_D) || port == DEV_MODEM_A;
  return listed ? DevToPath(port) : pellard::ustring();
}

pellard::ustring CDetectingDeviceDlg::Line(unsigned label, const pellard::ustring& value) {
  return pellard::ustring::format(L"%ls: %ls", CorvelUIModule()->LoadString(label).c_str(), value.c_str());
}

qwl::BOOL CDetectingDeviceDlg::OnInitDialog() {
  CResizableDialog::OnInitDialog();
  UpdateWindow();
  {
    std::optional<qwl::CWaitCursor> wait;
    if (m_bWaitCursorOnStart) wait.emplace();
    try {
      m_strTitle = GetTitle();
      for (auto& notice : m_notices) notice = corvel::INoticeMsg::CreateInstance(m_hWnd, GetNoticeMessage(), 0);
      StartDetector();
      if (m_detector.notifier) m_detector.start();
    } catch (const pellard::CStdException& e) {
      OnDetectorError(e);
    }
  }
  if (!m_bEnded) UpdateData(qwl::FALSE);
  return qwl::TRUE;
}

void CDetectingDeviceDlg::StartDetector() {
  StopDetector();
  try {
    m_detector = MakeDetector();
    for (std::size_t i = 0; i < m_notices.size(); ++i) m_detector.notifier->Subscribe(m_notices[i], kDetectingDeviceDlgEvents[i]);
  } catch (const pellard::CStdException& e) {
    OnDetectorError(e);
  }
}

void CDetectingDeviceDlg::StopDetector() {
  qwl::CWaitCursor wait;
  if (!m_detector.notifier) return;
  // Released whatever Stop says: a detector whose thread outlives the bounded wait ends on its own.
  Detector detector = std::move(m_detector);
  m_detector = {};
  try {
    detector.stop();
  } catch (const pellard::CStdException& e) {
    OnDetectorError(e);
  }
}

qwl::LRESULT CDetectingDeviceDlg::OnDetectorNotice(qwl::WPARAM event, qwl::LPARAM) {
  if (!m_detector.notifier || m_bClosing || m_bEnded) return 0;
  try {
    const DescriptionPtr result = m_detector.result();
    if (event == 1) {
      if (result) ShowProgress(*result);
      UpdateData(qwl::FALSE);
    } else if (event == 8) {
      *m_pResult = result;
      const auto info = result ? result->GetDeviceInfo() : nullptr;
      Finish(info && info->GetCount() != 0 ? qwl::IDOK : qwl::IDCANCEL);
    }
  } catch (const pellard::CStdException& e) {
    OnDetectorError(e);
  } catch (...) {
    // Nothing the detector may throw goes unreported.
    OnDetectorError(pellard::CWinException(PELLARD_HERE, kDetectingDeviceDlgSource, 1359));
  }
  return 0;
}

void CDetectingDeviceDlg::OnDetectorError(const pellard::CStdException& error) {
  if (m_bClosing || m_bEnded) return;
  m_bClosing = true;
  if (!m_pInfo->bSilent) error.ReportError(m_hWnd, pellard::MB_ICONERROR, kDetectingDeviceDlgSource, __LINE__);
  Finish(3);
  m_bClosing = false;
}

void CDetectingDeviceDlg::Finish(int result) {
  m_bEnded = true;
  EndDialog(result);
}

void CDetectingDeviceDlg::OnCancel() { Finish(qwl::IDCANCEL); }

void CDetectingDeviceDlg::OnDestroy() {
  m_bEnded = true;
  StopDetector();
  CResizableDialog::OnDestroy();
}
