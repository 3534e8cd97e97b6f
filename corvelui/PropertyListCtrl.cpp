/*
 * Shows a property set as rows of name and value and opens an in-place editor over the value of a
 * tapped row. m_properties maps a cell key to its property, m_controls maps the same key to the
 * open editor, and m_retired keeps closed editors alive until a posted purge. A tap leads to
 * CreateControls; the editor commits while its window is destroyed and sends WM_PLC_UPDATE_ITEM,
 * which rewrites the cell. A choice in a drop-down also runs ApplyFilters, which moves dependent
 * properties to values that are still allowed.
 */
#include "corvelui/PropertyListCtrl.h"

#include <qwl/screen.h>

#include <pellard/translator.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QScrollBar>
#include <QTreeView>
#include <cmath>

#include "corvel/IDependency.h"
#include "corvel/IOption.h"
#include "corvel/IPropertyNote.h"
#include "corvelui/PropertyBlob.h"
#include "corvelui/PropertyComboBox.h"
#include "corvelui/PropertyEdit.h"
#include "corvelui/PropertyResources.h"
#include "quilmet/ListCtrlEx.h"
#include "rcvlib/props/property.h"

namespace {

using corvel::IProperty;
using pellard::LOCALE_EN_US;
using pellard::LOCALE_USER_DEFAULT;

constexpr qwl::DWORD kEditorStyle = qwl::WS_CHILD | qwl::WS_VISIBLE | qwl::WS_GROUP;

// A key holds the row in its low 16 bits and the column above them: 0x10003 is row 3, column 1.
// Row numbers must therefore stay below 65536.
int PropertyListCtrlRowOf(int key) {
  return key & 0xFFFF;
}
int ColumnOf(int key) {
  return key >> 16;
}

// Which editor a writable property gets.
enum class EEditor { None, Blob, DropDown, Edit };

// Kind 0 goes by type: an array gets the file button, a boolean the drop-down, anything else the
// text field. Kind 2 joins after the array test, and kind 1 gets a drop-down whatever its type.
// VT_ARRAY is a flag combined with the element type, hence the bit test.
EEditor EditorFor(int kind, pellard::VARTYPE vt) {
  switch (kind) {
    case 0:
      if (vt & pellard::VT_ARRAY) return EEditor::Blob;
      [[fallthrough]];
    case 2:
      return vt == pellard::VT_BOOL ? EEditor::DropDown : EEditor::Edit;
    case 1:
      return EEditor::DropDown;
    default:
      return EEditor::None;
  }
}

// The list height a drop-down offers, scaled to the screen (halves away from zero).
int DropHeight() {
  // With a scale factor of 1.5 this gives 150 on a wide screen and 300 otherwise.
  const double h = pellard::IsWideScreen() ? 100.0 : 200.0;
  return static_cast<int>(std::lround(h * pellard::GetScaleFactor(false)));
}

// Also decides about masking: PropertyCellText does not mask a secret property for which this is
// true.
bool PropertyListCtrlTranslated(const IProperty& p) {
  return p.GetKind() == 1 || p.GetVarType() == pellard::VT_BOOL;
}

}  // namespace

bool option::operator<(const option& other) const {
  // Only the value counts, so a std::set treats two options with equal values as one, even if
  // their texts differ.
  return pellard::VariantCompare(value, other.value, false) < 0;
}

pellard::ustring PropertyCellText(const IProperty& property, pellard::LCID lcid) {
  pellard::ustring text = property.GetValueText(lcid);
  // A secret shows that it is set, never what it is.
  if (corvel::IsSecretProperty(property) && !PropertyListCtrlTranslated(property)) {
    return text.empty() ? text : pellard::ustring(kSecretMask);
  }
  // A cell shows a single line. Each character is replaced on its own, so a CR LF pair becomes two
  // spaces.
  for (wchar_t& c : text) {
    if (c == L'\r' || c == L'\n') c = L' ';
  }
  // Translated before the note is appended, so the translator sees the value's own text alone.
  if (PropertyListCtrlTranslated(property)) pellard::CTranslatorInstance::Ref().XlateEx(text);
  // What the device's last exchange of it met: a setting not read, or one it refused to take.
  if (const auto* noted = dynamic_cast<const corvel::IPropertyNote*>(&property)) {
    // The note follows the value in brackets: "12" with the note "refused" becomes "12 (refused)",
    // and an empty text becomes "(refused)".
    const pellard::ustring note = noted->GetNote();
    if (!note.empty()) text = text.empty() ? L"(" + note + L")" : text + L" (" + note + L")";
  }
  return text;
}

