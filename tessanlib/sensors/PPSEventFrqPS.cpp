#include "tessanlib/sensors/PPSEventFrqPS.h"

#include <qwl/msgbox.h>
#include <qwl/waitcursor.h>

#include <pellard/winconst.h>

#include "tessanlib/ReceiverFlagScope.h"
#include "tessanlib/TessanLibApp.h"
#include "tessanlib/bluetooth/HardwareProbe.h"
#include "tessanlib/sensors/SensorsResources.h"

namespace {
using namespace tessanlib::sensors;
constexpr wchar_t kPPSEventFrqPSSource[] = L"PPSEventFrqPS";
// The subtrees whose cached values the sheet wants fresh.
constexpr const wchar_t* kPPSEventFrqPSFreshSubtrees[] = {L"dev/pps/*", L"dev/event/*", L"frq/*", L"osc/*"};
}  // namespace

CPPSEventFrqPS::CPPSEventFrqPS(ReceiverPtr receiver, qwl::Window* parent)
    : CTessanPropertySheet((EnsureSensorsResources(), receiver), IDS_PULSES_CAPTION, parent, 0, IDI_PULSES, nullptr),
      m_ppsA(receiver, L'a'),
      m_ppsB(receiver, L'b'),
      m_eventA(receiver, L'a'),
      m_eventB(receiver, L'b'),
      m_frq(receiver) {
  m_psh.dwFlags |= qwl::PSH_NOAPPLYNOW;
}

qwl::INT_PTR CPPSEventFrqPS::DoModal() {
  while (GetPageCount() != 0) RemovePage(0);
  CReceiverFlagScope cache(m_pReceiver);
  try {
    qwl::CWaitCursor wait;
    corvel::CZqvReceiverMate mate(m_pReceiver, CTimingPage::kMateFlags, CTimingPage::kMateFactor);
    for (const wchar_t* subtree : kPPSEventFrqPSFreshSubtrees) m_pReceiver->InvalidateCache(subtree);
    const std::pair<const wchar_t*, qwl::PropertyPage*> kPages[] = {
        {L"dev/pps/a", &m_ppsA}, {L"dev/pps/b", &m_ppsB}, {L"dev/event/a", &m_eventA}, {L"dev/event/b", &m_eventB}};
    for (const auto& [tree, page] : kPages) {
      if (mate.IsParameterPresent(tree)) AddPage(page);
    }
    if (mate.IsParameterPresent(L"frq") || mate.IsParameterPresent(L"osc")) AddPage(&m_frq);
  } catch (const pellard::CStdException& e) {
    e.ReportError(m_pParentWnd ? m_pParentWnd->m_hWnd : nullptr, pellard::MB_ICONERROR, kPPSEventFrqPSSource, kLineProbe);
    return qwl::IDCANCEL;
  }
  if (GetPageCount() == 0) {
    tessanlib::bluetooth::ReportNotSupported();
    return qwl::IDCANCEL;
  }
  return CTessanPropertySheet::DoModal();
}
