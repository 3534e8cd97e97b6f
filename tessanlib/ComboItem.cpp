#include "tessanlib/ComboItem.h"

#include <pellard/translator.h>

#include "tessanlib/TessanLibApp.h"

CComboItem::CComboItem(int value, qwl::HINSTANCE resources, qwl::UINT stringId, int data)
    : value(value),
      text((resources ? resources : g_TessanLibApp.GetModuleState())->XLoadString(stringId)),
      data(data) {}

CComboItem::CComboItem(int value, const pellard::ustring& text, bool translate, int data)
    : value(value), text(translate ? pellard::CTranslatorInstance::Ref().Xlate(text) : text), data(data) {}

namespace {

// Item data carries the value as the box stores it, so negative values come back whole.
std::uintptr_t ToItemData(int value) {
  return static_cast<std::uintptr_t>(static_cast<std::intptr_t>(value));
}
int FromItemData(std::uintptr_t data) {
  return static_cast<int>(static_cast<std::intptr_t>(data));
}

}  // namespace

void FillComboFromItems(qwl::ComboBox& combo, const CComboItem* items, unsigned count, int current) {
  combo.ResetContent();
  bool selected = false;
  for (unsigned i = 0; i < count; ++i) {
    const int index = combo.AddString(items[i].text);
    if (index < 0) continue;
    combo.SetItemData(index, ToItemData(items[i].value));
    if (items[i].value == current) {
      combo.SetCurSel(index);
      selected = true;
    }
  }
  // Adding may have selected an entry by itself; without the current value nothing is selected.
  if (!selected) combo.SetCurSel(qwl::CB_ERR);
}

int GetComboSelectedItemData(const qwl::ComboBox& combo, int defaultValue) {
  const int selected = combo.GetCurSel();
  return selected == qwl::CB_ERR ? defaultValue : FromItemData(combo.GetItemData(selected));
}

bool SelectComboItemByData(qwl::ComboBox& combo, int data) {
  const int count = combo.GetCount();
  for (int i = 0; i < count; ++i) {
    if (FromItemData(combo.GetItemData(i)) == data) {
      combo.SetCurSel(i);
      return true;
    }
  }
  return false;
}
