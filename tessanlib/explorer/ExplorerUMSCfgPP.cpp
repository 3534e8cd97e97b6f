/*
 * Moves four receiver parameters to four check boxes and back, through one int member for each.
 * The first activation reads the parameters into the members and shows them; Write takes the boxes
 * back into the members and sends them. In between, clicks touch nothing but the controls and the
 * members. The parameter table and the value arrays are matched by position, so a new setting
 * needs the same place in each. m_bLoaded tells whether the boxes hold values that came from the
 * receiver, and both the read and OnOK depend on it.
 */
#include "tessanlib/explorer/ExplorerUMSCfgPP.h"

#include "qwl/ddx.h"
#include "qwl/waitcursor.h"
#include "rcvlib/mate/mate.h"
#include "tessanlib/TessanLibApp.h"
#include "tessanlib/explorer/UMSResources.h"

namespace {

using namespace tessanlib::explorer;
using corvel::CZqvReceiverMate;
namespace P = corvel::mate::P;

constexpr wchar_t kExplorerUMSCfgPPSource[] = L"ExplorerUMSCfgPP";
constexpr int kExplorerUMSCfgPPLineRead = 102;
constexpr int kExplorerUMSCfgPPLineWrite = 172;

const quilmet::CContextHelpRegistar kExplorerUMSCfgPPHelp(typeid(CExplorerUMSCfgPP));

qwl::UINT ExplorerUMSCfgPPTemplate() {
  EnsureUMSResources();
  return IDD_UMS_CFG;
}

// The settings in the order they are read and written, as the boxes show them top down.
const corvel::mate::PARAM* const kExplorerUMSCfgPPRows[] = {&P::MassStorageActive, &P::MassStorageOverwrite, &P::MassStorageAutoCopy,
                                            &P::MassStorageAutoDownload};

// The copy options only mean something while the stick is active.
constexpr qwl::UINT kOptionBoxes[] = {IDC_UMS_OVERWRITE, IDC_UMS_AUTOCOPY, IDC_UMS_AUTODOWNLOAD};

}  // namespace

QWL_BEGIN_MESSAGE_MAP(CExplorerUMSCfgPP, CTessanPropertyPage)
m.Control(qwl::BN_CLICKED, IDC_UMS_ACTIVE, &CExplorerUMSCfgPP::OnActiveClicked);
m.Control(qwl::BN_CLICKED, IDC_UMS_OVERWRITE, &CExplorerUMSCfgPP::OnOptionClicked);
m.Control(qwl::BN_CLICKED, IDC_UMS_AUTOCOPY, &CExplorerUMSCfgPP::OnOptionClicked);
m.Control(qwl::BN_CLICKED, IDC_UMS_AUTODOWNLOAD, &CExplorerUMSCfgPP::OnOptionClicked);
m.Control(qwl::BN_CLICKED, IDC_UMS_APPLY_NOW, &CExplorerUMSCfgPP::OnApplyNow);
QWL_END_MESSAGE_MAP()

CExplorerUMSCfgPP::CExplorerUMSCfgPP(ReceiverPtr receiver) : CTessanPropertyPage(std::move(receiver), ExplorerUMSCfgPPTemplate()) {
  for (const qwl::UINT id : {IDC_UMS_ACTIVE, IDC_UMS_OVERWRITE, IDC_UMS_AUTOCOPY, IDC_UMS_AUTODOWNLOAD}) {
    AddControl(int(id), 0, 0, 1, 0);
  }
  AddControl(int(IDC_UMS_APPLY_NOW), 0.5, 1, 0, 0);
}

void CExplorerUMSCfgPP::DoDataExchange(qwl::DataExchange* pDX) {
  CTessanPropertyPage::DoDataExchange(pDX);
  qwl::DDX_Check(pDX, int(IDC_UMS_ACTIVE), m_bActive);
  qwl::DDX_Check(pDX, int(IDC_UMS_OVERWRITE), m_bOverwrite);
  qwl::DDX_Check(pDX, int(IDC_UMS_AUTOCOPY), m_bAutoCopy);
  qwl::DDX_Check(pDX, int(IDC_UMS_AUTODOWNLOAD), m_bAutoDownload);
  qwl::DDX_Control(pDX, int(IDC_UMS_ACTIVE), m_btnActive);
  qwl::DDX_Control(pDX, int(IDC_UMS_OVERWRITE), m_btnOverwrite);
  qwl::DDX_Control(pDX, int(IDC_UMS_AUTOCOPY), m_btnAutoCopy);
  qwl::DDX_Control(pDX, int(IDC_UMS_AUTODOWNLOAD), m_btnAutoDownload);
  qwl::DDX_Control(pDX, int(IDC_UMS_APPLY_NOW), m_btnApplyNow);
}

