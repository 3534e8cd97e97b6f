/*
 * Edits the id, name, slot and two positions of one reference point and has the receiver store it.
 * OnInitDialog fetches the antenna offset and, for an existing point, the values the caller has
 * put into the receiver's current point. The two edit handlers open a coordinate dialog for one
 * position, derive the other from the offset and redraw both through ShowPositions. OnOK sends the
 * members back, with AddRefPoint as the closing step. Cartesian() is asked in each of these
 * methods and selects which pair of position members takes part.
 */
#include "tessanlib/positions/AutoSeed_NewPointDlg.h"

#include <qwl/ddx.h>
#include <qwl/msgbox.h>
#include <qwl/screen.h>
#include <qwl/waitcursor.h>

#include <typeinfo>

#include "rcvlib/mate/mate.h"
#include "tessanlib/Launchers.h"
#include "tessanlib/TessanGlobalSettings.h"
#include "tessanlib/TessanLibApp.h"
#include "tessanlib/coordinates.h"
#include "tessanlib/format.h"
#include "tessanlib/positions/PositionsResources.h"

namespace {
using namespace tessanlib::positions;
using corvel::CZqvReceiverMate;
const quilmet::CContextHelpRegistar kAutoSeedNewPointDlgHelp(typeid(CAutoSeed_NewPointDlg));
constexpr wchar_t kAutoSeedNewPointDlgSource[] = L"AutoSeed_NewPointDlg";
constexpr int kAutoSeedNewPointDlgLineRead = 121;
constexpr int kAutoSeedNewPointDlgLineWrite = 168;
constexpr int kAutoSeedNewPointDlgFactor = 5;
}  // namespace

QWL_BEGIN_MESSAGE_MAP(CAutoSeed_NewPointDlg, CTessanDialog)
m.Control(qwl::BN_CLICKED, IDC_NP_AUTO, &CAutoSeed_NewPointDlg::UpdateEnabling);
m.Control(qwl::BN_CLICKED, IDC_NP_PC_EDIT, &CAutoSeed_NewPointDlg::OnEditPhaseCentre);
m.Control(qwl::BN_CLICKED, IDC_NP_ARP_EDIT, &CAutoSeed_NewPointDlg::OnEditReferencePoint);
QWL_END_MESSAGE_MAP()

CAutoSeed_NewPointDlg::CAutoSeed_NewPointDlg(ReceiverPtr receiver, qwl::Window* parent, int slot)
    : CTessanDialog((EnsurePositionsResources(), std::move(receiver)), IDD_NEW_POINT, IDD_NEW_POINT_WIDE, parent, 0),
      m_slot(slot) {
  m_dwFlags |= 0x4;  // OK in the caption bar
  for (const qwl::UINT id : {IDC_NP_GROUP, IDC_NP_ARP_GROUP, IDC_NP_PC_GROUP, IDC_NP_ARP, IDC_NP_PC})
    AddControl(int(id), 0, 0, 1, 0);
  for (const qwl::UINT id : {IDC_NP_ARP_EDIT, IDC_NP_PC_EDIT}) AddControl(int(id), 1, 0, 0, 0);
  const bool wide = pellard::IsWideScreen();
  if (!wide) AddControl(int(IDC_NP_ID), 0, 0, 1, 0);
  for (const qwl::UINT id : {IDC_NP_NAME, IDC_NP_INDEX}) AddControl(int(id), 0, 0, 1, 0);
  if (wide) AddControl(int(IDC_NP_AUTO), 1, 0, 0, 0);
}

// Asked anew on each call, so the global setting must stay the same while the dialog is open: the
// members of the other form are neither read nor derived.
bool CAutoSeed_NewPointDlg::Cartesian() const {
  return CTessanGlobalSettings::Ref().GetCoordSystem() == CTessanGlobalSettings::Cartesian;
}

void CAutoSeed_NewPointDlg::DoDataExchange(qwl::DataExchange* pDX) {
  CTessanDialog::DoDataExchange(pDX);
  qwl::DDX_Text(pDX, IDC_NP_ID, m_id);
  qwl::DDV_MinMaxInt(pDX, m_id, 0, kMaxId);
  qwl::DDX_Text(pDX, IDC_NP_NAME, m_name);
  qwl::DDV_MaxChars(pDX, m_name, kMaxName);
  qwl::DDX_Text(pDX, IDC_NP_INDEX, m_index);
  qwl::DDV_MinMaxInt(pDX, m_index, 0, kMaxIndex);
  qwl::DDX_Check(pDX, IDC_NP_AUTO, m_auto);
  // The position texts are for display: nothing parses them back, and the coordinates written on
  // OK come from the position members.
  qwl::DDX_Text(pDX, IDC_NP_PC, m_pcText);
  qwl::DDX_Text(pDX, IDC_NP_ARP, m_arpText);
}

