#include "tessanlib/explorer/ReceiverFileExplorerPS.h"

#include <qwl/waitcursor.h>

#include "rcvlib/mate/mate.h"
#include "rcvlib/zqv/fwversion.h"
#include "tessanlib/ReceiverFlagScope.h"
#include "tessanlib/explorer/ExplorerResources.h"

namespace {

using namespace tessanlib::explorer;
using corvel::CZqvReceiverMate;

constexpr wchar_t kReceiverFileExplorerPSSource[] = L"ReceiverFileExplorerPS";
constexpr int kModalLine = 107;
// From this firmware on the receiver converts its files to RINEX itself.
constexpr corvel::zqv::FW_VERSION kRinexFirmware{5, 1, 0, 0};
// The trees whose cached values the pages want fresh.
constexpr const wchar_t* kReceiverFileExplorerPSFreshSubtrees[] = {L"log/*", L"rinex/*", L"net/ftppush/*"};

std::shared_ptr<corvel::IReceiver> ReceiverFileExplorerPSResources(std::shared_ptr<corvel::IReceiver> receiver) {
  EnsureExplorerResources();
  return receiver;
}

}  // namespace

CReceiverFileExplorerPS::CReceiverFileExplorerPS(ReceiverPtr receiver, qwl::Window* parent, qwl::UINT selectPage)
    : CTessanPropertySheet(ReceiverFileExplorerPSResources(std::move(receiver)), IDS_EXPLORER, parent, selectPage, IDI_EXPLORER, nullptr),
      m_account(m_pReceiver),
      m_pageLogs(m_pReceiver, &m_pageRotation, [this] { return m_pageRotation.GetPeriod(); }),
      m_pageRotation(m_pReceiver),
      m_pageRinex(m_pReceiver, &m_account),
      m_pageFtpPush(m_pReceiver, &m_account),
      m_pageFiles(m_pReceiver),
      m_pageStickFiles(m_pReceiver),
      m_pageStickSettings(m_pReceiver) {
  m_psh.dwFlags |= qwl::PSH_NOAPPLYNOW;
  AddPages();
}

void CReceiverFileExplorerPS::AddPages() {
  qwl::CWaitCursor wait;
  AddPage(&m_pageLogs);
  try {
    CZqvReceiverMate mate(m_pReceiver, 0, CZqvReceiverMate::kDefaultFactor);
    if (!mate.HasExtBoard()) AddPage(&m_pageRotation);
    if (mate.GetFirmwareVersion().Compare(kRinexFirmware) >= 0) {
      mate.GetRinexStart();  // only whether the receiver answers on or off
      AddPage(&m_pageRinex);
    }
  } catch (const pellard::CStdException&) {
  }
  try {
    CZqvReceiverMate mate(m_pReceiver, 0, CZqvReceiverMate::kDefaultFactor);
    mate.GetFtpPushLogging();
    AddPage(&m_pageFtpPush);
  } catch (const pellard::CCommException&) {
    // A receiver without FTP push refuses the parameter.
  }
  AddPage(&m_pageFiles);
  try {
    CZqvReceiverMate mate(m_pReceiver, 0, CZqvReceiverMate::kDefaultFactor);
    mate.GetMassStorageMount();  // only whether the receiver answers on or off
    AddPage(&m_pageStickFiles);
    AddPage(&m_pageStickSettings);
  } catch (const pellard::CStdException&) {
  }
}

qwl::BOOL CReceiverFileExplorerPS::OnInitDialog() {
  CTessanPropertySheet::OnInitDialog();
  return qwl::TRUE;
}

qwl::INT_PTR CReceiverFileExplorerPS::DoModal() {
  CReceiverFlagScope cache(m_pReceiver);
  try {
    for (const wchar_t* subtree : kReceiverFileExplorerPSFreshSubtrees) m_pReceiver->InvalidateCache(subtree);
    const qwl::INT_PTR result = CTessanPropertySheet::DoModal();
    if (result == qwl::IDOK) m_account.Apply();
    return result;
  } catch (const pellard::CStdException& e) {
    e.ReportError(m_pParentWnd ? m_pParentWnd->m_hWnd : nullptr, pellard::MB_ICONERROR, kReceiverFileExplorerPSSource, kModalLine);
    return qwl::IDCANCEL;
  }
}
