// The about box: the program's icon and a read-only text with its name, version, build date and
// edition.
//
// Thread safety: UI thread only.
#pragma once

#include "quilmet/ReadOnlyEdit.h"
#include "quilmet/ResizableDialog.h"
#include "quilmet/StaticEx.h"

class CAboutDlg : public quilmet::CResizableDialog {
 public:
  explicit CAboutDlg(qwl::Window* parent = nullptr);

  // The text of the box.
  static pellard::ustring AboutText();

  qwl::BOOL OnInitDialog() override;
  void DoDataExchange(qwl::DataExchange* pDX) override;

 private:
  quilmet::CStaticEx m_stIcon;
  quilmet::CReadOnlyEdit m_edText;
};
