// CComUpdateDriverPP3 ("Variables"): the driver update wizard's third page, the selected
// template's variables in name order: name, value (a choice's display text; a secret masked),
// the receiver variable it is written to ("com/a/3", none for a variable the receiver does not
// keep) and description. "Use default values of variables" (checked on each activation) locks the
// list; unchecked, "Edit Variable" (the menu or activating a row) opens the variable dialog on a
// copy and keeps what OK stored, and "Restore Defaults" puts every default back. Checking the box
// again keeps edited values. A value that cannot be shown is reported and ends the wizard.
//
// Thread safety: UI thread only.
#pragma once

#include <qwl/draw.h>
#include <qwl/listctrl.h>

#include "tessanlib/TessanPropertyPage.h"
#include "tessanlib/ports/driver/TPLFile.h"

class CComUpdateDriverPP3 : public CTessanPropertyPage {
 public:
  CComUpdateDriverPP3(ReceiverPtr receiver, tessanlib::CTPLFile* file);

  void DoDataExchange(qwl::DataExchange* pDX) override;
  qwl::BOOL OnInitDialog() override;
  qwl::BOOL OnSetActive() override;

  void FillVariableList();

  QWL_DECLARE_MESSAGE_MAP()

 private:
  int SelectedRow() const;
  void ApplyUseDefaults();
  void OnUseDefaults();
  void OnEditVariable();
  void OnUpdateEditVariable(qwl::CCmdUI* cmd);
  void OnRestoreDefaults();
  void OnUpdateRestoreDefaults(qwl::CCmdUI* cmd);
  void OnActivated(qwl::NMHDR*, qwl::LRESULT* result);
  void Fail(const pellard::CStdException& e);

  tessanlib::CTPLFile* m_file;
  qwl::ListCtrl m_list;
  qwl::ImageList m_images;
  qwl::BOOL m_useDefaults = qwl::TRUE;
};
