// CImportPropertiesDlg: "Import", the preview of an import of settings. One row per property of
// the target set shows its id, its current value ("Old Value") and the value the imported set
// would give it ("New Value"); "Commit" writes the imported values into the target's properties,
// "Discard" leaves them unchanged.
//
// A value the target property refuses (wrong type, outside its options or range, read-only and
// different) is skipped without a message and previewed as the old value; an empty or null
// imported value is taken only with the accept-empty flag (previewed as "<NULL>"). Imported
// properties the target does not have are ignored.
//
// Commit first works out every new value on copies of the target's properties and only then
// writes them, so an error leaves the target as it was: values already written are put back, the
// error is reported (source "ImportPropertiesDlg") and the dialog ends with 3. An error while the
// rows are filled is reported and ends the dialog with 3 as well.
//
// Thread safety: UI thread only.
#pragma once

#include <qwl/draw.h>
#include <qwl/listctrl.h>

#include <memory>

#include "corvel/IPropertySet.h"
#include "quilmet/ResizableDialog.h"
#include "quilmet/ResizableWnd.h"

class CImportPropertiesDlg : public quilmet::CResizableDialog {
 public:
  CImportPropertiesDlg(qwl::Window* pParent, std::shared_ptr<corvel::IPropertySet>& target,
                       std::shared_ptr<corvel::IPropertySet> imported, bool acceptEmpty);
  ~CImportPropertiesDlg() override;

  void DoDataExchange(qwl::DataExchange* pDX) override;
  qwl::BOOL OnInitDialog() override;
  void OnOK() override;

  // The property p becomes with the import of q: a copy of p that took q's value, or an unchanged
  // copy when p refuses it or (without acceptEmpty) when it would be left empty or null.
  static std::shared_ptr<corvel::IProperty> ImportedCopy(const corvel::IProperty& p,
                                                         const corvel::IProperty& q, bool acceptEmpty);

 private:
  void Fill();

  qwl::ImageList m_images;
  std::shared_ptr<corvel::IPropertySet>* m_pTarget;
  std::shared_ptr<corvel::IPropertySet> m_imported;
  bool m_bAcceptEmpty;
  quilmet::CMFCBase<qwl::ListCtrl> m_list;
};
