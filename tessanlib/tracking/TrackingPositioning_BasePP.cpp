/*
 * Keeps the base station's antenna reference point and phase centre in step through the antenna's
 * offset. The first activation reads the antenna list, both points in both coordinate forms and
 * the offset. From then on a new antenna or an edited point runs Derive, which recomputes the
 * point that is not selected. Only the pair in the form that Geodetic() reports follows these
 * changes, and Write sends that pair.
 */
#include "tessanlib/tracking/TrackingPositioning_BasePP.h"

#include <qwl/ddx.h>
#include <qwl/edit.h>
#include <qwl/waitcursor.h>

#include "quilmet/ResizableWnd.h"
#include "tessanlib/DialogHelpers.h"
#include "tessanlib/Launchers.h"
#include "tessanlib/TessanGlobalSettings.h"
#include "tessanlib/coordinates.h"
#include "tessanlib/format.h"
#include "tessanlib/tracking/TrackingResources.h"

namespace {
using namespace tessanlib::tracking;

constexpr wchar_t kTrackingPositioningBasePPSource[] = L"TrackingPositioning_BasePP";
const quilmet::CContextHelpRegistar kTrackingPositioningBasePPHelp(typeid(CTrackingPositioning_BasePP));
}  // namespace

QWL_BEGIN_MESSAGE_MAP(CTrackingPositioning_BasePP, CTrackingPage)
m.Control(qwl::BN_CLICKED, IDC_BASE_POINT_ARP, &CTrackingPositioning_BasePP::UpdatePointEnabling);
m.Control(qwl::BN_CLICKED, IDC_BASE_POINT_PC, &CTrackingPositioning_BasePP::UpdatePointEnabling);
m.Control(qwl::CBN_SELCHANGE, IDC_BASE_ANTENNA, &CTrackingPositioning_BasePP::OnAntennaSelected);
m.Control(qwl::CBN_EDITCHANGE, IDC_BASE_ANTENNA, &CTrackingPositioning_BasePP::OnAntennaTyped);
m.Control(qwl::BN_CLICKED, IDC_BASE_ARP_EDIT, &CTrackingPositioning_BasePP::OnEditReferencePoint);
m.Control(qwl::BN_CLICKED, IDC_BASE_PC_EDIT, &CTrackingPositioning_BasePP::OnEditPhaseCentre);
QWL_END_MESSAGE_MAP()

CTrackingPositioning_BasePP::XyzEditor& CTrackingPositioning_BasePP::XyzEdit() {
  static XyzEditor editor = &run_XyzCoordEditDlg;
  return editor;
}

CTrackingPositioning_BasePP::GeoEditor& CTrackingPositioning_BasePP::GeoEdit() {
  static GeoEditor editor = &run_GeoCoordEditDlg;
  return editor;
}

CTrackingPositioning_BasePP::CTrackingPositioning_BasePP(ReceiverPtr receiver)
    : CTrackingPage((EnsureTrackingResources(), std::move(receiver)), IDD_TP_BASE, IDD_TP_BASE_WIDE) {
  for (const qwl::UINT id : {IDC_BASE_ANTENNA_GROUP, IDC_BASE_ANTENNA, IDC_BASE_COORD_GROUP, IDC_BASE_POINT_ARP,
                             IDC_BASE_POINT_PC, IDC_BASE_ARP, IDC_BASE_PC, IDC_BASE_IONODET})
    AddControl(int(id), 0, 0, 1, 0);
  // The edit buttons move with the right edge and keep their width.
  for (const qwl::UINT id : {IDC_BASE_ARP_EDIT, IDC_BASE_PC_EDIT}) AddControl(int(id), 1, 0, 0, 0);
}

bool CTrackingPositioning_BasePP::Geodetic() {
  return CTessanGlobalSettings::Ref().GetCoordSystem() == CTessanGlobalSettings::Geodetic;
}