QWL_BEGIN_MESSAGE_MAP(CPropertyListCtrl, quilmet::CMFCBase<qwl::ListCtrl>)
m.Message(WM_PLC_POST_DESTROY_CONTROL, &CPropertyListCtrl::OnPostDestroyControl);
// Editors send this message, so the cell is rewritten before their window goes. The messages for a
// destroyed control, an error and the column widths are posted and run after the current handler
// has returned.
m.Message(WM_PLC_UPDATE_ITEM, &CPropertyListCtrl::OnUpdateItem);
m.Message(WM_PLC_ERROR_MESSAGE, &CPropertyListCtrl::OnErrorMessage);
m.Message(WM_PLC_ADJUST_COLUMNS, &CPropertyListCtrl::OnAdjustColumns);
m.ReflectNotify(qwl::LVN_ITEMACTIVATE, &CPropertyListCtrl::OnLvnItemActivate);
m.ReflectNotify(qwl::LVN_ITEMCHANGED, &CPropertyListCtrl::OnLvnItemchanged);
m.ReflectNotify(qwl::LVN_DELETEITEM, &CPropertyListCtrl::OnDeleteItem);
m.ReflectNotify(qwl::LVN_DELETEALLITEMS, &CPropertyListCtrl::OnDeleteAllItems);
m.ReflectNotifyEx(qwl::NM_CLICK, &CPropertyListCtrl::OnNmClick);
m.Message(qwl::WM_DESTROY, &CPropertyListCtrl::OnDestroy);
QWL_END_MESSAGE_MAP()

CPropertyListCtrl::CPropertyListCtrl() = default;

CPropertyListCtrl::~CPropertyListCtrl() {
  // Editors that close now have nothing left to show, and nothing is posted for later.
  m_properties.clear();
  // ReleaseEditor posts no purge while this is set. A purge posted from here would use this object
  // after its destruction.
  m_purgePosted = true;
  RemoveControls();
  m_retired.clear();
}

void CPropertyListCtrl::PreSubclassWindow() {
  quilmet::CMFCBase<qwl::ListCtrl>::PreSubclassWindow();
  if (!m_images.IsCreated()) CreatePropertyImages(m_images);
  SetImageList(&m_images, qwl::LVSIL_SMALL);
  // Scrolling and column resizing move the cells under the editors.
  if (auto* tree = qobject_cast<QTreeView*>(view())) {
    // The tree is the context object of these connections, so they end with the widget.
    QObject::connect(tree->header(), &QHeaderView::sectionResized, tree,
                     [this](int, int, int) { UpdateControls(); });
    for (QScrollBar* bar : {tree->verticalScrollBar(), tree->horizontalScrollBar()}) {
      QObject::connect(bar, &QScrollBar::valueChanged, tree, [this](int) { UpdateControls(); });
    }
  }
}

