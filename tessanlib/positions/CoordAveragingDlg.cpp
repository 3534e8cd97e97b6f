#include "tessanlib/positions/CoordAveragingDlg.h"

#include <qwl/waitcursor.h>

#include "corvel/AIMRouting.h"
#include "rcvlib/mate/mate.h"
#include "tessanlib/TessanLibApp.h"
#include "tessanlib/positions/PositionsResources.h"

namespace {
using namespace tessanlib::positions;
constexpr int kCoordAveragingDlgFactor = 5;
}  // namespace

QWL_BEGIN_MESSAGE_MAP(CCoordAveragingDlg, CTessanDialog)
m.Message(qwl::WM_DESTROY, &CCoordAveragingDlg::OnDestroy);
m.Control(qwl::BN_CLICKED, IDC_FROM_RECEIVER, &CCoordAveragingDlg::OnGetFromReceiver);
m.Message(CCoordAveragingDlg::WM_POSITION, &CCoordAveragingDlg::OnPosition);
QWL_END_MESSAGE_MAP()

CCoordAveragingDlg::CCoordAveragingDlg(ReceiverPtr receiver, qwl::UINT templateId, qwl::Window* parent,
                                       const wchar_t* source, int line)
    : CTessanDialog((EnsurePositionsResources(), std::move(receiver)), templateId, parent, 0),
      m_source(source),
      m_line(line) {}

void CCoordAveragingDlg::OnGetFromReceiver() {
  try {
    if (!m_session) m_session = m_pReceiver->CreateSession(corvel::zqv::AIM_RoutingSettings{});
    if (!m_notice) m_notice = corvel::INoticeMsg::CreateInstance(m_hWnd, WM_POSITION, 0);
    if (m_listener) {
      Stop();
    } else {
      Start();
    }
  } catch (const pellard::CStdException& e) {
    e.ReportError(m_hWnd, pellard::MB_ICONERROR, m_source, m_line);
  }
}

void CCoordAveragingDlg::Start() {
  qwl::CWaitCursor wait;
  if (!m_outputChanged) {
    try {
      corvel::CZqvReceiverMate mate(m_pReceiver, 0, kCoordAveragingDlgFactor);
      std::vector<corvel::zqv::MSG> messages;
      mate.GetPortMessages(corvel::zqv::CUR_TERM, messages);
      m_savedOutput = std::move(messages);
    } catch (const pellard::CStdException&) {
      m_savedOutput.reset();
    }
  }
  m_count = 0;
  m_mean = {};
  auto listener = corvel::IStatusListener::CreateInstance(1, -1.0, 0.0, -1.0, {});
  listener->Subscribe(m_notice, corvel::IListener::EVENT_RECORDS);
  m_session->AddListener(listener);
  m_listener = listener;
  m_outputChanged = true;
  m_session->UpdateMessageOutput(true);
  m_savedCaption = GetDlgItemText(IDC_FROM_RECEIVER);
  SetStopCaption();
}

void CCoordAveragingDlg::Stop() {
  if (m_session) m_session->RemoveListener(m_listener);
  m_listener.reset();
  SetDlgItemText(IDC_FROM_RECEIVER, m_savedCaption);
}

void CCoordAveragingDlg::SetStopCaption() {
  SetDlgItemText(IDC_FROM_RECEIVER,
                 pellard::ustring::format(L"%ls (%d)", g_TessanLibApp.XLoadString(IDS_STOP), m_count));
}

qwl::LRESULT CCoordAveragingDlg::OnPosition(qwl::WPARAM wParam, qwl::LPARAM) {
  if (wParam != corvel::IListener::EVENT_RECORDS) return 0;
  try {
    corvel::IStatusListener::STATUS status;
    bool moved = false;
    while (m_listener && m_listener->GetNextStatus(status)) {
      const std::optional<corvel::zqv::POS_XYZ> p = Pick(status.position);
      if (!p) continue;
      const double n = m_count + 1;
      m_mean.X += (p->X - m_mean.X) / n;
      m_mean.Y += (p->Y - m_mean.Y) / n;
      m_mean.Z += (p->Z - m_mean.Z) / n;
      ++m_count;
      moved = true;
    }
    if (moved) {
      SetStopCaption();
      ShowMean(m_mean);
    }
  } catch (const pellard::CStdException&) {
  }
  return 0;
}

void CCoordAveragingDlg::GiveBackOutput() {
  if (!m_outputChanged) return;
  m_outputChanged = false;
  if (!m_savedOutput) return;
  try {
    corvel::CZqvReceiverMate mate(m_pReceiver, 0, kCoordAveragingDlgFactor);
    mate.SetPortMessages(corvel::zqv::CUR_TERM, *m_savedOutput);
  } catch (const pellard::CStdException&) {
  }
}

void CCoordAveragingDlg::OnDestroy() {
  try {
    if (m_session && m_listener) m_session->RemoveListener(m_listener);
    m_listener.reset();
    GiveBackOutput();
  } catch (const pellard::CStdException&) {
  }
  CTessanDialog::OnDestroy();
}
