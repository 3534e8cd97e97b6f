// CComUpdateDriverPP2 ("Select driver for your modem"): the driver update wizard's second page,
// the template. Each activation lists the file's templates, version and description; with "Hide
// incompatible drivers" checked (the start) only those named "<model 1>;<model 2>" of the slot's
// identity, in any case. A single row is selected at once; Next (or activating a row) selects the
// template with the slot's port and its modems' rates. Errors (the receiver's, a file whose root
// or schema is not a template list, a template that cannot be read) are reported and end the
// wizard with IDCANCEL.
//
// Thread safety: UI thread only (its receiver mates wait there, each with its own cancel event).
#pragma once

#include <qwl/draw.h>
#include <qwl/listctrl.h>

#include <vector>

#include "rcvlib/mate/commodemid.h"
#include "tessanlib/TessanPropertyPage.h"
#include "tessanlib/ports/driver/TPLFile.h"

class CComUpdateDriverPP2 : public CTessanPropertyPage {
 public:
  CComUpdateDriverPP2(ReceiverPtr receiver, tessanlib::CTPLFile* file);

  void DoDataExchange(qwl::DataExchange* pDX) override;
  qwl::BOOL OnInitDialog() override;
  qwl::BOOL OnSetActive() override;
  qwl::LRESULT OnWizardNext() override;

  void FillDriverList();

  QWL_DECLARE_MESSAGE_MAP()

 private:
  corvel::CComModemId ReadSlotId() const;
  int SelectedRow() const;
  void UpdateButtons();
  void OnHideIncompatible();
  void OnSelectionChanged(qwl::NMHDR*, qwl::LRESULT* result);
  void OnActivated(qwl::NMHDR*, qwl::LRESULT* result);
  // Reports the error and ends the wizard.
  void Fail(const pellard::CStdException& e, int line);

  tessanlib::CTPLFile* m_file;
  qwl::ListCtrl m_list;
  qwl::ImageList m_images;
  std::vector<pellard::xml::Node> m_rows;  // the row's template
  qwl::BOOL m_hideIncompatible = qwl::TRUE;
};