void CPropertyListCtrl::CreatePropertyList(std::shared_ptr<const corvel::IPropertySet> set) {
  // Deleting the rows also closes open editors and drops the old bindings, through the list's
  // delete notifications.
  DeleteAllItems();
  while (GetColumnCount() > 0) DeleteColumn(0);
  qwl::CRect client;
  GetClientRect(&client);
  const int half = client.Width() / 2;
  InsertColumn(0, PropertyText(IDS_COLUMN_PROPERTY), qwl::LVCFMT_LEFT, half);
  InsertColumn(1, PropertyText(IDS_COLUMN_VALUE), qwl::LVCFMT_LEFT, half);
  SetExtendedStyle(qwl::LVS_EX_GRIDLINES | qwl::LVS_EX_FULLROWSELECT | qwl::LVS_EX_ONECLICKACTIVATE);
  if (set) {
    bool afterHeading = false;
    for (unsigned i = 0; i < set->GetCount(); ++i) {
      const std::shared_ptr<IProperty> p = set->GetItem(i);
      if (!p || p->GetPL() > m_PL || p->GetValue().isNull() || p->GetId().empty()) continue;
      // A property of type VT_EMPTY is a heading. It is never bound to a cell, so a tap on it
      // opens no editor. Rows after the first heading are indented: the sequence property,
      // heading, property gets the indents 0, 0, 1.
      const bool heading = p->GetVarType() == pellard::VT_EMPTY;
      qwl::LVITEM item;
      item.mask = qwl::LVIF_TEXT | qwl::LVIF_IMAGE | qwl::LVIF_INDENT;
      // Counted from the rows already present and not from i, because skipped properties take no
      // row.
      item.iItem = GetItemCount();
      item.text = p->GetId();
      pellard::CTranslatorInstance::Ref().XlateEx(item.text);
      // The access value serves directly as the image index, so the order of the images must match
      // the access values.
      item.iImage = heading ? kImageHeading : p->GetAccess();
      item.iIndent = afterHeading && !heading ? 1 : 0;
      if (heading) afterHeading = true;
      const int row = InsertItem(item);
      if (!heading && row >= 0) SetItemProperty(row, 1, p);
    }
  }
  // Posted, so the columns are sized after this call has returned and the rows are in place.
  PostMessage(WM_PLC_ADJUST_COLUMNS);
}

bool CPropertyListCtrl::UpdatePropertySet(std::shared_ptr<corvel::IPropertySet> set) {
  if (!set) return false;
  RemoveControls();
  bool all = true;
  for (const auto& [key, p] : m_properties) {
    // CreateControls opens no editor for access 1 either. Such a property is passed over without
    // counting as a failure.
    if (p->GetAccess() == 1) continue;
    // A refused value does not end the loop: the remaining ones are still written, and the result
    // is false.
    if (!set->SetValueById(p->GetId(), p->GetValue())) all = false;
  }
  return all;
}

qwl::BOOL CPropertyListCtrl::SetItemProperty(int row, int column, std::shared_ptr<IProperty> property) {
  const int key = MakeKey(row, column);
  // An open editor must close before the binding changes: it commits to the old property and
  // rewrites the cell from it, and the new text then replaces that.
  CloseEditor(key);
  if (!property) {
    m_properties.erase(key);
    return SetItemText(row, column, L"");
  }
  m_properties[key] = property;
  return SetItemText(row, column, PropertyCellText(*property, LOCALE_USER_DEFAULT));
}

std::shared_ptr<IProperty> CPropertyListCtrl::GetItemProperty(int row, int column) const {
  const auto found = m_properties.find(MakeKey(row, column));
  return found == m_properties.end() ? nullptr : found->second;
}

// Column -1 means the whole row and returns 1 even if nothing was bound there. A single column
// returns 0 when it had no binding.
int CPropertyListCtrl::DelItemProperty(int row, int column) {
  if (column == -1) {
    for (auto it = m_properties.begin(); it != m_properties.end();) {
      const int key = it->first;
      if (PropertyListCtrlRowOf(key) != row) {
        ++it;
        continue;
      }
      // The binding goes first, so the update sent by the closing editor finds no property and
      // leaves the cell of the deleted row alone.
      it = m_properties.erase(it);
      CloseEditor(key);
    }
    for (auto it = m_controls.begin(); it != m_controls.end();) {
      // The iterator moves on before CloseEditor erases the entry it stood on.
      const int key = (it++)->first;
      if (PropertyListCtrlRowOf(key) == row) CloseEditor(key);
    }
    return 1;
  }
  const int key = MakeKey(row, column);
  if (m_properties.erase(key) == 0) return 0;
  CloseEditor(key);
  return 1;
}

