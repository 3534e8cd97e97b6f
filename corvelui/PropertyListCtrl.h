// CPropertyListCtrl: the report list that shows a device's settings (a property set) as a
// "Property" / "Value" table and lets the user edit them in place on the touch screen.
//
// Each shown property is one row; its value cell is bound to the property object. Activating a
// row (one tap) lays editors over the row's editable cells: an edit field, a drop-down list or a
// "..." button (CPropertyEdit, CPropertyComboBox, CPropertyBlob). An editor writes into the
// bound property object itself; the list then shows the new value and, after a drop-down choice,
// re-applies the dependencies between the bound properties (values no longer allowed are
// replaced). Any cell may be bound to a property, so the control also serves as a general cell
// binding; the owner reads the edits back with UpdatePropertySet or from the bound objects.
//
// Cell key: row | column << 16.
//
// Editors end when they lose the focus, on Enter, when another row is activated, when their cell
// is unbound and when the list is destroyed; while ending they commit, send WM_PLC_UPDATE_ITEM and
// post WM_PLC_POST_DESTROY_CONTROL. Released editors are deleted later, from the message queue,
// never inside one of their own handlers (the "..." button loses its window while its click
// handler waits for the file dialog).
//
// Errors: wrong input is reported through SetErrorInfo and shown in a box after the editor has
// gone; exceptions of the property model reach the caller of the public operation.
//
// Thread safety: UI thread only.
#pragma once

#include <qwl/draw.h>
#include <qwl/listctrl.h>

#include <pellard/ustring.h>
#include <pellard/variant.h>

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <vector>

#include "corvel/IProperty.h"
#include "corvel/IPropertySet.h"
#include "quilmet/ResizableWnd.h"

// One allowed value of a property as the list offers it. Ordered by value (VariantCompare, not
// across types), so a set holds one option per value in ascending order.
struct option {
  pellard::Variant value;
  pellard::ustring text;  // for the user's locale
  pellard::ustring description;
  unsigned char pl = 0;

  bool operator<(const option& other) const;
};

inline constexpr qwl::UINT WM_PLC_POST_DESTROY_CONTROL = qwl::WM_APP + 101;
inline constexpr qwl::UINT WM_PLC_UPDATE_ITEM = qwl::WM_APP + 102;
inline constexpr qwl::UINT WM_PLC_ERROR_MESSAGE = qwl::WM_APP + 103;
inline constexpr qwl::UINT WM_PLC_ADJUST_COLUMNS = qwl::WM_APP + 104;

class CPropertyListCtrl : public quilmet::CMFCBase<qwl::ListCtrl> {
 public:
  CPropertyListCtrl();
  ~CPropertyListCtrl() override;

  static int MakeKey(int row, int column) { return row | column << 16; }

  void SetPL(unsigned char pl) { m_PL = pl; }
  unsigned char GetPL() const { return m_PL; }

  // Discards rows, bindings and editors and shows the set: headings (VT_EMPTY) as rows of their
  // own, the properties after a heading indented; properties above the viewer's level, with a
  // VT_NULL value or an empty id are left out. An empty pointer leaves the two columns only.
  void CreatePropertyList(std::shared_ptr<const corvel::IPropertySet> set);
  // Closes the editors (they commit) and writes every bound writable value into the set by id.
  // False for an empty pointer and when the set refused a value (the others are still written).
  bool UpdatePropertySet(std::shared_ptr<corvel::IPropertySet> set);

  qwl::BOOL SetItemProperty(int row, int column, std::shared_ptr<corvel::IProperty> property);
  std::shared_ptr<corvel::IProperty> GetItemProperty(int row, int column) const;
  // column -1: every column of the row (always 1); else 1 when the cell was bound, 0 when not.
  int DelItemProperty(int row, int column);
  void DelAllItemProperties();