void CTrackingPositioning_BasePP::DoDataExchange(qwl::DataExchange* pDX) {
  CTrackingPage::DoDataExchange(pDX);
  qwl::DDX_Control(pDX, IDC_BASE_ANTENNA, m_cbAntenna);
  qwl::DDX_Radio(pDX, IDC_BASE_POINT_ARP, m_point);
  qwl::DDX_Text(pDX, IDC_BASE_ARP, m_arpText);
  qwl::DDX_Text(pDX, IDC_BASE_PC, m_pcText);
  qwl::DDX_Check(pDX, IDC_BASE_IONODET, m_ionodet);
}

qwl::BOOL CTrackingPositioning_BasePP::OnInitDialog() {
  CTrackingPage::OnInitDialog();
  // A newly made window has to read the receiver again on its first activation.
  m_readDone = false;
  if (qwl::Window* combo = GetDlgItem(IDC_BASE_ANTENNA)) combo->SetFont(GetGUIFonts().GetMonoFont(), qwl::TRUE);
  return qwl::TRUE;
}

void CTrackingPositioning_BasePP::ShowPoints() {
  m_arpText = Geodetic() ? Coordinates2String(m_arpGeo) : Coordinates2String(m_arpXyz);
  m_pcText = Geodetic() ? Coordinates2String(m_pcGeo) : Coordinates2String(m_pcXyz);
}

void CTrackingPositioning_BasePP::Read(corvel::CZqvReceiverMate& mate) {
  UpdateData(qwl::FALSE);  // binds the list
  // The ids and the current one are fetched before the list is cleared, so a failure here leaves
  // the list as it was.
  const std::vector<pellard::ustring> ids = mate.GetAntennaIds();
  const pellard::ustring current = mate.GetRefAntId();
  m_cbAntenna.ResetContent();
  for (const pellard::ustring& id : ids) m_cbAntenna.AddString(id);
  // Set as text and not as a selection, so an antenna that is not in the list is shown as well.
  m_cbAntenna.SetWindowText(current);
  m_arpXyz = mate.GetRefArpXyz();
  m_arpGeo = mate.GetRefArpGeo();
  m_pcXyz = mate.GetRefPosXyz();
  m_pcGeo = mate.GetRefPosGeo();
  ShowPoints();
  // Both points are written on OK: an edited one must move the other by the current antenna's
  // offset, not by none.
  m_offset = {};
  // A refusal leaves the zero offset set above, and the reading goes on.
  IfPresent([&] { m_offset = mate.GetAntennaL1Offset(current); });
  m_ionodet = 0;
  m_ionodetShown = IfPresent([&] { m_ionodet = mate.PrintRawIonodet() ? 1 : 0; });
  EnableDlgItem(IDC_BASE_IONODET, m_ionodetShown);
}

qwl::BOOL CTrackingPositioning_BasePP::OnSetActive() {
  const qwl::BOOL active = CTrackingPage::OnSetActive();
  ReadOnFirstActivation(
      m_readDone, kTrackingPositioningBasePPSource, kLineRead, [this](auto& mate) { Read(mate); }, [this] { UpdatePointEnabling(); });
  return active;
}

void CTrackingPositioning_BasePP::ShowTexts() {
  UpdateData(qwl::FALSE);
  // A position is longer than its field: the latitude first, not the height.
  for (const qwl::UINT id : {IDC_BASE_ARP, IDC_BASE_PC}) {
    if (auto* edit = dynamic_cast<qwl::Edit*>(GetDlgItem(int(id)))) edit->SetSel(0, 0);
  }
}

// Fetches the radio choice, then enables the field and edit button of the selected point only.
// EditPoint relies on this: the point it changes is the one that Derive takes as its source.
void CTrackingPositioning_BasePP::UpdatePointEnabling() {
  UpdateData(qwl::TRUE);
  ShowTexts();
  for (const qwl::UINT id : {IDC_BASE_ARP, IDC_BASE_ARP_EDIT}) EnableDlgItem(id, m_point == REFERENCE_POINT);
  for (const qwl::UINT id : {IDC_BASE_PC, IDC_BASE_PC_EDIT}) EnableDlgItem(id, m_point == PHASE_CENTRE);
}

// While a combo box reports a changed selection, its edit part still holds the previous text, so
// the id comes from the list entry. Without a selection the text is used.
void CTrackingPositioning_BasePP::OnAntennaSelected() {
  const int sel = m_cbAntenna.GetCurSel();
  ReadOffset(sel >= 0 ? m_cbAntenna.GetLBText(sel) : m_cbAntenna.GetWindowText());
}

