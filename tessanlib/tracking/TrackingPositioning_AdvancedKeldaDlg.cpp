/*
 * Edits a copy of the record's angles and switches and writes it back only when the exchange on OK
 * succeeds. The constructor loads the members from the record, OnInitDialog enables controls by
 * the record's present flags and shows the values, and DoDataExchange moves them both ways. The
 * record is held by reference, so the caller's object has to outlive the dialog.
 */
#include "tessanlib/tracking/TrackingPositioning_AdvancedKeldaDlg.h"

#include <qwl/ddx.h>
#include <qwl/screen.h>

#include "tessanlib/tracking/TrackingResources.h"

namespace {
using namespace tessanlib::tracking;

// One edited angle: its edit, its range in degrees.
struct AngleField {
  qwl::UINT id;
  double min;
  double max;
};
constexpr AngleField kHeading{IDC_AKD_HEADING, 0.0, 360.0};
constexpr AngleField kInclination{IDC_AKD_INCLINATION, -30.0, 30.0};
constexpr AngleField kHeadingShift{IDC_AKD_HEADING_SHIFT, -180.0, 180.0};
constexpr AngleField kInclinationShift{IDC_AKD_INCLINATION_SHIFT, -45.0, 45.0};

// The transfer has to come before the check: on saving, value holds the typed number only after
// DDX_Text. A typed heading of 400, for example, is then tested against 0 to 360.
void Exchange(qwl::DataExchange* pDX, const AngleField& field, double& value) {
  qwl::DDX_Text(pDX, int(field.id), value);
  qwl::DDV_MinMaxDouble(pDX, value, field.min, field.max);
}
}  // namespace

// The comma expression makes EnsureTrackingResources run before the base constructor starts on the
// template ids. The switches become 0 or 1 because the check box exchange works on int members.
CTrackingPositioning_AdvancedKeldaDlg::CTrackingPositioning_AdvancedKeldaDlg(ReceiverPtr receiver,
                                                                             qwl::Window* parent,
                                                                             AdvancedKeldaStruct& record)
    : CTessanDialog((EnsureTrackingResources(), std::move(receiver)), IDD_TP_ADV_KELDA, IDD_TP_ADV_KELDA_WIDE, parent,
                    0),
      m_record(record),
      m_heading(record.heading),
      m_inclination(record.inclination),
      m_headingShift(record.headingShift),
      m_inclinationShift(record.inclinationShift),
      m_lineBiases(record.lineBiases ? 1 : 0),
      m_cable(record.cable ? 1 : 0),
      m_smoothing(record.smoothing ? 1 : 0),
      m_headingOnly(record.headingOnly ? 1 : 0) {
  for (const qwl::UINT id : {IDC_AKD_ANGLES_GROUP, IDC_AKD_HEADING, IDC_AKD_INCLINATION, IDC_AKD_SHIFTS_GROUP,
                             IDC_AKD_HEADING_SHIFT, IDC_AKD_INCLINATION_SHIFT, IDC_AKD_SWITCHES_GROUP})
    AddControl(int(id), 0, 0, 1, 0);
  // On a wide screen the switches stand in two columns that share the extra width: of 40 units,
  // the left one grows by 20, the right one moves by 20 and grows by 20. Otherwise each takes the
  // full width.
  const bool wide = pellard::IsWideScreen();
  for (const qwl::UINT id : {IDC_AKD_LINE_BIASES, IDC_AKD_CABLE}) AddControl(int(id), 0, 0, wide ? 0.5 : 1, 0);
  for (const qwl::UINT id : {IDC_AKD_SMOOTHING, IDC_AKD_HEADING_ONLY})
    AddControl(int(id), wide ? 0.5 : 0, 0, wide ? 0.5 : 1, 0);
}

void CTrackingPositioning_AdvancedKeldaDlg::DoDataExchange(qwl::DataExchange* pDX) {
  CTessanDialog::DoDataExchange(pDX);
  Exchange(pDX, kHeading, m_heading);
  Exchange(pDX, kInclination, m_inclination);
  Exchange(pDX, kHeadingShift, m_headingShift);
  Exchange(pDX, kInclinationShift, m_inclinationShift);
  qwl::DDX_Check(pDX, IDC_AKD_LINE_BIASES, m_lineBiases);
  qwl::DDX_Check(pDX, IDC_AKD_CABLE, m_cable);
  qwl::DDX_Check(pDX, IDC_AKD_SMOOTHING, m_smoothing);
  qwl::DDX_Check(pDX, IDC_AKD_HEADING_ONLY, m_headingOnly);
}

qwl::BOOL CTrackingPositioning_AdvancedKeldaDlg::OnInitDialog() {
  CTessanDialog::OnInitDialog();
  const AdvancedKeldaStruct& r = m_record;
  // Heading and inclination share one present flag, while each shift has its own.
  EnableDlgItem(IDC_AKD_HEADING, r.anglesPresent);
  EnableDlgItem(IDC_AKD_INCLINATION, r.anglesPresent);
  EnableDlgItem(IDC_AKD_HEADING_SHIFT, r.headingShiftPresent);
  EnableDlgItem(IDC_AKD_INCLINATION_SHIFT, r.inclinationShiftPresent);
  EnableDlgItem(IDC_AKD_LINE_BIASES, r.lineBiasesPresent);
  EnableDlgItem(IDC_AKD_CABLE, r.cablePresent);
  EnableDlgItem(IDC_AKD_SMOOTHING, r.smoothingPresent);
  EnableDlgItem(IDC_AKD_HEADING_ONLY, r.headingOnlyPresent);
  UpdateData(qwl::FALSE);
  return qwl::TRUE;
}

void CTrackingPositioning_AdvancedKeldaDlg::OnOK() {
  // A failed exchange keeps the dialog open with the record untouched, since nothing is copied
  // before this test.
  if (!UpdateData(qwl::TRUE)) return;
  m_record.heading = m_heading;
  m_record.inclination = m_inclination;
  m_record.headingShift = m_headingShift;
  m_record.inclinationShift = m_inclinationShift;
  m_record.lineBiases = m_lineBiases != 0;
  m_record.cable = m_cable != 0;
  m_record.smoothing = m_smoothing != 0;
  m_record.headingOnly = m_headingOnly != 0;
  EndDialog(qwl::IDOK);
}
