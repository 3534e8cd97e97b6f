#include "tessanlib/ports/ComPortModemPP.h"

#include <qwl/ddx.h>

#include "rcvlib/mate/commodemid.h"
#include "tessanlib/ports/ComPortModemDetection.h"
#include "tessanlib/ports/ComPortResources.h"

using namespace tessanlib::comport;

namespace {

constexpr wchar_t kComPortModemPPSource[] = L"ReceiverPortComModemPP";
constexpr int kComPortModemPPLineRefresh = 60, kLineDetect = 94;
constexpr unsigned kComPortModemPPMateFlags = 0, kComPortModemPPMateFactor = 5;

const quilmet::CContextHelpRegistar kComPortModemPPHelp(typeid(CReceiverPortComModemPP));

}  // namespace

QWL_BEGIN_MESSAGE_MAP(CReceiverPortComModemPP, CTessanPropertyPage)
m.Control(qwl::BN_CLICKED, IDC_CP_DETECT, &CReceiverPortComModemPP::OnDetect);
QWL_END_MESSAGE_MAP()

CReceiverPortComModemPP::CReceiverPortComModemPP(ReceiverPtr receiver, int slot)
    : CTessanPropertyPage(std::move(receiver), ComPortTemplate(IDD_COM_PORT_MODEM), IDD_COM_PORT_MODEM_WIDE),
      m_slot(slot) {
  for (const int id : {IDC_CP_PORT, IDC_CP_RADIO, IDC_CP_CELL}) AddControl(id, 0, 0, 1, 0);
  AddControl(IDC_CP_DETECT, 0.5, 1, 0, 0);
}

void CReceiverPortComModemPP::DoDataExchange(qwl::DataExchange* pDX) {
  CTessanPropertyPage::DoDataExchange(pDX);
  qwl::DDX_Text(pDX, IDC_CP_PORT, m_port);
  qwl::DDX_Text(pDX, IDC_CP_RADIO, m_radio);
  qwl::DDX_Text(pDX, IDC_CP_CELL, m_cell);
}

qwl::BOOL CReceiverPortComModemPP::OnInitDialog() {
  CTessanPropertyPage::OnInitDialog();
  return qwl::TRUE;
}

qwl::BOOL CReceiverPortComModemPP::OnSetActive() {
  CTessanPropertyPage::OnSetActive();
  Refresh();
  return qwl::TRUE;
}

void CReceiverPortComModemPP::Refresh() {
  try {
    qwl::CWaitCursor wait;
    auto mate = std::make_shared<corvel::CZqvReceiverMate>(m_pReceiver, kComPortModemPPMateFlags, kComPortModemPPMateFactor);
    const corvel::CComModemId id(mate, static_cast<unsigned>(m_slot));
    m_port = id.GetPort() == corvel::zqv::DEV_NULL ? pellard::ustring() : corvel::EDev2String(id.GetPort());
    m_radio = FormatComPortModemText(id, true, true);
    m_cell = FormatComPortModemText(id, false, true);
    UpdateData(qwl::FALSE);
  } catch (const pellard::CStdException& e) {
    UpdateData(qwl::FALSE);
    e.ReportError(m_hWnd, pellard::MB_ICONERROR, kComPortModemPPSource, kComPortModemPPLineRefresh);
    EndWindow(qwl::IDCANCEL);
  }
}

void CReceiverPortComModemPP::OnDetect() {
  try {
    DetectComPortModem(this, m_pReceiver, m_slot);
  } catch (const pellard::CStdException& e) {
    e.ReportError(m_hWnd, pellard::MB_ICONERROR, kComPortModemPPSource, kLineDetect);
  }
  Refresh();
}
