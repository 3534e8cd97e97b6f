// CExplorerDriveStandIn: what stands in the files page's right column (the drive list above the
// drive information) until those panes have their own views: an empty list that takes the focus,
// and the calls the page makes on the drive list, which it only remembers.
//
// Thread safety: UI thread only.
#pragma once

#include <set>

#include "qwl/listctrl.h"
#include "quilmet/ResizableFormView.h"

class CExplorerDriveStandIn : public quilmet::CResizableFormView {
 public:
  CExplorerDriveStandIn();

  void DoDataExchange(qwl::DataExchange* pDX) override;

  void FillDriveList(const std::set<wchar_t>& letters) { m_letters = letters; }
  void RefreshCurrentMarks() { ++m_refreshes; }
  void SetInfoView(CExplorerDriveStandIn* info) { m_info = info; }

  const std::set<wchar_t>& Letters() const { return m_letters; }
  int Refreshes() const { return m_refreshes; }
  qwl::ListCtrl& List() { return m_list; }

 private:
  std::set<wchar_t> m_letters;
  int m_refreshes = 0;
  CExplorerDriveStandIn* m_info = nullptr;
  qwl::ListCtrl m_list;
};
