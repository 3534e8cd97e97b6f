/*
 * Shows a settings tree with tick boxes and links a page's worker with its window. The worker
 * publishes a finished tree into the shared root and posts progress or an error; on the UI thread
 * ShowTree turns the tree into items and OnTaskError reports and closes. Each item's data points
 * at its Element, which is how ticks, texts and menu commands find their way back to the settings.
 * The items do not own those Elements, so they are usable only while the shared root, or another
 * reference, keeps that tree alive.
 */
#include "tessanlib/settingsfile/SettingsTreePage.h"

#include <qwl/ddx.h>
#include <qwl/menu.h>
#include <qwl/msgbox.h>
#include <qwl/screen.h>

#include <pellard/translator.h>

#include <map>
#include <string>
#include <vector>

#include "tessanlib/TessanLibApp.h"
#include "tessanlib/settingsfile/Helpers.h"
#include "tessanlib/settingsfile/SettingsWizardResources.h"
#include "tessanlib/settingsfile/Variable.h"

namespace tessanlib::settingsfile {

namespace {

using MIVO2JSON::Element;
using MIVO2JSON::Object;
using MIVO2JSON::Variable;

// These are positions in the image list, so they must follow the order of ids in the second Create
// call of LoadSettingsIcons. The results list has another order, with the object icon at 2, and
// these values do not fit it.
enum EIcon : int { ICON_OBJECT = 0, ICON_VARIABLE = 1, ICON_EMPTY = 2 };

pellard::ustring SettingsTreePageTranslated(const std::string& utf8) {
  return pellard::CTranslatorInstance::Ref().Xlate(pellard::ustring::fromUtf8(utf8));
}

}  // namespace

void LoadSettingsIcons(pellard::CImageList& list, bool results) {
  // The wanted size is 16 times the display scale, for example 24 at 150%, and is then matched to
  // one of the two sizes offered, 16 or 32.
  const int size = pellard::CIcon::FindBestIconSize(static_cast<int>(16 * pellard::GetScaleFactor(false)), {16, 32});
  if (list.IsCreated()) return;
  std::map<unsigned, int> ids;
  const qwl::ResourceModule* module = g_TessanLibApp.GetModuleState();
  const unsigned flags = qwl::ILC_COLOR32 | qwl::ILC_MASK;
  if (results) {
    list.Create(ids, pellard::CImageList::kPolicyBestSize, size, size, flags, module, IDI_SETTINGS_FAILED,
                IDI_SETTINGS_WRITTEN, IDI_SETTINGS_OBJECT, IDI_SETTINGS_VARIABLE, 0);
  } else {
    list.Create(ids, pellard::CImageList::kPolicyBestSize, size, size, flags, module, IDI_SETTINGS_OBJECT,
                IDI_SETTINGS_VARIABLE, IDI_SETTINGS_VARIABLE_EMPTY, 0);
  }
}

QWL_BEGIN_MESSAGE_MAP(CSettingsTreePage, CTessanPropertyPage)
m.Command(ID_SHOW_ITEM_PATH, &CSettingsTreePage::OnShowItemPath);
m.UpdateCommand(ID_SHOW_ITEM_PATH, &CSettingsTreePage::OnUpdateShowItemPath);
m.Command(ID_SHOW_VARIABLE_INFO, &CSettingsTreePage::OnShowVariableInfo);
m.UpdateCommand(ID_SHOW_VARIABLE_INFO, &CSettingsTreePage::OnUpdateShowVariableInfo);
m.Command(ID_SHOW_VALUES, &CSettingsTreePage::OnShowValues);
m.UpdateCommand(ID_SHOW_VALUES, &CSettingsTreePage::OnUpdateShowValues);
m.Message(CSettingsTreePage::WM_RECEIVER_ERROR, &CSettingsTreePage::OnTaskError);
QWL_END_MESSAGE_MAP()

CSettingsTreePage::CSettingsTreePage(ReceiverPtr receiver, const Kind& kind, CSettingsRoot* root)
    : CTessanPropertyPage(std::move(receiver), SettingsWizardTemplate(kind.templateId)), m_kind(kind), m_pRoot(root) {
  AddControl(static_cast<int>(IDC_SETTINGS_TREE), 0, 0, 1, 1);
  AddControl(static_cast<int>(IDC_SETTINGS_BAR), 0, 1, 1, 0);
}

CSettingsTreePage::~CSettingsTreePage() = default;

void CSettingsTreePage::DoDataExchange(qwl::DataExchange* pDX) {
  CTessanPropertyPage::DoDataExchange(pDX);
  qwl::DDX_Control(pDX, static_cast<int>(IDC_SETTINGS_TREE), m_tree);
  qwl::DDX_Control(pDX, static_cast<int>(IDC_SETTINGS_BAR), m_bar);
}

qwl::BOOL CSettingsTreePage::OnInitDialog() {
  CTessanPropertyPage::OnInitDialog();
  LoadSettingsIcons(m_images, false);
  if (m_images.IsCreated()) m_tree.SetImageList(&m_images, qwl::TVSIL_NORMAL);
  m_tree.InitializeStateImageList();
  SetContextMenu(g_TessanLibApp.GetModuleState(), quilmet::MAKEINTRESOURCE(IDR_SETTINGS_TREE_MENU));
  try {
    // The accessor shares the page's stop event, the same one that Fail and the workers test.
    m_accessor = std::make_unique<CZqvReceiverAccessor>(m_pReceiver, m_evStop);
    pellard::ustring error;
    // On failure the page reports the error and ends the wizard as cancelled; m_loaded stays
    // false, and a page must not start its worker then.
    m_loaded = m_dictionary.Load(CTessanLibApp::GetDataPath(L"MIVO2JSON", L".xml"), error);
    if (!m_loaded) {
      qwl::AfxMessageBox(error, pellard::MB_ICONERROR);
      EndWindow(qwl::IDCANCEL);
    }
  } catch (const pellard::CStdException& e) {
    m_loaded = false;
    e.ReportError(nullptr, pellard::MB_ICONERROR);
    EndWindow(qwl::IDCANCEL);
  }
  return qwl::TRUE;
}

bool CSettingsTreePage::HasTree() const {
  return m_pRoot->Get() != nullptr;
}

void CSettingsTreePage::Publish(std::shared_ptr<MIVO2JSON::Object> tree) {
  m_pRoot->Set(std::move(tree));
}

void CSettingsTreePage::Fail(const pellard::CStdException& e) {
  // Once a stop was asked for, an error is dropped, so leaving the page does not bring up a
  // message about the interrupted read.
  if (m_evStop.IsSet()) return;
  {
    // The worker writes m_exInfo and OnTaskError reads it on the UI thread, hence the lock. The
    // message carries no details, so they must be stored before it is posted.
    pellard::CLocker lock(this);
    m_exInfo.Set(e);
  }
  PostMessage(WM_RECEIVER_ERROR, 0, 0);
}

void CSettingsTreePage::ReportProgress(void* page, std::size_t count) {
  // The void pointer must have been made from a CSettingsTreePage pointer, as callers do with a
  // static_cast; one made from a derived pointer need not convert back correctly.
  auto* self = static_cast<CSettingsTreePage*>(page);
  // Posted, not sent, so the worker does not wait for the UI thread. The code comes from the
  // page's Kind, since each page numbers its own notices.
  self->PostMessage(WM_SETTINGS_TASK_NOTIFY, self->m_kind.positionCode, static_cast<qwl::LPARAM>(count));
}

namespace {

bool Included(const Element& element, bool selectedOnly) { return !selectedOnly || element.IsSelected(); }

// prefix: the Object's own name below the top; empty for the top, whose Variables stand under
// its own name.
void AddNotReadGroups(const Object& object, const std::wstring& prefix, bool selectedOnly,
                      std::vector<std::wstring>& out) {
  // One unread Variable is enough to name the group, so the loop ends at the first. With a top "A"
  // holding an unread Variable, and below it "B" holding "C" with two unread ones, the result is
  // "A" and "B/C".
  for (const auto& child : object.GetChildren()) {
    const auto* variable = dynamic_cast<const Variable*>(child.get());
    if (variable && variable->IsNotRead() && Included(*variable, selectedOnly)) {
      out.push_back(prefix.empty() ? SettingsTreePageTranslated(object.GetDisplayName()) : prefix);
      break;
    }
  }
  for (const auto& child : object.GetChildren()) {
    const auto* sub = dynamic_cast<const Object*>(child.get());
    // An Object left out by the selection takes its whole subtree with it, even if something below
    // is marked as selected.
    if (!sub || !Included(*sub, selectedOnly)) continue;
    const std::wstring name = SettingsTreePageTranslated(sub->GetDisplayName());
    AddNotReadGroups(*sub, prefix.empty() ? name : prefix + L"/" + name, selectedOnly, out);
  }
}

}  // namespace

// Joins the names with commas, as in "A, B/C"; an empty result means that nothing in question was
// left unread.
pellard::ustring NotReadGroups(const Object& root, bool selectedOnly) {
  std::vector<std::wstring> groups;
  AddNotReadGroups(root, {}, selectedOnly, groups);
  std::wstring joined;
  for (const std::wstring& g : groups) joined += (joined.empty() ? L"" : L", ") + g;
  return joined;
}

void CSettingsTreePage::ShowTree() {
  m_tree.DeleteAllItems();
  // This reference protects the tree only during the call. Afterwards the items rely on the shared
  // root, so whoever replaces the tree there must clear the items first.
  const std::shared_ptr<Object> root = m_pRoot->Get();
  if (!root) return;
  const qwl::HTREEITEM top = FillTree(*root, qwl::TVI_ROOT);
  m_tree.EnsureVisible(top);
  m_tree.Expand(top, qwl::TVE_EXPAND);
  // What was not read is marked in the tree, and said once: the person decides with it in mind.
  const pellard::ustring groups = NotReadGroups(*root, false);
  if (!groups.empty()) {
    // The accessor tells a receiver that stopped answering from single groups that could not be
    // read, and the warning is worded accordingly.
    const qwl::UINT text = m_accessor && m_accessor->IsUnanswered() ? IDS_SETTINGS_STOPPED_ANSWERING
                                                                    : IDS_SETTINGS_NOT_READ_GROUPS;
    qwl::AfxMessageBox(pellard::ustring::format(SettingsWizardText(text), groups), pellard::MB_ICONWARNING);
  }
}

qwl::HTREEITEM CSettingsTreePage::FillTree(const Object& object, qwl::HTREEITEM parent) {
  const qwl::HTREEITEM item =
      m_tree.InsertItem(SettingsTreePageTranslated(object.GetDisplayName()), ICON_OBJECT, ICON_OBJECT, parent, qwl::TVI_LAST);
  // The pointer is converted to Element before it becomes a number because ElementOf casts the
  // number back to exactly that type; storing the derived pointer could give a wrong address.
  m_tree.SetItemData(item, reinterpret_cast<std::uintptr_t>(static_cast<const Element*>(&object)));
  for (const auto& child : object.GetChildren()) {
    if (const auto* sub = dynamic_cast<const Object*>(child.get())) {
      FillTree(*sub, item);
      continue;
    }
    const auto* variable = dynamic_cast<const Variable*>(child.get());
    // A hidden read-only Variable has no item, so StoreSelection does not reach it and its
    // selected flag stays as it was.
    if (!variable || (m_kind.hideReadOnly && variable->GetAttributes().readOnly)) continue;
    const bool empty = variable->GetValueRef().IsEmpty() || variable->IsNotRead();
    const int image = empty ? ICON_EMPTY : ICON_VARIABLE;
    const qwl::HTREEITEM leaf = m_tree.InsertItem(FormatItemText(*variable), image, image, item, qwl::TVI_LAST);
    m_tree.SetItemData(leaf, reinterpret_cast<std::uintptr_t>(static_cast<const Element*>(variable)));
    if (empty) m_tree.ExpandRecursively(leaf);
    // The Kind holds a pointer to an attribute member, so one function serves different defaults:
    // on the import page a Variable with doNotImportByDefault set starts unticked, the others
    // ticked.
    m_tree.SetCheckboxState(leaf, variable->GetAttributes().*m_kind.offByDefault
                                      ? quilmet::CThreeStateTreeCtrl::cbsUnchecked
                                      : quilmet::CThreeStateTreeCtrl::cbsChecked);
  }
  // Done after the loop, when the children exist and have their own states; earlier it would
  // precede items not yet inserted.
  if (object.GetAttributes().*m_kind.offByDefault) m_tree.SetCheckboxState(item, quilmet::CThreeStateTreeCtrl::cbsUnchecked);
  return item;
}

pellard::ustring CSettingsTreePage::FormatItemText(const Variable& variable) const {
  pellard::ustring name = SettingsTreePageTranslated(variable.GetDisplayName());
  if (variable.IsNotRead()) name = pellard::ustring::format(SettingsWizardText(IDS_SETTINGS_NOT_READ_ITEM), name);
  if (!*m_kind.valuesShown) return name;
  std::string shown;
  // A value that cannot be turned into text shows as blank, and an error text, if there is one,
  // takes the place of the value.
  if (!variable.GetValueRef().ToCommandText(shown, 10, "true", "false", true)) shown.clear();
  if (!variable.GetErrorText().empty()) shown = variable.GetErrorText();
  return pellard::ustring::format(L"%ls = %ls", name, pellard::ustring::fromUtf8(shown));
}

// Changes texts in place and does not rebuild the tree, so ticks and expanded branches survive.
// Objects keep their text, as it holds no value; they are only descended into.
void CSettingsTreePage::RefreshItemTexts(qwl::HTREEITEM item) {
  for (qwl::HTREEITEM child = m_tree.GetChildItem(item); child; child = m_tree.GetNextSiblingItem(child)) {
    Element* element = ElementOf(child);
    if (const auto* variable = dynamic_cast<const Variable*>(element)) {
      m_tree.SetItemText(child, FormatItemText(*variable));
    } else {
      RefreshItemTexts(child);
    }
  }
}

void CSettingsTreePage::StoreSelection(qwl::HTREEITEM item) {
  for (qwl::HTREEITEM child = m_tree.GetChildItem(item); child; child = m_tree.GetNextSiblingItem(child)) {
    if (Element* element = ElementOf(child)) {
      // A partly ticked Object counts as selected, so the way down to a ticked leaf stays open.
      // With one of two leaves ticked, the Object and that leaf become selected and the other leaf
      // does not.
      element->SetSelected(m_tree.GetCheckboxState(child) != quilmet::CThreeStateTreeCtrl::cbsUnchecked);
    }
    StoreSelection(child);
  }
}

void CSettingsTreePage::StoreTopSelection() {
  // The walk starts below the top item, so the top Object's own selected flag is not written; an
  // empty tree stores nothing.
  if (const qwl::HTREEITEM top = m_tree.GetRootItem()) StoreSelection(top);
}

Element* CSettingsTreePage::ElementOf(qwl::HTREEITEM item) const {
  // The cast also drops the const under which FillTree stored the pointer, because StoreSelection
  // writes through it.
  return item ? reinterpret_cast<Element*>(m_tree.GetItemData(item)) : nullptr;
}

Element* CSettingsTreePage::SelectedElement() const {
  return ElementOf(m_tree.GetSelectedItem());
}

void CSettingsTreePage::OnShowItemPath() {
  if (const Element* element = SelectedElement()) {
    qwl::AfxMessageBox(pellard::ustring::fromUtf8(element->GetPath('/')), pellard::MB_ICONINFORMATION);
  }
}

void CSettingsTreePage::OnUpdateShowItemPath(qwl::CCmdUI* ui) {
  ui->Enable(SelectedElement() != nullptr);
}

void CSettingsTreePage::OnShowVariableInfo() {
  // The cast gives null both for an Object and for no selection, so one test covers the two.
  const auto* variable = dynamic_cast<const Variable*>(SelectedElement());
  if (!variable) return;
  auto wide = [](const std::string& s) { return pellard::ustring::fromUtf8(s); };
  pellard::ustring text = pellard::ustring::format(
      L"Friendly Name = \"%ls\"\r\nName = \"%ls\"\r\nPath = \"%ls\"\r\nType = \"%ls\"", wide(variable->GetDisplayName()),
      wide(variable->GetName()), wide(variable->GetPath('/')),
      wide(MIVO2JSON::GetValueTypeName(static_cast<int>(variable->GetType()))));
  // The form the read chose: describing it asks the receiver nothing on the UI thread.
  if (const auto& form = variable->GetReadForm()) {
    if (variable->GetType() == MIVO2JSON::Boolean || variable->GetType() == MIVO2JSON::BooleanArray) {
      text += pellard::ustring::format(L", True = \"%ls\", False = \"%ls\"", wide(form->True), wide(form->False));
    }
    text += pellard::ustring::format(L"\r\nMIVO Parameter = \"%ls\"", wide(form->Parameter));
    // An index of -1 stands for a parameter without one; an index of 3 adds "[3]" after the quoted
    // name.
    if (form->Index != -1) text += pellard::ustring::format(L"[%u]", static_cast<unsigned>(form->Index));
  }
  qwl::AfxMessageBox(text, pellard::MB_ICONINFORMATION);
}

void CSettingsTreePage::OnUpdateShowVariableInfo(qwl::CCmdUI* ui) {
  ui->Enable(dynamic_cast<const Variable*>(SelectedElement()) != nullptr);
}

void CSettingsTreePage::OnShowValues() {
  *m_kind.valuesShown = !*m_kind.valuesShown;
  // Starting from the root handle makes the top item the first child visited, so the whole tree is
  // covered.
  RefreshItemTexts(qwl::TVI_ROOT);
}

void CSettingsTreePage::OnUpdateShowValues(qwl::CCmdUI* ui) {
  ui->Enable(true);
  ui->SetCheck(*m_kind.valuesShown ? 1 : 0);
}

qwl::LRESULT CSettingsTreePage::OnTaskError(qwl::WPARAM, qwl::LPARAM) {
  pellard::CStdException::CExInfo error;
  {
    pellard::CLocker lock(this);
    // The error is taken out and cleared under the lock but reported after it, so the worker is
    // not blocked while the message box is open. A second message finds nothing left to report and
    // only ends the window.
    error = m_exInfo;
    m_exInfo = {};
  }
  if (!error.IsEmpty()) error.error->ReportError(m_hWnd, pellard::MB_ICONERROR, m_kind.source, m_kind.failureLine);
  EndWindow(qwl::IDCANCEL);
  return 0;
}

}  // namespace tessanlib::settingsfile
