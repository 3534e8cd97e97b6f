// CPropertyComboBox: the in-place drop-down list of the property list, for values chosen from the
// property's option list and for booleans.
//
// It offers the options that the other bound properties allow (CPropertyListCtrl::
// GetFilteredOptions) within the viewer's level, with the current value selected. Every choice is
// written into the property at once and the list re-applies the dependencies; closing writes the
// selection once more. A list with nothing selected changes nothing.
//
// Thread safety: UI thread only.
#pragma once

#include <qwl/combobox.h>

#include <vector>

#include "corvelui/PropertyEditor.h"

class CPropertyComboBox : public CPropertyEditor<qwl::ComboBox> {
 public:
  CPropertyComboBox(CPropertyListCtrl* list, int key, std::shared_ptr<corvel::IProperty> property, int pl);
  ~CPropertyComboBox() override;

  const std::vector<option>& GetOptions() const { return m_options; }

 protected:
  qwl::DWORD PreCreateStyle(qwl::DWORD style) override;
  void OnCreated() override;
  void Commit() override;
  void OnSelChange() { Commit(); }

  QWL_DECLARE_MESSAGE_MAP()

 private:
  int m_nPL;
  std::vector<option> m_options;
};
