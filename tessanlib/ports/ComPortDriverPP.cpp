#include "tessanlib/ports/ComPortDriverPP.h"

#include <qwl/ddx.h>
#include <qwl/sheet.h>

#include "rcvlib/mate/mate.h"
#include "tessanlib/ports/ComFilesDlg.h"
#include "tessanlib/ports/ComPortResources.h"
#include "tessanlib/ports/ComUpdateDriverWizard.h"
#include "tessanlib/ports/driver/ComUpdateDriverAux.h"

using namespace tessanlib::comport;

namespace {

constexpr wchar_t kComPortDriverPPSource[] = L"ReceiverPortComDriverPP";
constexpr int kLineUninstall = 143;
constexpr unsigned kComPortDriverPPMateFlags = 0, kComPortDriverPPMateFactor = 5;

const quilmet::CContextHelpRegistar kComPortDriverPPHelp(typeid(CReceiverPortComDriverPP));

}  // namespace

QWL_BEGIN_MESSAGE_MAP(CReceiverPortComDriverPP, CTessanPropertyPage)
m.Control(qwl::BN_CLICKED, IDC_CP_DETAILS, &CReceiverPortComDriverPP::OnDetails);
m.Control(qwl::BN_CLICKED, IDC_CP_UPDATE, &CReceiverPortComDriverPP::OnUpdate);
m.Control(qwl::BN_CLICKED, IDC_CP_UNINSTALL, &CReceiverPortComDriverPP::OnUninstall);
QWL_END_MESSAGE_MAP()

CReceiverPortComDriverPP::CReceiverPortComDriverPP(ReceiverPtr receiver, int slot)
    : CTessanPropertyPage(std::move(receiver), ComPortTemplate(IDD_COM_PORT_DRIVER), IDD_COM_PORT_DRIVER_WIDE),
      m_slot(slot) {
  for (const int id : {IDC_CP_DRIVER_NAME, IDC_CP_DRIVER_VERSION, IDC_CP_DRIVER_DESCRIPTION, IDC_CP_DETAILS_NOTE,
                       IDC_CP_UPDATE_NOTE, IDC_CP_UNINSTALL_NOTE}) {
    AddControl(id, 0, 0, 1, 0);
  }
}

void CReceiverPortComDriverPP::DoDataExchange(qwl::DataExchange* pDX) {
  CTessanPropertyPage::DoDataExchange(pDX);
  qwl::DDX_Text(pDX, IDC_CP_DRIVER_NAME, m_name);
  qwl::DDX_Text(pDX, IDC_CP_DRIVER_VERSION, m_version);
  qwl::DDX_Text(pDX, IDC_CP_DRIVER_DESCRIPTION, m_description);
}

qwl::BOOL CReceiverPortComDriverPP::OnInitDialog() {
  CTessanPropertyPage::OnInitDialog();
  m_loaded = false;
  return qwl::TRUE;
}

void CReceiverPortComDriverPP::OnOK() {
  CTessanPropertyPage::OnOK();
}

qwl::BOOL CReceiverPortComDriverPP::OnSetActive() {
  CTessanPropertyPage::OnSetActive();
  if (!m_loaded) {
    Refresh();
    m_loaded = true;
  }
  return qwl::TRUE;
}

void CReceiverPortComDriverPP::Refresh() {
  bool read = false;
  try {
    qwl::CWaitCursor wait;
    pellard::ustring id;
    read = tessanlib::ReadInstalledDriverInfo(tessanlib::CTPLUploadTarget(m_pReceiver, &m_evStop), m_slot, m_name,
                                              m_version, m_description, id);
  } catch (const pellard::CStdException&) {
  }
  // A slot without a driver and a failed read look the same: three empty fields.
  if (!read) {
    m_name.clear();
    m_version.clear();
    m_description.clear();
  }
  UpdateData(qwl::FALSE);
}

void CReceiverPortComDriverPP::OnDetails() {
  CComFilesDlg dialog(m_pReceiver, this, m_slot);
  dialog.DoModal();
}

void CReceiverPortComDriverPP::OnUpdate() {
  CComUpdateDriverWizard wizard(m_pReceiver, this, m_slot);
  if (wizard.DoModal() == qwl::ID_WIZFINISH) TellSheet();
}

void CReceiverPortComDriverPP::OnUninstall() {
  if (MessageBox(ComPortText(IDS_CP_CONFIRM_UNINSTALL), {}, pellard::MB_YESNO | pellard::MB_DEFBUTTON2) !=
      pellard::IDYES) {
    return;
  }
  try {
    qwl::CWaitCursor wait;
    corvel::CZqvReceiverMate mate(m_pReceiver, kComPortDriverPPMateFlags, kComPortDriverPPMateFactor);
    mate.StopComDriver(m_slot);
    mate.ClearComSlot(m_slot);
    TellSheet();
  } catch (const pellard::CStdException& e) {
    e.ReportError(m_hWnd, pellard::MB_ICONERROR, kComPortDriverPPSource, kLineUninstall);
  }
}

void CReceiverPortComDriverPP::TellSheet() {
  if (qwl::PropertySheet* sheet = GetParentSheet()) sheet->PostMessage(WM_COM_PORT_CHANGED, 0, 0);
}
