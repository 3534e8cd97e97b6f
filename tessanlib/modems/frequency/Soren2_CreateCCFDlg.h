// CSoren2_CreateCCFDlg ("CCF Creator"): edits a Soren2 country configuration file (".ccf"): up to
// four bands in fixed slots of one 76-byte image held in memory. Rows list the bands in slot
// order; a deleted band leaves an empty slot that the next Add fills. Add with four bands shows
// 3607. Load runs the file's read checks and shows 3289 for any failure, the image unchanged; the
// path is remembered after a good read or a CRC mismatch only. Save writes the image as it
// stands, whole or not at all, and shows any failure; its path is remembered either way. Errors
// of the file functions are shown (source Soren2_CreateCCFDlg) and leave the editor as it was.
//
// Thread safety: UI thread only.
#pragma once

#include <qwl/listctrl.h>

#include "quilmet/ResizableDialog.h"
#include "tessanlib/modems/frequency/CcfImage.h"
#include "tessanlib/modems/frequency/RadioFileStore.h"

class CSoren2_CreateCCFDlg : public quilmet::CResizableDialog {
 public:
  explicit CSoren2_CreateCCFDlg(qwl::Window* parent);

  void DoDataExchange(qwl::DataExchange* pDX) override;
  qwl::BOOL OnInitDialog() override;

  QWL_DECLARE_MESSAGE_MAP()

 private:
  void OnLoad();
  void OnSave();
  void OnAdd();
  void OnEdit();
  void OnDelete();
  void OnListItemChanged(qwl::NMHDR*, qwl::LRESULT* result);
  void OnListItemActivate(qwl::NMHDR*, qwl::LRESULT* result);

  void FillList();
  void FillRow(int row, const tessanlib::frequency::CCF_BAND& band);
  int SelectedRow() const;

  tessanlib::frequency::CCF_IMAGE m_image;
  quilmet::CMFCBase<qwl::ListCtrl> m_list;
  tessanlib::frequency::CRadioFileStore m_store;
};