// Runs at each change of the text, so a half-typed id is looked up too and usually ends with a
// zero offset until the id is complete.
void CTrackingPositioning_BasePP::OnAntennaTyped() {
  ReadOffset(m_cbAntenna.GetWindowText());
}

void CTrackingPositioning_BasePP::ReadOffset(const pellard::ustring& id) {
  try {
    qwl::CWaitCursor wait;
    corvel::CZqvReceiverMate mate(m_pReceiver, kMateFlags, kMateFactor);
    m_offset = mate.GetAntennaL1Offset(id);
  } catch (const pellard::CStdException&) {
    // An antenna the database does not know (or that cannot be asked) has no offset.
    m_offset = {};
  }
  // Needed after a failed lookup too, or the other point would still reflect the previous
  // antenna's offset.
  Derive();
}

// The selected point is the source and is never changed here: the phase centre is the reference
// point plus the offset, and the reference point is the phase centre minus it. With the reference
// point selected in Cartesian form, m_arpXyz and m_offset give m_pcXyz, and the geodetic pair
// stays as it was.
void CTrackingPositioning_BasePP::Derive() {
  // Brings in m_point and the ionodet box before ShowTexts writes all members back to the
  // controls. The fetch also replaces the point texts, which ShowPoints then rebuilds from the
  // positions.
  UpdateData(qwl::TRUE);
  const bool geodetic = Geodetic();
  if (m_point == REFERENCE_POINT) {
    if (geodetic) {
      GeoAddNeh(m_arpGeo, m_pcGeo, m_offset);
    } else {
      XyzAddNeh(m_arpXyz, m_pcXyz, m_offset);
    }
  } else if (geodetic) {
    GeoSubtractNeh(m_pcGeo, m_arpGeo, m_offset);
  } else {
    XyzSubtractNeh(m_pcXyz, m_arpXyz, m_offset);
  }
  ShowPoints();
  ShowTexts();
}

// The editor gets a copy that is stored only on IDOK, so a cancelled edit changes neither point.
// After a stored edit, Derive moves the other point.
void CTrackingPositioning_BasePP::EditPoint(EPoint point) {
  const bool reference = point == REFERENCE_POINT;
  int result = qwl::IDCANCEL;
  if (Geodetic()) {
    corvel::zqv::POS_GEO edited = reference ? m_arpGeo : m_pcGeo;
    result = GeoEdit()(m_pReceiver, this, edited, m_offset, reference);
    if (result == qwl::IDOK) (reference ? m_arpGeo : m_pcGeo) = edited;
  } else {
    corvel::zqv::POS_XYZ edited = reference ? m_arpXyz : m_pcXyz;
    result = XyzEdit()(m_pReceiver, this, edited, m_offset, reference);
    if (result == qwl::IDOK) (reference ? m_arpXyz : m_pcXyz) = edited;
  }
  if (result != qwl::IDOK) return;
  UpdateData(qwl::TRUE);
  ShowPoints();
  ShowTexts();
  Derive();
}

void CTrackingPositioning_BasePP::Write(corvel::CZqvReceiverMate& mate) {
  // Taken from the combo box text, so a typed id is written as well as a listed one.
  mate.SetRefAntennaId(m_cbAntenna.GetWindowText());
  if (Geodetic()) {
    mate.SetRefArpGeo(m_arpGeo);
    mate.SetRefPosGeo(m_pcGeo);
  } else {
    mate.SetRefArpXyz(m_arpXyz);
    mate.SetRefPosXyz(m_pcXyz);
  }
  if (m_ionodetShown) mate.SetIonoScintillationDetection(m_ionodet != 0);
}

void CTrackingPositioning_BasePP::OnOK() {
  // A page without a completed reading holds only default positions, which must not reach the
  // receiver.
  if (!m_readDone) return;
  WriteOnOK(kTrackingPositioningBasePPSource, kLineWrite, [this](corvel::CZqvReceiverMate& mate) { Write(mate); });
}
