/*
 * Fills a drop-down with the options the list allows for one property and writes the picked one
 * back. OnCreated builds m_options and stores each option's index as item data; Commit follows
 * that index back to the value, both on a selection change and when the base class destroys the
 * editor.
 */
#include "corvelui/PropertyComboBox.h"

#include <pellard/translator.h>

QWL_BEGIN_MESSAGE_MAP(CPropertyComboBox, CPropertyEditor<qwl::ComboBox>)
m.ReflectCommand(qwl::CBN_SELCHANGE, &CPropertyComboBox::OnSelChange);
QWL_END_MESSAGE_MAP()

CPropertyComboBox::CPropertyComboBox(CPropertyListCtrl* list, int key,
                                     std::shared_ptr<corvel::IProperty> property, int pl)
    : CPropertyEditor(list, key, std::move(property), L"PropertyComboBox"), m_nPL(pl) {}

CPropertyComboBox::~CPropertyComboBox() = default;

qwl::DWORD CPropertyComboBox::PreCreateStyle(qwl::DWORD style) {
  // The two low bits select the combo box type, so they are cleared and then set as one value.
  return (style & ~qwl::DWORD{0x3}) | qwl::CBS_DROPDOWNLIST | qwl::CBS_AUTOHSCROLL | qwl::WS_VSCROLL;
}

void CPropertyComboBox::OnCreated() {
  m_options.clear();
  CPropertyListCtrl* list = LiveList();
  if (m_property->GetKind() == 1 && list) list->GetFilteredOptions(m_property, m_options);
  const pellard::Variant current = m_property->GetValue();
  for (std::size_t i = 0; i < m_options.size(); ++i) {
    const option& o = m_options[i];
    if (o.pl > m_nPL) continue;
    pellard::ustring text = o.text;
    pellard::CTranslatorInstance::Ref().XlateEx(text);
    const int entry = AddString(text);
    if (entry < 0) continue;
    // Entry numbers and option indexes can differ: if option 0 is above m_nPL, entry 0 carries
    // index 1.
    SetItemData(entry, i);
    if (pellard::VariantCompare(o.value, current, false) == 0) SetCurSel(entry);
  }
}

void CPropertyComboBox::Commit() {
  const int entry = GetCurSel();
  if (entry < 0) return;
  const std::uintptr_t i = GetItemData(entry);
  if (i >= m_options.size()) return;
  m_property->SetValue(m_options[i].value, pellard::LOCALE_EN_US);
  // Once the list's window has gone the value is still stored, but no dependent property is
  // adjusted.
  if (CPropertyListCtrl* list = LiveList()) list->ApplyFilters(m_property);
}
