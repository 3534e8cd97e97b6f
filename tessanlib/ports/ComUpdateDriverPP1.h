// CComUpdateDriverPP1 ("Select driver source"): the driver update wizard's first page, the
// template file. It starts on the data folder's Modems.tpl with "Use default" checked (the path
// field and the browse button then stay disabled); unchecked, the path is typed or browsed. Every
// change of the path loads the file and shows its version, "File not found." when it does not
// load, or the error's text (the code number of a template error). Next refuses a file that does
// not load ("Enter valid driver file name"); an error while loading is reported and ends the
// wizard with IDCANCEL.
//
// Thread safety: UI thread only.
#pragma once

#include "tessanlib/TessanPropertyPage.h"
#include "tessanlib/ports/driver/TPLFile.h"

class CComUpdateDriverPP1 : public CTessanPropertyPage {
 public:
  CComUpdateDriverPP1(ReceiverPtr receiver, tessanlib::CTPLFile* file);

  // The data folder's default template file.
  static pellard::ustring DefaultPath();

  void DoDataExchange(qwl::DataExchange* pDX) override;
  qwl::BOOL OnInitDialog() override;
  qwl::BOOL OnSetActive() override;
  qwl::LRESULT OnWizardNext() override;

  QWL_DECLARE_MESSAGE_MAP()

 private:
  void OnPathChanged();
  void OnBrowse();
  void OnUseDefault();
  void ApplyUseDefault();
  void RefreshVersion();

  tessanlib::CTPLFile* m_file;
  pellard::ustring m_path;
  pellard::ustring m_version;
  qwl::BOOL m_useDefault = qwl::TRUE;
  bool m_ready = false;  // off while the page moves its own texts into the fields
};
