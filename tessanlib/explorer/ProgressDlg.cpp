#include "tessanlib/explorer/ProgressDlg.h"

#include <algorithm>

#include "pellard/clock.h"
#include "pellard/systime.h"
#include "qwl/ddx.h"
#include "tessanlib/explorer/ExplorerResources.h"

namespace {

using namespace tessanlib::explorer;

constexpr wchar_t kProgressDlgSource[] = L"ProgressDlg";

qwl::UINT ProgressDlgTemplate() {
  EnsureExplorerResources();
  return IDD_PROGRESS;
}

const quilmet::CContextHelpRegistar kProgressDlgHelp(typeid(CProgressDlg));

}  // namespace

QWL_BEGIN_MESSAGE_MAP(CProgressDlg, CTessanDialog)
m.OnTimer(&CProgressDlg::OnTimer);
m.Message(qwl::WM_DESTROY, &CProgressDlg::OnDestroy);
QWL_END_MESSAGE_MAP()

CProgressDlg::CProgressDlg(ReceiverPtr receiver, qwl::Window* parent, PROGRESS_INFO info)
    : CTessanDialog(std::move(receiver), ProgressDlgTemplate(), parent, 0), m_info(std::move(info)) {
  for (const qwl::UINT id : {IDC_PROGRESS_GROUP, IDC_PROGRESS_TEXT, IDC_PROGRESS_BAR}) AddControl(int(id), 0, 0, 1, 0);
}

pellard::ustring CProgressDlg::FormatSpan(std::uint32_t ms) {
  const pellard::CSystemTimeSpan span{std::int64_t(ms)};
  return span.Format(span.GetDays() != 0 ? L"%D.%H:%M:%S" : L"%H:%M:%S");
}

void CProgressDlg::DoDataExchange(qwl::DataExchange* pDX) {
  CTessanDialog::DoDataExchange(pDX);
  qwl::DDX_Control(pDX, int(IDC_PROGRESS_BAR), m_bar);
  qwl::DDX_Text(pDX, int(IDC_PROGRESS_TEXT), m_text);
  qwl::DDX_Text(pDX, int(IDC_ELAPSED), m_elapsed);
  qwl::DDX_Text(pDX, int(IDC_REMAINING), m_remaining);
}

qwl::BOOL CProgressDlg::OnInitDialog() {
  CTessanDialog::OnInitDialog();
  SetWindowText(m_info.caption);
  GetCaptionCtrl().SetTitle(m_info.caption);
  m_text = m_info.text;
  GetCaptionCtrl().EnableButton(pellard::CCaptionCtrl::kButtonCancel, m_info.cancel ? qwl::TRUE : qwl::FALSE);
  m_startTick = pellard::GetTickCount();
  UpdateData(qwl::FALSE);
  m_bar.SetRange32(0, kBarRange);
  try {
    if (m_info.start) m_info.start(m_pReceiver, m_info.parameter, m_info.user);
    m_timer = SetTimer(kProgressTimer, kProgressPeriodMs);
  } catch (const pellard::CStdException& e) {
    Fail(e);
    return qwl::TRUE;
  }
  UpdateData(qwl::FALSE);
  return qwl::TRUE;
}

void CProgressDlg::OnTimer(std::uintptr_t id) {
  if (id != kProgressTimer) {
    Default();
    return;
  }
  try {
    Tick();
  } catch (const pellard::CStdException& e) {
    Fail(e);
  }
}

void CProgressDlg::Tick() {
  const PROGRESS_PAIR p = m_info.progress ? m_info.progress(m_pReceiver, m_info.parameter, m_info.user) : PROGRESS_PAIR{};
  // Unsigned: right across the tick counter's wrap.
  const std::uint32_t elapsed = pellard::GetTickCount() - m_startTick;
  if (p.total != 0) {
    m_bar.SetRange32(0, kBarRange);
    m_bar.SetPos(int(std::min<std::uint64_t>(p.done * kBarRange / p.total, kBarRange)));
  }
  m_elapsed = FormatSpan(elapsed);
  if (p.done != 0) {
    const std::uint64_t estimate = std::uint64_t(elapsed) * p.total / p.done;
    const std::uint64_t left = estimate > elapsed ? estimate - elapsed : 0;
    m_remaining = FormatSpan(std::uint32_t(std::min<std::uint64_t>(left, UINT32_MAX)));
  }
  UpdateData(qwl::FALSE);
  // A total of 0 says nothing about completion: closing then would report a false success.
  if (m_info.autoClose && p.total != 0 && p.done >= p.total) EndDialog(qwl::IDOK);
}

void CProgressDlg::Fail(const pellard::CStdException& e) {
  e.ReportError(m_hWnd, pellard::MB_ICONERROR, kProgressDlgSource, __LINE__);
  EndDialog(qwl::IDCANCEL);
}

void CProgressDlg::OnCancel() {
  // Without a cancel routine the operation cannot be stopped: Escape does nothing either.
  if (!m_info.cancel) return;
  if (m_info.cancel(m_pReceiver, m_info.parameter, m_info.user)) CTessanDialog::OnCancel();
}

void CProgressDlg::OnReceiverError(const pellard::CStdException& e) {
  Fail(e);
}

void CProgressDlg::OnDestroy() {
  if (m_timer) {
    KillTimer(m_timer);
    m_timer = 0;
  }
  CTessanDialog::OnDestroy();
}
