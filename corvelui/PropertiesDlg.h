// CPropertiesDlg: the modal dialog that shows one property set in a property list filling the
// whole dialog and lets the user edit it in place (the terminal's "Port Settings", the settings of
// a device being updated).
//
// The list edits a copy of the caller's set: OK writes the edited values onto the caller's
// properties by id (values the set refuses are skipped), Cancel leaves the caller's set as it was.
// Properties above level 0 are not offered. An empty set pointer gives an empty list; OK still
// ends with 1.
//
// Errors: a failure while the list is filled is reported once (source "PropertiesDlg") and the
// dialog stays open with what the list shows.
//
// Thread safety: UI thread only.
#pragma once

#include <memory>

#include "corvel/IPropertySet.h"
#include "corvelui/PropertyListCtrl.h"
#include "quilmet/ResizableDialog.h"

class CPropertiesDlg : public quilmet::CResizableDialog {
 public:
  CPropertiesDlg(qwl::Window* pParent, std::shared_ptr<corvel::IPropertySet> set, const wchar_t* caption);
  ~CPropertiesDlg() override;

  void DoDataExchange(qwl::DataExchange* pDX) override;
  qwl::BOOL OnInitDialog() override;
  void OnOK() override;

  CPropertyListCtrl& GetList() { return m_list; }

 private:
  std::shared_ptr<corvel::IPropertySet> m_propertySet;  // the caller's
  std::shared_ptr<corvel::IPropertySet> m_edited;       // the copy the list edits
  pellard::ustring m_strCaption;
  CPropertyListCtrl m_list;
};
