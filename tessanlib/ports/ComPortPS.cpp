#include "tessanlib/ports/ComPortPS.h"

#include <qwl/waitcursor.h>

#include "rcvlib/mate/mate.h"
#include "rcvlib/zqv/tables.h"
#include "tessanlib/ports/ComPortResources.h"

using namespace tessanlib::comport;

namespace {

constexpr wchar_t kComPortPSSource[] = L"ComPortPS";
constexpr int kLineSlots = 56;
constexpr unsigned kComPortPSMateFlags = 0, kComPortPSMateFactor = 5;

std::shared_ptr<corvel::IReceiver> ComPortPSWithResources(std::shared_ptr<corvel::IReceiver> receiver) {
  EnsureComPortResources();
  return receiver;
}

}  // namespace

QWL_BEGIN_MESSAGE_MAP(CComPortPS, CTessanPropertySheet)
m.Message(CReceiverPortComDriverPP::WM_COM_PORT_CHANGED, &CComPortPS::OnChanged);
QWL_END_MESSAGE_MAP()

CComPortPS::CComPortPS(ReceiverPtr receiver, qwl::Window* parent, qwl::UINT firstPage, int slot)
    : CTessanPropertySheet(ComPortPSWithResources(receiver), IDS_CP_SETTINGS, parent, firstPage, IDI_CP_MODEM, nullptr),
      m_slot(slot),
      m_modem(receiver, slot),
      m_driver(receiver, slot) {
  m_psh.dwFlags |= qwl::PSH_NOAPPLYNOW;
  m_dwFlags &= ~qwl::DWORD{4};
  AddPage(&m_modem);
  AddPage(&m_driver);
}

qwl::INT_PTR CComPortPS::DoModal() {
  try {
    qwl::CWaitCursor wait;
    corvel::CZqvReceiverMate mate(m_pReceiver, kComPortPSMateFlags, kComPortPSMateFactor);
    if (!mate.GetComSlots().contains(m_slot)) return qwl::IDCANCEL;
  } catch (const pellard::CStdException& e) {
    // No window exists yet: the box has no owner.
    e.ReportError(nullptr, pellard::MB_ICONERROR, kComPortPSSource, kLineSlots);
    return qwl::IDCANCEL;
  }
  return CTessanPropertySheet::DoModal();
}

qwl::BOOL CComPortPS::OnInitDialog() {
  CTessanPropertySheet::OnInitDialog();
  const corvel::zqv::VALUE_ENTRY* row = corvel::zqv::ComSlotTable.FindByValue(m_slot);
  SetWindowText(pellard::ustring::format(L"%ls '%ls' : %ls", ComPortText(IDS_CP_SLOT).c_str(),
                                         row ? row->name.c_str() : L"", ComPortText(IDS_CP_PROPERTIES).c_str()));
  if (qwl::Window* ok = GetDlgItem(qwl::IDOK)) ok->ShowWindow(qwl::SW_HIDE);
  if (qwl::Window* cancel = GetDlgItem(qwl::IDCANCEL)) cancel->SetWindowText(ComPortText(IDS_CP_CLOSE));
  return qwl::TRUE;
}

qwl::LRESULT CComPortPS::OnChanged(qwl::WPARAM, qwl::LPARAM) {
  // A page that was never shown reads its state when it first is.
  if (m_modem.GetSafeHwnd()) m_modem.Refresh();
  if (m_driver.GetSafeHwnd()) m_driver.Refresh();
  return 0;
}
