// CExplorerDriveInfoView: the files page's drive information: the properties of the drive chosen
// in the drive list, as the receiver's parameter cache holds them, in sections of name and value.
//
// Thread safety: UI thread only.
#pragma once

#include "quilmet/ResizableFormView.h"
#include "tessanlib/explorer/ListOfProperties.h"

class CExplorerDriveInfoView : public quilmet::CResizableFormView {
 public:
  CExplorerDriveInfoView();

  void DoDataExchange(qwl::DataExchange* pDX) override;
  void OnInitialUpdate() override;
  // The rows of the drive (0: none).
  void ShowDrive(wchar_t letter);

  CListOfProperties& List() { return m_list; }

 private:
  CListOfProperties m_list;
};
