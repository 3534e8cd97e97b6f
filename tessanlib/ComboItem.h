// Combo boxes filled from tables of value-and-text items.
//
// CComboItem is one entry: the value (the entry's item data in the box), the text shown and a
// further number for the table's owner that never goes into the box. FillComboFromItems empties
// the box, adds every item in table order (a sorting box places them itself) and selects the
// entry of the current value (the last one when several carry it, none when no item does).
// SelectComboItemByData selects the first entry with the value (false, selection unchanged, when
// there is none); GetComboSelectedItemData gives the selected entry's value or the default.
//
// Thread safety: the functions belong to the UI thread; items are plain values.
#pragma once

#include <qwl/combobox.h>
#include <qwl/resources.h>

#include <pellard/ustring.h>

#include <cstddef>

class CComboItem {
 public:
  // The text is string id of the module (null: the kernel library's), translated.
  CComboItem(int value, qwl::HINSTANCE resources, qwl::UINT stringId, int data = 0);
  // The text as given, passed through the translator when translate is set.
  CComboItem(int value, const pellard::ustring& text, bool translate, int data = 0);

  int value;
  pellard::ustring text;
  int data;
};

void FillComboFromItems(qwl::ComboBox& combo, const CComboItem* items, unsigned count, int current);
int GetComboSelectedItemData(const qwl::ComboBox& combo, int defaultValue);
bool SelectComboItemByData(qwl::ComboBox& combo, int data);
