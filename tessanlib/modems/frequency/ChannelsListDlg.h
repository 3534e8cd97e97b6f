// CChannelsListDlg ("Frequencies"): picks any number of frequencies from the offered ones. The
// list shows each value with five decimals in text order; the caption's OK is enabled while the
// list has a current item. OK returns the chosen values in the order shown (equal values each
// their own copy); Cancel leaves the result as it was.
//
// Thread safety: UI thread only.
#pragma once

#include <qwl/listbox.h>

#include <vector>

#include "quilmet/ResizableDialog.h"

class CChannelsListDlg : public quilmet::CResizableDialog {
 public:
  CChannelsListDlg(qwl::Window* parent, const std::vector<double>& offered, std::vector<double>& chosen);

  void DoDataExchange(qwl::DataExchange* pDX) override;
  qwl::BOOL OnInitDialog() override;
  void OnOK() override;

  QWL_DECLARE_MESSAGE_MAP()

 private:
  void OnSelChange();

  const std::vector<double>* m_offered;
  std::vector<double>* m_chosen;
  quilmet::CMFCBase<qwl::ListBox> m_list;
};