qwl::BOOL CAutoSeed_NewPointDlg::OnInitDialog() {
  CTessanDialog::OnInitDialog();
  try {
    qwl::CWaitCursor wait;
    CZqvReceiverMate mate(m_pReceiver, 0, kAutoSeedNewPointDlgFactor);
    // A failure here must not close the dialog, so it has its own handler. With a zero offset the
    // two positions coincide.
    try {
      m_offset = mate.GetAntennaL1Offset(mate.GetRefAntId());
    } catch (const pellard::CStdException&) {
      m_offset = {};
    }
    if (m_slot != -1) {
      m_id = mate.GetCurRefPointId();
      m_index = m_slot;
      // Auto off keeps an edited point in its slot unless the user changes Index. A new point
      // starts with Auto on.
      m_auto = 0;
      m_name = mate.GetCurRefPointName();
      if (Cartesian()) {
        m_arpXyz = mate.GetCurRefPointArpXyz();
        m_pcXyz = mate.GetCurRefPointPosXyz();
      } else {
        m_arpGeo = mate.GetCurRefPointArpGeo();
        m_pcGeo = mate.GetCurRefPointPosGeo();
      }
    }
    // Must come first: the next two calls begin by reading the controls, which would replace the
    // values just fetched with what the controls held before.
    UpdateData(qwl::FALSE);
    UpdateEnabling();
    ShowPositions();
  } catch (const pellard::CStdException& e) {
    e.ReportError(m_hWnd, pellard::MB_ICONERROR, kAutoSeedNewPointDlgSource, kAutoSeedNewPointDlgLineRead);
    EndDialog(qwl::IDCANCEL);
  }
  return qwl::TRUE;
}

void CAutoSeed_NewPointDlg::UpdateEnabling() {
  // Brings the state of the Auto box into m_auto, which the next line tests.
  UpdateData(qwl::TRUE);
  EnableDlgItem(IDC_NP_INDEX, m_auto == 0);
}

void CAutoSeed_NewPointDlg::ShowPositions() {
  // Saves what the user has typed so far. The second UpdateData writes every field, so without
  // this an edited position would reset a newly typed id or name.
  UpdateData(qwl::TRUE);
  m_arpText = Cartesian() ? Coordinates2String(m_arpXyz) : Coordinates2String(m_arpGeo);
  m_pcText = Cartesian() ? Coordinates2String(m_pcXyz) : Coordinates2String(m_pcGeo);
  UpdateData(qwl::FALSE);
}

void CAutoSeed_NewPointDlg::OnEditPhaseCentre() {
  // The receiver's live position is the phase centre itself: nothing to take off it.
  if (Cartesian()) {
    if (run_XyzCoordEditDlg(m_pReceiver, this, m_pcXyz, m_offset, false) != qwl::IDOK) return;
    XyzSubtractNeh(m_pcXyz, m_arpXyz, m_offset);
  } else {
    if (run_GeoCoordEditDlg(m_pReceiver, this, m_pcGeo, m_offset, false) != qwl::IDOK) return;
    // Fills the second argument from the first. With an offset of 0.1 in height alone, a phase
    // centre at 100.1 gives a reference point at 100.0; OnEditReferencePoint goes the other way by
    // adding.
    GeoSubtractNeh(m_pcGeo, m_arpGeo, m_offset);
  }
  ShowPositions();
}

// Mirror of OnEditPhaseCentre: any result but IDOK leaves before the other position is derived and
// the texts are redrawn.
void CAutoSeed_NewPointDlg::OnEditReferencePoint() {
  // Each live position is reduced by the offset before it joins the mean.
  if (Cartesian()) {
    if (run_XyzCoordEditDlg(m_pReceiver, this, m_arpXyz, m_offset, true) != qwl::IDOK) return;
    XyzAddNeh(m_arpXyz, m_pcXyz, m_offset);
  } else {
    if (run_GeoCoordEditDlg(m_pReceiver, this, m_arpGeo, m_offset, true) != qwl::IDOK) return;
    GeoAddNeh(m_arpGeo, m_pcGeo, m_offset);
  }
  ShowPositions();
}

void CAutoSeed_NewPointDlg::OnOK() {
  if (!UpdateData(qwl::TRUE)) return;
  // A name of blanks alone becomes empty and is refused with the dialog still open. The length
  // check ran before this, so blanks at the ends count towards the 19 characters.
  m_name.trim(std::wstring_view(L" \t"));
  if (m_name.empty()) {
    qwl::AfxMessageBox(g_TessanLibApp.XLoadString(IDS_NAME_INVALID), pellard::MB_ICONERROR);
    return;
  }
  try {
    qwl::CWaitCursor wait;
    CZqvReceiverMate mate(m_pReceiver, 0, kAutoSeedNewPointDlgFactor);
    // The current point has to be complete before AddRefPoint, which stores it as it stands at
    // that moment.
    mate.SetCurRefPointId(m_id);
    mate.SetCurRefPointName(m_name);
    if (Cartesian()) {
      mate.SetCurRefPointArpXyz(m_arpXyz);
      mate.SetCurRefPointPosXyz(m_pcXyz);
    } else {
      mate.SetCurRefPointArpGeo(m_arpGeo);
      mate.SetCurRefPointPosGeo(m_pcGeo);
    }
    // With Auto on, -1 is sent in place of the index, which had to be in range all the same.
    mate.AddRefPoint(m_auto != 0 ? -1 : m_index);
  } catch (const pellard::CStdException& e) {
    e.ReportError(m_hWnd, pellard::MB_ICONERROR, kAutoSeedNewPointDlgSource, kAutoSeedNewPointDlgLineWrite);
    EndDialog(qwl::IDCANCEL);
    return;
  }
  EndDialog(qwl::IDOK);
}
