/*
 * Decides which pages to show by asking the receiver, runs the sheet and settles its result.
 * DoModal makes a mate just for AddPages and, once the sheet has closed, lets a result stored by
 * m_advanced replace the base's; only then is a reset considered. The pages are members, so
 * m_advanced is still there to be asked after the sheet has closed.
 */
#include "tessanlib/tracking/TrackingPositioningPS.h"

#include <qwl/msgbox.h>
#include <qwl/uiwait.h>
#include <qwl/waitcursor.h>

#include <optional>

#include <pellard/translator.h>
#include <pellard/winconst.h>

#include "tessanlib/tracking/TrackingResources.h"

namespace {
using namespace tessanlib::tracking;
constexpr wchar_t kTrackingPositioningPSSource[] = L"TrackingPositioningPS";
}  // namespace

CTrackingPositioningPS::CTrackingPositioningPS(ReceiverPtr receiver, qwl::Window* parent)
    : CTessanPropertySheet((EnsureTrackingResources(), receiver), IDS_TRACKING_CAPTION, parent, 0, IDI_TRACKING,
                           nullptr),
      m_antenna(receiver),
      m_obs(receiver),
      m_obsRtk3(receiver),
      m_general(receiver),
      m_base(receiver),
      m_rtk(receiver),
      m_ppp(receiver),
      m_hd2(receiver),
      m_kelda(receiver),
      m_advanced(receiver) {
  // PSH_NOAPPLYNOW removes the Apply button, which leaves OK as the way to hand in edits.
  m_psh.dwFlags |= qwl::PSH_NOAPPLYNOW;
}

CTrackingPositioningPS::~CTrackingPositioningPS() = default;

void CTrackingPositioningPS::AddPages(corvel::CZqvReceiverMate& mate) {
  // The probes run while the UI thread repaints; the pages are added on it afterwards.
  struct Found {
    std::optional<int> rtkEngine;
    bool rtk = false;
    bool ppp = false;
  };
  const Found found = qwl::UiWait::WhilePainting([&mate] {
    Found f;
    try {
      f.rtkEngine = mate.GetRtkEngineVersion();
    } catch (const pellard::CCommException&) {
    }
    f.rtk = CTrackingPage::IfPresent([&] { mate.GetRtkEngineVersion(); });
    f.ppp = mate.IsParameterPresent(L"/par/pos/ppp/source");
    return f;
  });
  while (GetPageCount() != 0) RemovePage(0);
  // The sheet is empty at this point, so calling DoModal again does not add a page twice.
  AddPage(&m_antenna);
  // Engine 3 gets m_obsRtk3, another version m_obs, and no version neither. The cast gives both
  // branches one pointer type, which the conditional needs.
  if (found.rtkEngine) AddPage(*found.rtkEngine == 3 ? static_cast<qwl::PropertyPage*>(&m_obsRtk3) : &m_obs);
  AddPage(&m_general);
  AddPage(&m_base);
  if (found.rtk) AddPage(&m_rtk);
  if (found.ppp) AddPage(&m_ppp);
  AddPage(&m_hd2);
  AddPage(&m_kelda);
  AddPage(&m_advanced);
}

qwl::INT_PTR CTrackingPositioningPS::DoModal() {
  try {
    qwl::CWaitCursor wait;
    corvel::CZqvReceiverMate mate(m_pReceiver, CTrackingPage::kMateFlags, CTrackingPage::kMateFactor);
    AddPages(mate);
  } catch (const pellard::CStdException& e) {
    e.ReportError(m_pParentWnd ? m_pParentWnd->m_hWnd : nullptr, pellard::MB_ICONERROR, kTrackingPositioningPSSource, kLineProbe);
    return qwl::IDCANCEL;
  }
  // The probing mate has gone out of scope, so it does not exist beside the mates the pages make.
  qwl::INT_PTR result = CTessanPropertySheet::DoModal();
  // If the base returns IDOK although m_advanced stored 4, the result becomes 4 and the reset
  // follows.
  if (const std::optional<int> ended = m_advanced.EndResult()) result = *ended;
  if (result == kResetResult) ResetReceiver();
  return result;
}

void CTrackingPositioningPS::ResetReceiver() {
  // Both handlers swallow their exception, so DoModal returns 4 whether or not the reset worked.
  try {
    corvel::CZqvReceiverMate mate(m_pReceiver, CTrackingPage::kMateFlags, CTrackingPage::kMateFactor);
    mate.ResetReceiver();
  } catch (const pellard::CCommException&) {
    qwl::AfxMessageBox(pellard::CTranslatorInstance::Ref().Xlate(L"The receiver refused the reset."),
                       pellard::MB_ICONEXCLAMATION);
  } catch (const pellard::CStdException&) {
    // Any other failure of a resetting receiver is expected and says nothing the user can act on.
  }
}