void CPropertyListCtrl::DelAllItemProperties() {
  RemoveControls();
  m_properties.clear();
}

// An option passes only if every bound property that has a dependency on this id allows it. Levels
// are not checked here: the callers compare the option's pl themselves. A property without options
// leaves the output empty.
void CPropertyListCtrl::GetFilteredOptions(const std::shared_ptr<IProperty>& property,
                                           std::vector<option>& out) const {
  out.clear();
  const corvel::IOptionSet* options = property ? property->GetOptions() : nullptr;
  if (!options || options->GetCount() == 0) return;
  const pellard::ustring id = property->GetId();
  std::vector<std::pair<const IProperty*, std::shared_ptr<corvel::IDependency>>> filters;
  for (const auto& [key, x] : m_properties) {
    const std::shared_ptr<corvel::IDependencySet> deps = x->GetDependencies();
    if (!deps) continue;
    if (std::shared_ptr<corvel::IDependency> d = deps->GetItemById(id))
      filters.emplace_back(x.get(), std::move(d));
  }
  std::vector<std::pair<const IProperty*, pellard::Variant>> controlling;
  controlling.reserve(filters.size());
  // The controlling values are read once, up front, and not again for each option.
  for (const auto& [x, d] : filters) controlling.emplace_back(x, x->GetValue());
  unsigned cookie = 0;
  for (const corvel::IOption* o = options->GetFirst(&cookie); o; o = options->GetNext(cookie)) {
    option record{o->GetValue(), o->GetText(LOCALE_USER_DEFAULT), o->GetDescription(), o->GetPL()};
    bool allowed = true;
    for (std::size_t k = 0; k < filters.size() && allowed; ++k) {
      allowed = filters[k].second->IsAllowed(controlling[k].second, record.value);
    }
    if (allowed) out.push_back(std::move(record));
  }
  if (cookie != 0) options->EndIteration(cookie);
}

bool CPropertyListCtrl::OffersChoice(const std::shared_ptr<IProperty>& property) const {
  // A choice whose every allowed option lies above the viewer's level (a channel that allows only
  // the dealer's powers) has nothing to pick: the row then stays as the device holds it.
  const corvel::IOptionSet* options = property->GetOptions();
  if (!options || options->GetCount() == 0) return true;  // on/off
  std::vector<option> allowed;
  GetFilteredOptions(property, allowed);
  return std::any_of(allowed.begin(), allowed.end(), [this](const option& o) { return o.pl <= m_PL; });
}

// Ordered by value, so begin() is the smallest allowed value, which ApplyFilters relies on. Of
// options with equal values the first one is kept.
void CPropertyListCtrl::GetFilteredOptions(const std::shared_ptr<IProperty>& property,
                                           std::set<option>& out) const {
  std::vector<option> ordered;
  GetFilteredOptions(property, ordered);
  out.insert(ordered.begin(), ordered.end());
}

void CPropertyListCtrl::ApplyFilters(const std::shared_ptr<IProperty>& changed) {
  if (!changed) return;
  // The user's own choice is never forced back by the chain it starts.
  std::set<pellard::ustring> forced{changed->GetId()};
  ApplyFilters(changed, forced);
}

