// CScatterPlotSettingsDlg: edits the scatter plot's range (0.001 to 10,000,000 m), the number of
// points it keeps (2 to 100,000) and whether it joins them by lines. The caller's values change
// only on OK, and only when every entry is within its bounds.
//
// Thread safety: UI thread only.
#pragma once

#include "quilmet/SipEdit.h"
#include "tessanlib/TessanDialog.h"

class CScatterPlotSettingsDlg : public CTessanDialog {
 public:
  CScatterPlotSettingsDlg(ReceiverPtr receiver, qwl::Window* parent, double* range, unsigned* maxPoints,
                          bool* drawLines);

  qwl::BOOL OnInitDialog() override;
  void OnOK() override;
  void DoDataExchange(qwl::DataExchange* pDX) override;

 private:
  double* m_pRange;
  unsigned* m_pMaxPoints;
  bool* m_pDrawLines;
  double m_range = 1.0;
  unsigned m_maxPoints = 0;
  int m_drawLines = 0;
  quilmet::CSipEdit m_edRange;
  quilmet::CSipEdit m_edMaxPoints;
};
