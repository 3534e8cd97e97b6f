/*
 * Builds a property sheet whose pages depend on which parameters the receiver has. DoModal asks
 * CollectPages for the list, adds those pages and runs the base sheet, or reports an error and
 * returns IDCANCEL. The pages are members of the sheet, so the vector holds pointers it does not
 * own.
 */
#include "tessanlib/bluetooth/BluetoothPS.h"

#include <qwl/msgbox.h>
#include <qwl/waitcursor.h>

#include <pellard/winconst.h>

#include "rcvlib/mate/mate.h"
#include "tessanlib/TessanLibApp.h"
#include "tessanlib/bluetooth/BluetoothResources.h"
#include "tessanlib/bluetooth/SimResources.h"

namespace {
using namespace tessanlib::bluetooth;
constexpr wchar_t kBluetoothPSSource[] = L"BluetoothPS";
}  // namespace

CBluetoothPS::CBluetoothPS(ReceiverPtr receiver, qwl::Window* parent)
    : CTessanPropertySheet((EnsureBluetoothResources(), receiver), IDS_BLUETOOTH_CAPTION, parent, 0, IDI_BLUETOOTH,
                           nullptr),
      m_linux(receiver),
      m_ryvex(receiver),
      m_rover(receiver) {
  m_psh.dwFlags |= qwl::PSH_NOAPPLYNOW;
}

void CBluetoothPS::CollectPages(std::vector<qwl::PropertyPage*>& pages) {
  pages.clear();
  // No receiver gives an empty list, which DoModal answers with the not-supported message.
  if (!m_pReceiver) return;
  qwl::CWaitCursor wait;
  corvel::CZqvReceiverMate mate(m_pReceiver, m_evStop, 0, corvel::CZqvReceiverMate::kDefaultFactor);
  // Either path brings in the same page, and a receiver with both still gets it once.
  if (mate.IsParameterPresent(corvel::mate::kAppBtDevice.listPath) ||
      mate.IsParameterPresent(corvel::mate::kBtsDevice.listPath)) {
    pages.push_back(&m_linux);
  }
  if (mate.IsParameterPresent(corvel::mate::kBtDevice.listPath)) {
    pages.push_back(&m_ryvex);
    pages.push_back(&m_rover);
  }
}

qwl::INT_PTR CBluetoothPS::DoModal() {
  // The pages of an earlier run are removed first; otherwise a second DoModal would add them
  // again.
  try {
    while (GetPageCount() != 0) RemovePage(0);
    std::vector<qwl::PropertyPage*> pages;
    CollectPages(pages);
    if (pages.empty()) {
      // The message is not among the strings that EnsureBluetoothResources registers, so this must
      // run before XLoadString.
      EnsureSimResources();
      qwl::AfxMessageBox(g_TessanLibApp.XLoadString(IDS_NOT_SUPPORTED), pellard::MB_ICONERROR);
      return qwl::IDCANCEL;
    }
    for (qwl::PropertyPage* page : pages) AddPage(page);
  } catch (const pellard::CStdException& e) {
    e.ReportError(m_pParentWnd ? m_pParentWnd->m_hWnd : nullptr, pellard::MB_ICONERROR, kBluetoothPSSource, kLineProbe);
    return qwl::IDCANCEL;
  }
  return CTessanPropertySheet::DoModal();
}