  // The property's options that the current values of the bound properties allow, in the option
  // list's order (levels are not tested here).
  void GetFilteredOptions(const std::shared_ptr<corvel::IProperty>& property, std::vector<option>& out) const;
  // The same, inserted into out by value (out is not emptied first).
  void GetFilteredOptions(const std::shared_ptr<corvel::IProperty>& property, std::set<option>& out) const;
  // Whether a choice offers the viewer anything: false when every option the bound values allow
  // lies above the viewer's level (the cell then gets no editor).
  bool OffersChoice(const std::shared_ptr<corvel::IProperty>& property) const;
  // Re-applies the dependencies the changed property carries to the bound properties. A property
  // whose value is no longer allowed takes the lowest allowed option within the viewer's level
  // (the lowest allowed at all when none is) and passes its own change on. Each property is forced
  // at most once per chain, so rules that force each other in a cycle end.
  void ApplyFilters(const std::shared_ptr<corvel::IProperty>& changed);

  // Keeps the texts of the pending error box; a text posts WM_PLC_ERROR_MESSAGE.
  void SetErrorInfo(const wchar_t* text, const wchar_t* caption);

  // The live editors by cell key (for their owner and the tests).
  const std::map<int, std::shared_ptr<qwl::Window>>& GetControls() const { return m_controls; }
  // A strong reference to an editor of this list (live or released but not yet deleted), so a
  // handler of the editor can keep its own object for the handler's run; empty when unknown.
  std::shared_ptr<qwl::Window> HoldEditor(const qwl::Window* editor) const;

  // Editors of a row, for item activation.
  void CreateControls(int row);
  void RemoveControls();

  qwl::BOOL OnWndMsg(qwl::UINT msg, qwl::WPARAM wParam, qwl::LPARAM lParam, qwl::LRESULT* result) override;

 protected:
  void PreSubclassWindow() override;

  qwl::LRESULT OnAdjustColumns(qwl::WPARAM, qwl::LPARAM);
  qwl::LRESULT OnUpdateItem(qwl::WPARAM, qwl::LPARAM key);
  qwl::LRESULT OnErrorMessage(qwl::WPARAM, qwl::LPARAM);
  qwl::LRESULT OnPostDestroyControl(qwl::WPARAM, qwl::LPARAM key);
  void OnLvnItemActivate(qwl::NMHDR*, qwl::LRESULT* result);
  qwl::BOOL OnNmClick(qwl::NMHDR*, qwl::LRESULT* result);
  void OnLvnItemchanged(qwl::NMHDR*, qwl::LRESULT* result);
  void OnDeleteItem(qwl::NMHDR* hdr, qwl::LRESULT* result);
  void OnDeleteAllItems(qwl::NMHDR*, qwl::LRESULT* result);
  void OnDestroy();

  QWL_DECLARE_MESSAGE_MAP()

 private:
  void UpdateControls();
  // Releases an editor: its window goes now, the object later (from the message queue).
  void ReleaseEditor(std::shared_ptr<qwl::Window> editor);
  void CloseEditor(int key);
  void ApplyFilters(const std::shared_ptr<corvel::IProperty>& changed, std::set<pellard::ustring>& forced);

  std::map<int, std::shared_ptr<qwl::Window>> m_controls;
  std::map<int, std::shared_ptr<corvel::IProperty>> m_properties;
  qwl::UINT m_nNextControlId = 1;
  qwl::ImageList m_images;
  pellard::ustring m_strErrorCaption;
  pellard::ustring m_strErrorText;
  unsigned char m_PL = 0;
  // Released editors whose objects are deleted at the next purge from the queue.
  std::vector<std::shared_ptr<qwl::Window>> m_retired;
  bool m_purgePosted = false;
};

// The display text of a property's value in a cell: its text for the user's locale, translated
// for option lists and booleans; a secret's set value as kSecretMask.
inline constexpr std::wstring_view kSecretMask = L"********";
pellard::ustring PropertyCellText(const corvel::IProperty& property, pellard::LCID lcid);