// Walks the bound properties that depend on the changed one, moves those whose value is no longer
// allowed, and repeats for each property it moved. The ids in forced end cycles: if A moves B and
// B in turn restricts A, A is already in the set and keeps its value.
void CPropertyListCtrl::ApplyFilters(const std::shared_ptr<IProperty>& changed,
                                     std::set<pellard::ustring>& forced) {
  const std::shared_ptr<corvel::IDependencySet> deps = changed->GetDependencies();
  if (!deps) return;
  // The bindings do not change below (only values and cell texts), so the walk may recurse.
  for (const auto& [key, x] : m_properties) {
    const std::shared_ptr<corvel::IDependency> d = deps->GetItemById(x->GetId());
    if (!d) continue;
    if (d->IsAllowed(changed->GetValue(), x->GetValue())) {
      // A value that is still allowed only has its text refreshed, and the chain does not go on
      // from it.
      SetItemText(PropertyListCtrlRowOf(key), ColumnOf(key), PropertyCellText(*x, LOCALE_USER_DEFAULT));
      continue;
    }
    std::set<option> allowed;
    GetFilteredOptions(x, allowed);
    // With no allowed option there is nothing to move to, so the value stays as it is.
    if (allowed.empty()) continue;
    if (!forced.insert(x->GetId()).second) continue;
    // Takes the smallest allowed value within the list's level, or the smallest of all if none is.
    // With value 1 at level 2, value 3 at level 0 and m_PL 0, the pick is 3; if value 3 were at
    // level 1, it would be 1.
    auto pick =
        std::find_if(allowed.begin(), allowed.end(), [this](const option& o) { return o.pl <= m_PL; });
    if (pick == allowed.end()) pick = allowed.begin();
    x->SetValue(pick->value, LOCALE_EN_US);
    pellard::ustring text = pick->text;
    if (PropertyListCtrlTranslated(*x)) pellard::CTranslatorInstance::Ref().XlateEx(text);
    SetItemText(PropertyListCtrlRowOf(key), ColumnOf(key), text);
    ApplyFilters(x, forced);
  }
}

// The caller can be an editor in the middle of its destruction, so the box is only posted. The
// texts are copied into members because the handler reads them after the caller's strings have
// gone. A null text clears the stored one and posts nothing.
void CPropertyListCtrl::SetErrorInfo(const wchar_t* text, const wchar_t* caption) {
  m_strErrorText = text ? text : L"";
  m_strErrorCaption = caption ? caption : L"";
  if (text) PostMessage(WM_PLC_ERROR_MESSAGE);
}

// The retired editors are searched too, because an editor can leave m_controls while one of its
// own handlers is still running. The result is null for a window the list does not hold.
std::shared_ptr<qwl::Window> CPropertyListCtrl::HoldEditor(const qwl::Window* editor) const {
  for (const auto& [key, e] : m_controls) {
    if (e.get() == editor) return e;
  }
  for (const auto& e : m_retired) {
    if (e.get() == editor) return e;
  }
  return nullptr;
}

void CPropertyListCtrl::CreateControls(int row) {
  // Earlier editors commit here, before the new one reads its property and options, so it starts
  // from values already adjusted by ApplyFilters.
  RemoveControls();
  const int columns = GetColumnCount();
  for (int c = 0; c < columns; ++c) {
    const int key = MakeKey(row, c);
    const auto bound = m_properties.find(key);
    if (bound == m_properties.end()) continue;
    const std::shared_ptr<IProperty> p = bound->second;
    if (p->GetAccess() == 1) continue;
    qwl::CRect cell;
    if (!GetSubItemRect(row, c, qwl::LVIR_BOUNDS, cell)) continue;
    std::shared_ptr<qwl::Window> editor;
    qwl::BOOL created = qwl::FALSE;
    const qwl::UINT id = m_nNextControlId;
    switch (EditorFor(p->GetKind(), p->GetVarType())) {
      case EEditor::Blob: {
        auto blob = std::make_shared<CPropertyBlob>(this, key, p);
        created = blob->CreateEditor(L"BUTTON", L"...", kEditorStyle, cell, this, id);
        editor = blob;
        break;
      }
      case EEditor::DropDown: {
        // Leaves editor null, so the loop goes on to the next column without opening anything or
        // using up a control id.
        if (!OffersChoice(p)) break;
        auto combo = std::make_shared<CPropertyComboBox>(this, key, p, m_PL);
        // The widget keeps the cell's height; the drop height bounds its pop-up list.
        created = combo->CreateEditor(L"COMBOBOX", L"", kEditorStyle, cell, this, id);
        if (created && combo->combo()) {
          // At least 1, so the division below is defined. A drop height of 200 over rows 30 high
          // shows 6 entries.
          const int rowHeight = std::max(1, cell.Height());
          combo->combo()->setMaxVisibleItems(std::max(1, DropHeight() / rowHeight));
        }
        editor = combo;
        break;
      }
      case EEditor::Edit: {
        auto edit = std::make_shared<CPropertyEdit>(this, key, p);
        created = edit->CreateEditor(L"EDIT", L"", kEditorStyle, cell, this, id);
        editor = edit;
        break;
      }
      case EEditor::None:
        break;
    }
    if (!editor) continue;
    ++m_nNextControlId;
    if (!created) {
      ReleaseEditor(editor);
      continue;
    }
    // The new editor takes the focus, so an earlier one of the row closes (and commits) now.
    RemoveControls();
    // Entered in the map before it receives the focus, so handlers run by the focus change already
    // find it there.
    m_controls[key] = editor;
    editor->SetFocus();
  }
}

