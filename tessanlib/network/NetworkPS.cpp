#include "tessanlib/network/NetworkPS.h"

#include <qwl/msgbox.h>
#include <qwl/uiwait.h>
#include <qwl/waitcursor.h>

#include <pellard/exception.h>
#include <pellard/opening.h>
#include <pellard/translator.h>
#include <pellard/winconst.h>

#include "rcvlib/mate/mate.h"

#include "tessanlib/ReceiverFlagScope.h"
#include "tessanlib/TessanLibApp.h"
#include "tessanlib/network/NetworkResources.h"
#include "tessanlib/tracking/TrackingPage.h"

namespace {
using namespace tessanlib::network;
constexpr wchar_t kNetworkPSSource[] = L"NetworkPS";
// The subtrees whose cached values the sheet wants fresh.
constexpr const wchar_t* kNetworkPSFreshSubtrees[] = {L"net/*", L"wlan/*", L"ppp/*"};
}  // namespace

CNetworkPS::CNetworkPS(ReceiverPtr receiver, qwl::Window* parent)
    : CTessanPropertySheet((EnsureNetworkResources(), receiver), IDS_NETWORK_CAPTION, parent, 0, IDI_NETWORK,
                           nullptr),
      m_ethernet(receiver),
      m_ipv4(receiver, &m_bResetRequired),
      m_ipv6(receiver),
      m_wlan(receiver),
      m_tcpNew(receiver, &m_bResetRequired),
      m_tcpOld(receiver, &m_bResetRequired),
      m_tcpClient(receiver, &m_bResetRequired),
      m_http(receiver),
      m_ftp(receiver),
      m_ppp(receiver),
      m_cell(receiver) {
  m_psh.dwFlags |= qwl::PSH_NOAPPLYNOW;
}

CNetworkPS::~CNetworkPS() = default;

void CNetworkPS::CollectPages(std::vector<qwl::PropertyPage*>& pages) {
  pages.clear();
  // The probes run while the UI thread repaints; they are an opening, so once one goes unanswered
  // the rest are not sent and the opening fails once: a silent receiver costs one reply time-out.
  const pellard::COpening opening;
  corvel::CZqvReceiverMate mate(m_pReceiver, CTrackingPage::kMateFlags, CTrackingPage::kMateFactor);
  try {
    qwl::UiWait::WhilePainting([&] {
      auto present = [&](const wchar_t* path) { return mate.IsParameterPresent(path); };
      if (present(L"net/ip/addr")) {
        pages.push_back(&m_ethernet);
        pages.push_back(&m_ipv4);
        if (present(L"net/ip/mode")) pages.push_back(&m_ipv6);
      }
      if (present(L"wlan/mode")) pages.push_back(&m_wlan);
      if (present(L"net/tcp/a/port")) {
        pages.push_back(&m_tcpNew);
      } else if (present(L"net/tcp/port")) {
        pages.push_back(&m_tcpOld);
      }
      if (present(L"net/tcpc/enable")) pages.push_back(&m_tcpClient);
      if (present(L"net/http")) pages.push_back(&m_http);
      if (present(L"net/ftp")) pages.push_back(&m_ftp);
      try {
        mate.GetPppDebug();  // only whether the receiver has it
        if (mate.IsNodeW8() || mate.IsWQ7()) pages.push_back(&m_ppp);
      } catch (const pellard::CCommException&) {
      }
      try {
        if (!mate.GetComSlots().empty()) pages.push_back(&m_cell);
      } catch (const pellard::CCommException&) {
      }
    });
  } catch (const pellard::CWinException& e) {
    if (e.GetErrorCode() != 1460) throw;
  }
  if (pellard::opening::Silent()) {
    pages.clear();
    throw pellard::CWinException(
        PELLARD_HERE, kNetworkPSSource, 1460,
        pellard::CTranslatorInstance::Ref().Xlate(L"A connection to the receiver was lost."));
  }
}

qwl::INT_PTR CNetworkPS::DoModal() {
  CReceiverFlagScope cache(m_pReceiver);
  try {
    qwl::CWaitCursor wait;
    for (const wchar_t* subtree : kNetworkPSFreshSubtrees) m_pReceiver->InvalidateCache(subtree);
    while (GetPageCount() != 0) RemovePage(0);
    std::vector<qwl::PropertyPage*> pages;
    CollectPages(pages);
    if (pages.empty()) {
      qwl::AfxMessageBox(g_TessanLibApp.XLoadString(IDS_NOT_SUPPORTED), pellard::MB_ICONERROR);
      return qwl::IDCANCEL;
    }
    for (qwl::PropertyPage* page : pages) AddPage(page);
  } catch (const pellard::CStdException& e) {
    e.ReportError(m_pParentWnd ? m_pParentWnd->m_hWnd : nullptr, pellard::MB_ICONERROR, kNetworkPSSource, kLineProbe);
    return qwl::IDCANCEL;
  }
  const qwl::INT_PTR result = CTessanPropertySheet::DoModal();
  if (!m_bResetRequired) return result;
  if (qwl::AfxMessageBox(g_TessanLibApp.XLoadString(IDS_RESET_QUESTION),
                         pellard::MB_YESNO | pellard::MB_ICONINFORMATION) != qwl::IDYES)
    return result;
  ResetReceiver();
  return kResetResult;
}

void CNetworkPS::ResetReceiver() {
  try {
    qwl::CWaitCursor wait;
    corvel::CZqvReceiverMate mate(m_pReceiver, CTrackingPage::kMateFlags, CTrackingPage::kMateFactor);
    mate.ResetReceiver();
  } catch (const pellard::CCommException&) {
    qwl::AfxMessageBox(g_TessanLibApp.XLoadString(IDS_RESET_REFUSED), pellard::MB_ICONEXCLAMATION);
  } catch (const pellard::CStdException&) {
    // Any other failure of a resetting receiver is expected and says nothing the user can act on.
  }
}
