/*
 * Edits caller-owned settings through private copies, so the pointers given to the constructor
 * must stay valid until the dialog closes. OnInitDialog loads the copies and pushes them to the
 * controls, DoDataExchange moves and checks them in either direction, and OnOK writes them back
 * once a read has succeeded.
 */
#include "tessanlib/status/ScatterPlotSettingsDlg.h"

#include "qwl/ddx.h"
#include "tessanlib/status/ScatterPlot.h"
#include "tessanlib/status/res/PlotResources.h"

using namespace tessanlib::status;

namespace {
constexpr unsigned kMinPoints = 2;
constexpr unsigned kMaxPoints = 100000;
}  // namespace

// The comma expression runs EnsurePlotResources before the base constructor is entered with the
// template id, which belongs to those resources.
CScatterPlotSettingsDlg::CScatterPlotSettingsDlg(ReceiverPtr receiver, qwl::Window* parent, double* range,
                                                 unsigned* maxPoints, bool* drawLines)
    : CTessanDialog((EnsurePlotResources(), std::move(receiver)), IDD_SCATTER_SETTINGS, parent, 0),
      m_pRange(range),
      m_pMaxPoints(maxPoints),
      m_pDrawLines(drawLines) {
  m_dwFlags |= 0x1 | 0x4;  // 0x4: OK in the caption bar
  for (const qwl::UINT label : {IDC_RANGE_LABEL, IDC_MAX_POINTS_LABEL}) AddControl(int(label), 0, 0, 0.1, 0);
  for (const qwl::UINT edit : {IDC_RANGE, IDC_MAX_POINTS}) AddControl(int(edit), 0.1, 0, 0.9, 0);
  AddControl(int(IDC_DRAW_LINES), 0, 0, 1, 0);
}

void CScatterPlotSettingsDlg::DoDataExchange(qwl::DataExchange* pDX) {
  CTessanDialog::DoDataExchange(pDX);
  qwl::DDX_Control(pDX, int(IDC_RANGE), m_edRange);
  qwl::DDX_Control(pDX, int(IDC_MAX_POINTS), m_edMaxPoints);
  qwl::DDX_Text(pDX, int(IDC_RANGE), m_range);
  qwl::DDV_MinMaxDouble(pDX, m_range, CScatterPlot::kMinRange, CScatterPlot::kMaxRange);
  qwl::DDX_Text(pDX, int(IDC_MAX_POINTS), m_maxPoints);
  qwl::DDV_MinMaxUInt(pDX, m_maxPoints, kMinPoints, kMaxPoints);
  qwl::DDX_Check(pDX, int(IDC_DRAW_LINES), m_drawLines);
}

qwl::BOOL CScatterPlotSettingsDlg::OnInitDialog() {
  CTessanDialog::OnInitDialog();
  m_range = *m_pRange;
  m_maxPoints = *m_pMaxPoints;
  m_drawLines = *m_pDrawLines ? 1 : 0;
  UpdateData(qwl::FALSE);
  return qwl::TRUE;
}

void CScatterPlotSettingsDlg::OnOK() {
  // A failed conversion or bounds check returns here: the dialog stays open and none of the three
  // targets has been touched, so the caller never sees a partial update.
  if (!UpdateData(qwl::TRUE)) return;
  *m_pRange = m_range;
  *m_pMaxPoints = m_maxPoints;
  *m_pDrawLines = m_drawLines != 0;
  CTessanDialog::OnOK();
}