// Destroying a window runs the editor's commit, which calls back into this list. Each entry
// therefore leaves the map first, the local pointer keeps the editor alive, and the loop starts
// again from begin() instead of holding an iterator across the call.
void CPropertyListCtrl::RemoveControls() {
  while (!m_controls.empty()) {
    const std::shared_ptr<qwl::Window> editor = m_controls.begin()->second;
    m_controls.erase(m_controls.begin());
    if (editor->IsWindow()) editor->DestroyWindow();
    ReleaseEditor(editor);
  }
}

void CPropertyListCtrl::CloseEditor(int key) {
  const auto found = m_controls.find(key);
  if (found == m_controls.end()) return;
  const std::shared_ptr<qwl::Window> editor = found->second;
  m_controls.erase(found);
  if (editor->IsWindow()) editor->DestroyWindow();
  ReleaseEditor(editor);
}

// The call may come from inside a handler of the editor itself, so its last reference must not be
// dropped here. The editor waits in m_retired for the posted purge, and one pending purge serves
// all editors retired before it runs. Without a window nothing is posted, and the editors wait for
// a later purge or the destructor.
void CPropertyListCtrl::ReleaseEditor(std::shared_ptr<qwl::Window> editor) {
  m_retired.push_back(std::move(editor));
  if (m_purgePosted || !m_hWnd) return;
  m_purgePosted = qwl::MessageQueue::PostInvoke(m_hWnd, [this] {
    // The flag is reset and the vector swapped out before the editors are deleted, so an editor
    // retired during that deletion gets a purge of its own.
    m_purgePosted = false;
    std::vector<std::shared_ptr<qwl::Window>> retired;
    retired.swap(m_retired);
  });
}

void CPropertyListCtrl::UpdateControls() {
  for (const auto& [key, editor] : m_controls) {
    qwl::CRect cell;
    if (!GetSubItemRect(PropertyListCtrlRowOf(key), ColumnOf(key), qwl::LVIR_BOUNDS, cell) || !editor->IsWindow()) continue;
    qwl::CRect now;
    editor->GetWindowRect(&now);
    ScreenToClient(&now);
    // This runs on every WM_PAINT, so an editor already in place must be left alone: moving and
    // invalidating it would only cause more painting. The bottom edge is not compared because the
    // editor keeps its own height.
    if (now.left == cell.left && now.top == cell.top && now.right == cell.right) continue;
    editor->MoveWindow(cell.left, cell.top, cell.Width(), now.Height(), qwl::TRUE);
    editor->Invalidate(qwl::TRUE);
  }
}