qwl::BOOL CExplorerUMSCfgPP::OnInitDialog() {
  CTessanPropertyPage::OnInitDialog();
  // A new dialog window has fresh boxes, so its first activation has to read the receiver again.
  m_bLoaded = false;
  return qwl::TRUE;
}

// Reads once for each dialog window, not at each visit, so edits that are not applied yet survive
// a change of tab.
qwl::BOOL CExplorerUMSCfgPP::OnSetActive() {
  if (!m_bLoaded) {
    try {
      qwl::CWaitCursor wait;
      CZqvReceiverMate mate(m_pReceiver, 0, CZqvReceiverMate::kDefaultFactor);
      int* const values[] = {&m_bActive, &m_bOverwrite, &m_bAutoCopy, &m_bAutoDownload};
      // values[i] must belong to row i: index 1 pairs MassStorageOverwrite with m_bOverwrite. The
      // bool becomes the 1 or 0 that the check box exchange takes.
      for (std::size_t i = 0; i < std::size(kExplorerUMSCfgPPRows); ++i) *values[i] = mate.Get<bool>(*kExplorerUMSCfgPPRows[i]) ? 1 : 0;
      UpdateData(qwl::FALSE);
      EnableOptions();
      // Set last, so an exception in any step above leaves the page counted as not read.
      m_bLoaded = true;
    } catch (const pellard::CStdException& e) {
      // Some members may already hold new values and others still their old ones, so the boxes are
      // closed to input before the report appears.
      for (qwl::Button* box : {&m_btnActive, &m_btnOverwrite, &m_btnAutoCopy, &m_btnAutoDownload}) {
        box->EnableWindow(qwl::FALSE);
      }
      e.ReportError(m_hWnd, pellard::MB_ICONERROR, kExplorerUMSCfgPPSource, kExplorerUMSCfgPPLineRead);
      EndWindow(qwl::IDCANCEL);
    }
  }
  return CTessanPropertyPage::OnSetActive();
}

// Goes by m_bActive and not by the box itself, so the member must be current first: OnSetActive
// reads it from the receiver, OnActiveClicked fetches it with UpdateData.
void CExplorerUMSCfgPP::EnableOptions() {
  for (const qwl::UINT id : kOptionBoxes) {
    if (qwl::Window* box = GetDlgItem(int(id))) box->EnableWindow(m_bActive ? qwl::TRUE : qwl::FALSE);
  }
}

void CExplorerUMSCfgPP::OnActiveClicked() {
  UpdateData(qwl::TRUE);
  EnableOptions();
  m_btnApplyNow.EnableWindow(qwl::TRUE);
}

void CExplorerUMSCfgPP::OnOptionClicked() {
  m_btnApplyNow.EnableWindow(qwl::TRUE);
}

// Sends the values in table order and stops at the first exception, so after a failure the
// settings before the failing one may already be changed. The apply button is greyed only when the
// whole loop went through; after a failure it keeps its state and the write can be tried again.
bool CExplorerUMSCfgPP::Write() {
  qwl::CWaitCursor wait;
  if (!UpdateData(qwl::TRUE)) return false;
  try {
    CZqvReceiverMate mate(m_pReceiver, 0, CZqvReceiverMate::kDefaultFactor);
    // All four, changed or not; a greyed box with the value it shows.
    const int values[] = {m_bActive, m_bOverwrite, m_bAutoCopy, m_bAutoDownload};
    for (std::size_t i = 0; i < std::size(kExplorerUMSCfgPPRows); ++i) mate.Set<bool>(*kExplorerUMSCfgPPRows[i], {}, values[i] != 0);
  } catch (const pellard::CStdException& e) {
    e.ReportError(m_hWnd, pellard::MB_ICONERROR, kExplorerUMSCfgPPSource, kExplorerUMSCfgPPLineWrite);
    return false;
  }
  m_btnApplyNow.EnableWindow(qwl::FALSE);
  return true;
}

void CExplorerUMSCfgPP::OnApplyNow() {
  Write();
}

void CExplorerUMSCfgPP::OnOK() {
  // Only a page that was read writes; a failed write is told and the sheet closes all the same.
  if (m_bLoaded) {
    // A failed exchange returns before the base class's OnOK; the result of Write, by contrast, is
    // not looked at.
    if (!UpdateData(qwl::TRUE)) return;
    Write();
  }
  CTessanPropertyPage::OnOK();
}