qwl::BOOL CPropertyListCtrl::OnWndMsg(qwl::UINT msg, qwl::WPARAM wParam, qwl::LPARAM lParam,
                                      qwl::LRESULT* result) {
  // The base class goes first, so UpdateControls reads cell positions that already reflect the
  // scroll or resize.
  const qwl::BOOL handled = quilmet::CMFCBase<qwl::ListCtrl>::OnWndMsg(msg, wParam, lParam, result);
  switch (msg) {
    case qwl::WM_MOVE:
    case qwl::WM_SIZE:
    case qwl::WM_PAINT:
    case qwl::WM_HSCROLL:
    case qwl::WM_VSCROLL:
    case qwl::WM_MOUSEWHEEL:
      UpdateControls();
      break;
    case qwl::WM_KILLFOCUS: {
      // The focus left for a window outside the list: the editors end.
      const QWidget* focus = QApplication::focusWidget();
      // A focus that moved into an editor is still below the list's widget, so that editor stays
      // open.
      if (!focus || !GetWidget() || !GetWidget()->isAncestorOf(focus)) RemoveControls();
      break;
    }
    default:
      break;
  }
  return handled;
}

qwl::LRESULT CPropertyListCtrl::OnAdjustColumns(qwl::WPARAM, qwl::LPARAM) {
  quilmet::CListCtrlEx::AutosizeColumns(*this, true);
  return 0;
}

qwl::LRESULT CPropertyListCtrl::OnUpdateItem(qwl::WPARAM, qwl::LPARAM key) {
  const auto bound = m_properties.find(static_cast<int>(key));
  // The binding is already gone when the row is being deleted or the list destroyed, and there is
  // no cell to rewrite.
  if (bound == m_properties.end()) return 0;
  SetItemText(PropertyListCtrlRowOf(bound->first), ColumnOf(bound->first),
              PropertyCellText(*bound->second, LOCALE_USER_DEFAULT));
  UpdateWindow();
  return 0;
}

qwl::LRESULT CPropertyListCtrl::OnErrorMessage(qwl::WPARAM, qwl::LPARAM) {
  MessageBox(m_strErrorText, m_strErrorCaption, pellard::MB_ICONERROR);
  return 0;
}

// Collects editors that closed by themselves, through Enter or loss of focus; those closed by
// RemoveControls or CloseEditor have already left the map. A new editor opened on the same cell in
// the meantime has a live window and stays.
qwl::LRESULT CPropertyListCtrl::OnPostDestroyControl(qwl::WPARAM hwnd, qwl::LPARAM key) {
  // The editor's handle is gone by now: an entry of that key whose window has gone is the one.
  for (auto it = m_controls.begin(); it != m_controls.end();) {
    const std::shared_ptr<qwl::Window> editor = it->second;
    const bool same = editor->m_hWnd == qwl::HandleFromParam(hwnd) ||
                      (it->first == static_cast<int>(key) && !editor->IsWindow());
    if (!same) {
      ++it;
      continue;
    }
    it = m_controls.erase(it);
    ReleaseEditor(editor);
  }
  return 0;
}

void CPropertyListCtrl::OnLvnItemActivate(qwl::NMHDR*, qwl::LRESULT* result) {
  const int row = GetNextItem(-1, qwl::LVNI_SELECTED);
  if (row >= 0) CreateControls(row);
  *result = 0;
}

// CreateControls closes open editors first, so a tap that also raises LVN_ITEMACTIVATE does not
// leave two editors on the cell.
qwl::BOOL CPropertyListCtrl::OnNmClick(qwl::NMHDR* hdr, qwl::LRESULT* result) {
  // One tap activates a row when the list says so (the platform's one-click activation).
  if (GetExtendedStyle() & qwl::LVS_EX_ONECLICKACTIVATE) OnLvnItemActivate(hdr, result);
  return qwl::FALSE;
}

void CPropertyListCtrl::OnLvnItemchanged(qwl::NMHDR*, qwl::LRESULT* result) {
  *result = 0;
}

void CPropertyListCtrl::OnDeleteItem(qwl::NMHDR* hdr, qwl::LRESULT* result) {
  DelItemProperty(reinterpret_cast<qwl::NMLISTVIEW*>(hdr)->iItem, -1);
  *result = 0;
}

void CPropertyListCtrl::OnDeleteAllItems(qwl::NMHDR*, qwl::LRESULT* result) {
  DelAllItemProperties();
  *result = 0;
}

void CPropertyListCtrl::OnDestroy() {
  // Closes the editors while the list's window can still take their last messages.
  RemoveControls();
}
