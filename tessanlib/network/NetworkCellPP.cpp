/*
 * Shows the receiver's cellular slots in one list and the selected slot's variables in another,
 * and sends the user's commands. The first OnSetActive starts a background task running Monitor,
 * which polls the receiver into m_shared and posts notices; OnCellNotice draws from the stored
 * records on the UI thread. Page and task both access m_shared under GetLock(). Commands use a
 * mate of their own, and a start, stop or profile change becomes visible when the task next reads
 * the slot. The view mode, overview or detailed, sets the columns and which variables are listed.
 */
#include "tessanlib/network/NetworkCellPP.h"

#include <qwl/ddx.h>
#include <qwl/menu.h>
#include <qwl/resources.h>
#include <qwl/screen.h>

#include <pellard/exception.h>
#include <pellard/registry.h>
#include <pellard/translator.h>

#include <algorithm>
#include <vector>

#include "rcvlib/zqv/tables.h"
#include "tessanlib/TessanLibApp.h"
#include "tessanlib/TessanLibStrings.h"
#include "tessanlib/periphery.h"
#include "tessanlib/ports/ComEditVariableDlg.h"
#include "tessanlib/ports/ComEditVariableOverviewDlg.h"
#include "tessanlib/ports/ComPortPS.h"
#include "tessanlib/ports/driver/TPLVariableText.h"

namespace {

using namespace tessanlib::network;
using Variables = corvel::CZqvReceiverMate::ComVariables;

constexpr wchar_t kNetworkCellPPSource[] = L"NetworkCellPP";
constexpr unsigned kNetworkCellPPMateFlags = 0;
constexpr unsigned kNetworkCellPPMateFactor = 5;
constexpr int kNetworkCellPPColumnWidth = 100;
constexpr qwl::UINT kSelectedFocused = qwl::LVNI_SELECTED | qwl::LVNI_FOCUSED;
// The row a list's single selection holds (the focus follows it in these lists).
int SelectedRow(const qwl::ListCtrl& list) {
  return list.GetNextItem(-1, qwl::LVNI_SELECTED);
}

const quilmet::CContextHelpRegistar kNetworkCellPPHelp(typeid(CNetworkCellPP));

pellard::ustring NetworkCellPPXlate(std::wstring_view text) {
  return pellard::CTranslatorInstance::Ref().Xlate(pellard::ustring(text).c_str());
}

// The slot list's columns: caption and the record's text (column 0 is the slot's name).
struct SLOT_COLUMN {
  const wchar_t* caption;
  // Null for column 0, so the code filling the columns has to start at 1.
  pellard::ustring (*text)(const CNetworkCellPP::SLOT_INFO&);
};
const SLOT_COLUMN kSlotColumns[] = {
    {L"Slot", nullptr},
    {L"Hardware", [](const CNetworkCellPP::SLOT_INFO& r) { return r.hardware; }},
    {L"Current State",
     [](const CNetworkCellPP::SLOT_INFO& r) { return corvel::zqv::CComStateWrapper(r.state).GetDisplayName(); }},
    {L"Report", [](const CNetworkCellPP::SLOT_INFO& r) { return r.report; }},
    {L"Current Profile", [](const CNetworkCellPP::SLOT_INFO& r) { return r.profile; }},
    {L"Current Script", [](const CNetworkCellPP::SLOT_INFO& r) { return r.script; }},
};

pellard::ustring SlotName(int slot) {
  const corvel::zqv::VALUE_ENTRY* row = corvel::zqv::ComSlotTable.FindByValue(slot);
  return row ? NetworkCellPPXlate(row->name) : pellard::ustring();
}

// Decides the icon and, through it, the first selection: OnCycleDone passes over rows with
// IMAGE_NO_DRIVER. The state counts when a profile is set and at least one variable has a name; a
// running slot with a profile but nameless variables still gets IMAGE_NO_DRIVER.
int SlotImage(const CNetworkCellPP::SLOT_INFO& r) {
  const bool named = std::any_of(r.variables.begin(), r.variables.end(),
                                 [](const auto& v) { return !v.second.name.empty(); });
  if (r.profile.empty() || !named) return CNetworkCellPP::IMAGE_NO_DRIVER;
  switch (r.state) {
    case corvel::zqv::ComState::OFF:
      return CNetworkCellPP::IMAGE_OFF;
    case corvel::zqv::ComState::RUNNING:
      return CNetworkCellPP::IMAGE_RUNNING;
    case corvel::zqv::ComState::STOPPING:
      return CNetworkCellPP::IMAGE_STOPPING;
  }
  return CNetworkCellPP::IMAGE_NO_DRIVER;
}

// A variable whose name, or the registry's label of it ("Password"), marks a secret.
bool NetworkCellPPIsSecret(const pellard::ustring& name, const CPeripheryRegistry::ProfileEntry* description) {
  return tessanlib::IsSecretVariable(name, description ? std::wstring_view(description->friendlyName) : std::wstring_view());
}

// What a list shows of a variable's value: a secret only masked.
pellard::ustring ShownValue(const corvel::CZqvReceiverMate::COM_VARIABLE& v,
                            const CPeripheryRegistry::ProfileEntry* description) {
  // An empty secret stays empty in the list, so the user can tell that no value is set.
  if (!v.value.empty() && NetworkCellPPIsSecret(v.name, description)) return pellard::ustring(tessanlib::kMaskedValue);
  return NetworkCellPPXlate(v.value);
}

// The order of the entries becomes the row order of the overview; the result is empty without a
// registry.
std::vector<CPeripheryRegistry::ProfileEntry> Descriptions(const pellard::ustring& profile) {
  std::vector<CPeripheryRegistry::ProfileEntry> entries;
  if (CPeripheryRegistry* registry = CPeripheryRegistry::Instance()) registry->GetPorts(profile.c_str(), entries);
  return entries;
}

// An icon's position in icons becomes its image index, so the callers' order has to agree with the
// IMAGE_ values.
void LoadImages(qwl::ImageList& list, std::initializer_list<qwl::UINT> icons, const std::vector<int>& sizes) {
  if (list.IsCreated()) return;
  // At a scale factor of 1.5 the wanted side is 24 pixels, to be matched against the given sizes.
  const int side = pellard::CIcon::FindBestIconSize(static_cast<int>(16 * pellard::GetScaleFactor()), sizes);
  if (!list.Create(side, side, qwl::ILC_COLOR32 | qwl::ILC_MASK, 16, 2)) return;
  const qwl::ResourceModule* module = qwl::ResourceModule::Find(tessanlib::kModuleName);
  for (const qwl::UINT id : icons) {
    pellard::CIcon icon;
    if (icon.LoadFromResource(module, id, side)) list.Add(icon.icon());
  }
}

bool NetworkCellPPRegistryKey(pellard::ustring& key) {
  return pellard::RegGetDefaultKeyName(nullptr, nullptr, CNetworkCellPP::kRegistrySection, key);
}

}  // namespace

QWL_BEGIN_MESSAGE_MAP(CNetworkCellPP, CTessanPropertyPage)
m.Message(qwl::WM_DESTROY, &CNetworkCellPP::OnDestroy);
m.OnContextMenu(&CNetworkCellPP::OnContextMenu);
m.Notify(qwl::LVN_ITEMCHANGED, IDC_CELL_SLOTS, &CNetworkCellPP::OnSlotItemChanged);
m.Notify(qwl::LVN_ITEMACTIVATE, IDC_CELL_SLOTS, &CNetworkCellPP::OnSlotActivate);
m.Notify(qwl::LVN_ITEMCHANGED, IDC_CELL_PARAMETERS, &CNetworkCellPP::OnParameterItemChanged);
m.Notify(qwl::LVN_ITEMACTIVATE, IDC_CELL_PARAMETERS, &CNetworkCellPP::OnParameterActivate);
m.Message(CNetworkCellPP::WM_CELL_NOTICE, &CNetworkCellPP::OnCellNotice);
m.Command(ID_CELL_PROPERTIES, &CNetworkCellPP::OnProperties);
m.UpdateCommand(ID_CELL_PROPERTIES, &CNetworkCellPP::OnUpdateProperties);
m.Command(ID_CELL_START, &CNetworkCellPP::OnStart);
m.UpdateCommand(ID_CELL_START, &CNetworkCellPP::OnUpdateStart);
m.Command(ID_CELL_STOP, &CNetworkCellPP::OnStop);
m.UpdateCommand(ID_CELL_STOP, &CNetworkCellPP::OnUpdateStop);
m.Command(ID_CELL_EDIT, &CNetworkCellPP::OnEdit);
m.UpdateCommand(ID_CELL_EDIT, &CNetworkCellPP::OnUpdateEdit);
m.Command(ID_CELL_PROFILES, &CNetworkCellPP::OnProfilesPlaceholder);
m.UpdateCommand(ID_CELL_PROFILES, &CNetworkCellPP::OnUpdateProfilesPlaceholder);
// The offset of an id from ID_CELL_PROFILE_FIRST is the index into the record's profiles.
m.CommandRange(ID_CELL_PROFILE_FIRST, ID_CELL_PROFILE_LAST, &CNetworkCellPP::OnProfile);
m.UpdateCommandRange(ID_CELL_PROFILE_FIRST, ID_CELL_PROFILE_LAST, &CNetworkCellPP::OnUpdateProfile);
m.CommandRange(ID_CELL_VIEW_OVERVIEW, ID_CELL_VIEW_DETAILED, &CNetworkCellPP::OnView);
m.UpdateCommandRange(ID_CELL_VIEW_OVERVIEW, ID_CELL_VIEW_DETAILED, &CNetworkCellPP::OnUpdateView);
QWL_END_MESSAGE_MAP()

CNetworkCellPP::CNetworkCellPP(ReceiverPtr receiver)
    : CTessanPropertyPage((EnsureNetworkResources(), std::move(receiver)), IDD_NET_CELL, IDD_NET_CELL_WIDE) {
  // The shares of the two lists add up to 1 along the axis on which they adjoin: 0.7 and 0.3 in
  // width here, 0.2 and 0.8 in height below.
  if (pellard::IsWideScreen()) {
    AddControl(int(IDC_CELL_SLOTS_LABEL), 0, 0, 0.7, 0);
    AddControl(int(IDC_CELL_SLOTS), 0, 0, 0.7, 1);
    AddControl(int(IDC_CELL_PARAMETERS_LABEL), 0.7, 0, 0.3, 0);
    AddControl(int(IDC_CELL_PARAMETERS), 0.7, 0, 0.3, 1);
  } else {
    AddControl(int(IDC_CELL_SLOTS_LABEL), 0, 0, 1, 0);
    AddControl(int(IDC_CELL_SLOTS), 0, 0, 1, 0.2);
    AddControl(int(IDC_CELL_PARAMETERS_LABEL), 0, 0.2, 1, 0);
    AddControl(int(IDC_CELL_PARAMETERS), 0, 0.2, 1, 0.8);
  }
}

CNetworkCellPP::~CNetworkCellPP() = default;

void CNetworkCellPP::DoDataExchange(qwl::DataExchange* pDX) {
  CTessanPropertyPage::DoDataExchange(pDX);
  qwl::DDX_Control(pDX, IDC_CELL_SLOTS, m_slots);
  qwl::DDX_Control(pDX, IDC_CELL_PARAMETERS, m_parameters);
}

qwl::BOOL CNetworkCellPP::OnInitDialog() {
  CTessanPropertyPage::OnInitDialog();
  LoadImages(m_slotImages, {IDI_CELL_NO_DRIVER, IDI_CELL_RUNNING, IDI_CELL_OFF, IDI_CELL_STOPPING},
             {16, 24, 32, 48, 64});
  LoadImages(m_parameterImages, {IDI_CELL_PARAMETER, IDI_CELL_PARAMETER_LOCKED}, {16, 32});
  // Both flags ask for one more fit of the columns, made when the first data has arrived; the fit
  // below sees the captions alone.
  m_autosizeSlots = true;
  m_autosizeParameters = true;
  m_slots.SetExtendedStyle(qwl::LVS_EX_FULLROWSELECT);
  int column = 0;
  for (const SLOT_COLUMN& c : kSlotColumns) m_slots.InsertColumn(column++, NetworkCellPPXlate(c.caption), qwl::LVCFMT_LEFT, kNetworkCellPPColumnWidth);
  m_slots.SetImageList(&m_slotImages, qwl::LVSIL_SMALL);
  m_slots.AutosizeColumns(true);
  // The columns of this list depend on the view mode and are built in OnSetActive.
  m_parameters.SetExtendedStyle(qwl::LVS_EX_FULLROWSELECT);
  m_parameters.SetImageList(&m_parameterImages, qwl::LVSIL_SMALL);
  pellard::CLocker lock(GetLock());
  m_shared.selected = -1;
  m_shared.skipVariables = false;
  m_readDone = false;
  return qwl::TRUE;
}

qwl::BOOL CNetworkCellPP::OnSetActive() {
  if (!m_readDone) {
    m_viewMode = ID_CELL_VIEW_DETAILED;
    pellard::ustring key;
    if (NetworkCellPPRegistryKey(key)) {
      std::uint32_t stored = ID_CELL_VIEW_DETAILED;
      pellard::RegGetValue(pellard::HKEY_CURRENT_USER, key, kViewModeValue, stored, ID_CELL_VIEW_DETAILED);
      m_viewMode = stored;
    }
    BuildParameterColumns();
    m_readDone = true;
    StartBackgroundTask();
  }
  {
    // The lock ends with this block, before the refresh wakes the task, which needs it to start
    // its cycle.
    pellard::CLocker lock(GetLock());
    m_shared.active = true;
  }
  SetRefresh();
  return CTessanPropertyPage::OnSetActive();
}

qwl::BOOL CNetworkCellPP::OnKillActive() {
  {
    pellard::CLocker lock(GetLock());
    // A cycle already under way still finishes; the monitor looks at this flag when the next one
    // begins.
    m_shared.active = false;
  }
  return CTessanPropertyPage::OnKillActive();
}

void CNetworkCellPP::OnDestroy() {
  pellard::ustring key;
  // A page that was never activated has not loaded the stored mode and must not overwrite it.
  if (m_readDone && NetworkCellPPRegistryKey(key)) {
    pellard::RegWriteValue(pellard::HKEY_CURRENT_USER, key, kViewModeValue, std::uint32_t(m_viewMode));
  }
  CTessanPropertyPage::OnDestroy();
}

qwl::DWORD CNetworkCellPP::BackgroundTask() {
  Monitor monitor(m_pReceiver, m_evStop, m_refresh, GetLock(), m_shared,
                  [this](unsigned code, std::intptr_t argument) {
                    // The monitor posts while it holds the lock. PostMessage returns without
                    // waiting for the UI thread; a sent message could deadlock, because
                    // OnCellNotice takes the same lock there.
                    PostMessage(WM_CELL_NOTICE, code, static_cast<qwl::LPARAM>(argument));
                  });
  return monitor.Run();
}

void CNetworkCellPP::SetRefresh() {
  // The event is auto-reset, so several requests before the task wakes lead to one cycle.
  m_refresh.Set();
}

void CNetworkCellPP::BuildParameterColumns() {
  m_parameters.DeleteAllItems();
  while (m_parameters.GetColumnCount() > 0) m_parameters.DeleteColumn(0);
  // -1 marks a column the current view lacks, and OnVariableRead skips it. Detailed gives Id 0,
  // Name 1, Description 2, Value 3; the overview gives Description 0, Value 1.
  m_columnId = m_columnName = -1;
  int column = 0;
  const auto add = [&](const wchar_t* caption) {
    m_parameters.InsertColumn(column, NetworkCellPPXlate(caption), qwl::LVCFMT_LEFT, kNetworkCellPPColumnWidth);
    return column++;
  };
  if (Detailed()) {
    m_columnId = add(L"Id");
    m_columnName = add(L"Name");
  }
  m_columnDescription = add(L"Description");
  m_columnValue = add(L"Value");
  m_parameters.AutosizeColumns(true);
  m_autosizeParameters = true;
}

// Call it with the lock held and drop the pointer when the lock goes, as the task may replace the
// record's content. With no selection the key is -1, which matches no slot, so the result is null.
CNetworkCellPP::SLOT_INFO* CNetworkCellPP::SelectedRecord() {
  const auto found = m_shared.records.find(m_shared.selected);
  return found == m_shared.records.end() ? nullptr : &found->second;
}

int CNetworkCellPP::SelectedParameterRow() const {
  return m_parameters.GetSafeHwnd() ? SelectedRow(m_parameters) : -1;
}

// --- notices ------------------------------------------------------------------------------------

qwl::LRESULT CNetworkCellPP::OnCellNotice(qwl::WPARAM code, qwl::LPARAM argument) {
  // Held while the lists are drawn, so the drawing handlers take no lock themselves. OnCycleDone
  // selects a row under it, which brings OnSlotItemChanged to take it again on this thread: the
  // lock has to be recursive.
  pellard::CLocker lock(GetLock());
  switch (code) {
    case Monitor::SlotChanged:
      OnSlotChanged(static_cast<int>(argument));
      break;
    case Monitor::CycleDone:
      OnCycleDone();
      break;
    case Monitor::VariableRead:
      OnVariableRead(static_cast<int>(argument));
      break;
    case Monitor::VariablesDone:
      OnVariablesDone();
      break;
    default:
      break;
  }
  return 0;
}

void CNetworkCellPP::OnSlotChanged(int slot) {
  // Rows are created up to the slot reported: a notice for slot 2 on an empty list inserts rows 0,
  // 1 and 2. The item data carries the slot index, by which rows are found afterwards.
  while (m_slots.GetItemCount() < slot + 1) {
    const int n = m_slots.GetItemCount();
    const int row = m_slots.InsertItem(n, SlotName(n), IMAGE_NO_DRIVER);
    m_slots.SetItemData(row, static_cast<std::uintptr_t>(n));
  }
  int row = -1;
  for (int i = 0; i < m_slots.GetItemCount() && row < 0; ++i) {
    if (m_slots.GetItemData(i) == static_cast<std::uintptr_t>(slot)) row = i;
  }
  const auto found = m_shared.records.find(slot);
  if (row < 0 || found == m_shared.records.end()) return;
  const SLOT_INFO& record = found->second;
  m_slots.SetItemImage(row, 0, SlotImage(record));
  for (std::size_t c = 1; c < std::size(kSlotColumns); ++c) {
    m_slots.SetItemText(row, static_cast<int>(c), NetworkCellPPXlate(kSlotColumns[c].text(record)));
  }
}

// Has an effect on the first cycle after the dialog was initialized, when rows exist because the
// SlotChanged notices were posted before this one. A selection the user has made by then is kept.
void CNetworkCellPP::OnCycleDone() {
  if (!m_autosizeSlots) return;
  m_autosizeSlots = false;
  m_slots.AutosizeColumns(true);
  if (SelectedRow(m_slots) >= 0) return;
  for (int i = 0; i < m_slots.GetItemCount(); ++i) {
    if (m_slots.GetItemImage(i, 0) != IMAGE_NO_DRIVER) {
      // The change notification this causes makes OnSlotItemChanged store the slot and wake the
      // task for its variables.
      m_slots.SetItemState(i, kSelectedFocused, kSelectedFocused);
      m_slots.EnsureVisible(i);
      break;
    }
  }
}

// Redraws the list from the stored record, not just one row. In the detailed view number tells how
// many rows are needed; the overview does not use it.
void CNetworkCellPP::OnVariableRead(int number) {
  const SLOT_INFO* record = SelectedRecord();
  if (!record) {
    m_parameters.DeleteAllItems();
    m_autosizeParameters = true;
    return;
  }
  // The pointers taken below, by description and in shown, refer into this vector, so it must not
  // change while they are used.
  std::vector<CPeripheryRegistry::ProfileEntry> descriptions = Descriptions(record->profile);
  const auto description = [&](const pellard::ustring& name) -> const CPeripheryRegistry::ProfileEntry* {
    for (const auto& d : descriptions) {
      if (d.name == name) return &d;
    }
    return nullptr;
  };
  const auto set = [&](int row, int column, const pellard::ustring& text) {
    if (column >= 0) m_parameters.SetItemText(row, column, text);
  };
  if (Detailed()) {
    while (m_parameters.GetItemCount() < number + 1) m_parameters.InsertItem(m_parameters.GetItemCount(), L"");
    // The row index is the variable number here. With variables 1 and 3 stored, rows 0 and 2 stay
    // blank.
    for (int i = 0; i < m_parameters.GetItemCount(); ++i) {
      // The range check comes before the cast, which would turn row 256 into variable 0.
      const auto v = i <= 0xFF ? record->variables.find(static_cast<std::uint8_t>(i)) : record->variables.end();
      if (v == record->variables.end()) continue;
      const CPeripheryRegistry::ProfileEntry* d = description(v->second.name);
      // The registry's lock holds in this view too: a read-only variable is not edited here either.
      m_parameters.SetItemImage(i, 0, d && d->readOnly ? IMAGE_READ_ONLY : IMAGE_EDITABLE);
      // OnEdit reads the variable number from the item data in both views.
      m_parameters.SetItemData(i, static_cast<std::uintptr_t>(i));
      set(i, m_columnId, pellard::ustring::format(L"%d", i));
      set(i, m_columnName, NetworkCellPPXlate(v->second.name));
      set(i, m_columnDescription, d ? NetworkCellPPXlate(d->friendlyName) : pellard::ustring());
      set(i, m_columnValue, ShownValue(v->second, d));
    }
    return;
  }
  if (record->profile.empty()) return;
  struct Shown {
    const CPeripheryRegistry::ProfileEntry* description;
    std::uint8_t number;
    const corvel::CZqvReceiverMate::COM_VARIABLE* variable;
  };
  std::vector<Shown> shown;
  // Keeps variables that are both described and present, in the order of the descriptions.
  // Described A, B, C and stored 3=C, 7=A give the rows A (7) and C (3); a name stored twice is
  // shown once per description, with the first number found.
  for (const auto& d : descriptions) {
    for (const auto& [n, v] : record->variables) {
      if (v.name == d.name) {
        shown.push_back({&d, n, &v});
        break;
      }
    }
  }
  if (shown.empty()) return;
  // Rows are added or removed at the end instead of rebuilding the list, so a selected row that is
  // still needed survives the refresh.
  while (m_parameters.GetItemCount() < static_cast<int>(shown.size())) {
    m_parameters.InsertItem(m_parameters.GetItemCount(), L"");
  }
  while (m_parameters.GetItemCount() > static_cast<int>(shown.size())) {
    m_parameters.DeleteItem(m_parameters.GetItemCount() - 1);
  }
  for (std::size_t k = 0; k < shown.size(); ++k) {
    const int row = static_cast<int>(k);
    // The image doubles as the permission: OnEdit and OnUpdateEdit accept rows showing
    // IMAGE_EDITABLE.
    m_parameters.SetItemImage(row, 0, shown[k].description->readOnly ? IMAGE_READ_ONLY : IMAGE_EDITABLE);
    m_parameters.SetItemData(row, shown[k].number);
    set(row, m_columnDescription, NetworkCellPPXlate(shown[k].description->friendlyName));
    set(row, m_columnValue, ShownValue(*shown[k].variable, shown[k].description));
  }
}

void CNetworkCellPP::OnVariablesDone() {
  // Later cycles leave the widths alone until another slot or view asks for a new fit.
  if (!m_autosizeParameters) return;
  m_autosizeParameters = false;
  m_parameters.AutosizeColumns(true);
}

// --- lists --------------------------------------------------------------------------------------

void CNetworkCellPP::OnSlotItemChanged(qwl::NMHDR*, qwl::LRESULT* result) {
  *result = 0;
  {
    pellard::CLocker lock(GetLock());
    const int row = SelectedRow(m_slots);
    m_shared.selected = row < 0 ? -1 : static_cast<int>(m_slots.GetItemData(row));
  }
  // The rows may belong to another slot; the refresh below brings the new ones without waiting out
  // the cycle pause.
  m_parameters.DeleteAllItems();
  m_autosizeParameters = true;
  SetRefresh();
}

void CNetworkCellPP::OnParameterItemChanged(qwl::NMHDR*, qwl::LRESULT* result) {
  *result = 0;
}

void CNetworkCellPP::OnSlotActivate(qwl::NMHDR*, qwl::LRESULT* result) {
  *result = 0;
  OnProperties();
}

void CNetworkCellPP::OnParameterActivate(qwl::NMHDR*, qwl::LRESULT* result) {
  *result = 0;
  OnEdit();
}

void CNetworkCellPP::OnContextMenu(qwl::Window*, qwl::CPoint pt) {
  {
    // Held for this test alone: the menu's update handlers take the lock themselves, and the task
    // can go on polling while the menu is open.
    pellard::CLocker lock(GetLock());
    if (m_shared.selected == -1) return;
  }
  qwl::UINT menu = 0;
  // The keyboard reports -1, -1 instead of a position; the menu then opens 5 pixels inside the
  // client area of the list with the focus.
  if (pt.x == -1 && pt.y == -1) {
    qwl::Window* focus = qwl::Window::GetFocus();
    qwl::ListCtrl* list = nullptr;
    if (focus == &m_slots) {
      menu = IDR_CELL_SLOT_MENU;
      list = &m_slots;
    } else if (focus == &m_parameters) {
      menu = IDR_CELL_PARAMETER_MENU;
      list = &m_parameters;
    }
    if (!list) return;
    qwl::POINT origin{0, 0};
    list->ClientToScreen(&origin);
    pt = qwl::CPoint{origin.x + 5, origin.y + 5};
  } else {
    for (const auto& [list, id] : {std::pair<qwl::ListCtrl*, qwl::UINT>{&m_slots, IDR_CELL_SLOT_MENU},
                                   std::pair<qwl::ListCtrl*, qwl::UINT>{&m_parameters, IDR_CELL_PARAMETER_MENU}}) {
      qwl::CRect r;
      list->GetWindowRect(&r);
      if (r.PtInRect(pt)) {
        menu = id;
        break;
      }
    }
    if (menu == 0) return;
  }
  quilmet::detail::ShowContextMenu(
      this, g_TessanLibApp.GetModuleState(), quilmet::MAKEINTRESOURCE(menu), pt, [](qwl::HMENU) {},
      [](qwl::HMENU) {});
}

// --- commands -----------------------------------------------------------------------------------

bool CNetworkCellPP::Write(int line, const std::function<void(corvel::CZqvReceiverMate&)>& write) {
  try {
    qwl::CWaitCursor wait;
    corvel::CZqvReceiverMate mate(m_pReceiver, kNetworkCellPPMateFlags, kNetworkCellPPMateFactor);
    write(mate);
    return true;
  } catch (const pellard::CStdException& e) {
    e.ReportError(m_hWnd, pellard::MB_ICONERROR, kNetworkCellPPSource, line);
    return false;
  }
}

void CNetworkCellPP::OnUpdateProperties(qwl::CCmdUI* cmd) {
  pellard::CLocker lock(GetLock());
  cmd->Enable(SelectedRecord() ? qwl::TRUE : qwl::FALSE);
}

void CNetworkCellPP::OnProperties() {
  // Held until the sheet closes, so the task comes to a halt at its next access to the records.
  // Notices are still handled on this thread meanwhile, which is why the record is looked up again
  // afterwards.
  pellard::CLocker lock(GetLock());
  SLOT_INFO* record = SelectedRecord();
  if (!record) return;
  const int slot = m_shared.selected;
  CComPortPS sheet(m_pReceiver, this, 0, slot);
  sheet.DoModal();
  // The sheet may have changed the driver: the next cycle reads the whole slot again.
  if ((record = SelectedRecord())) record->fullRead = true;
}

void CNetworkCellPP::OnUpdateStart(qwl::CCmdUI* cmd) {
  pellard::CLocker lock(GetLock());
  const SLOT_INFO* r = SelectedRecord();
  // While the slot is stopping, neither start nor stop is enabled; start also needs a profile.
  cmd->Enable(r && r->state == corvel::zqv::ComState::OFF && !r->profile.empty() ? qwl::TRUE : qwl::FALSE);
}

void CNetworkCellPP::OnStart() {
  SetMode(true, kLineStart);
}

void CNetworkCellPP::OnUpdateStop(qwl::CCmdUI* cmd) {
  pellard::CLocker lock(GetLock());
  const SLOT_INFO* r = SelectedRecord();
  cmd->Enable(r && r->state == corvel::zqv::ComState::RUNNING ? qwl::TRUE : qwl::FALSE);
}

void CNetworkCellPP::OnStop() {
  SetMode(false, kLineStop);
}

void CNetworkCellPP::SetMode(bool on, int line) {
  int slot = -1;
  {
    // Copies the slot so that the request runs without the lock and does not hold up the task.
    pellard::CLocker lock(GetLock());
    slot = m_shared.selected;
  }
  if (slot < 0) return;
  Write(line, [slot, on](corvel::CZqvReceiverMate& mate) { mate.SetComMode(slot, on); });
}

void CNetworkCellPP::OnUpdateProfilesPlaceholder(qwl::CCmdUI* cmd) {
  pellard::CLocker lock(GetLock());
  const SLOT_INFO* r = SelectedRecord();
  qwl::MenuModel* popup = cmd->m_pMenu;
  if (!r || !popup) return;
  // From the last entry to the first, because removing one shifts the positions after it.
  for (int i = popup->GetMenuItemCount() - 1; i >= 0; --i) popup->RemoveMenu(static_cast<qwl::UINT>(i), qwl::MF_BYPOSITION);
  // Limited to the command ids reserved for profiles; further names are left out of the menu.
  const std::size_t count =
      std::min<std::size_t>(r->profiles.size(), ID_CELL_PROFILE_LAST - ID_CELL_PROFILE_FIRST + 1);
  int current = -1;
  for (std::size_t i = 0; i < count; ++i) {
    popup->AppendMenu(qwl::MF_STRING, ID_CELL_PROFILE_FIRST + i, NetworkCellPPXlate(r->profiles[i]));
    if (current < 0 && r->profiles[i] == r->profile) current = static_cast<int>(i);
  }
  // With no profiles current stays -1, so count - 1 below is not computed from 0.
  if (current >= 0) {
    popup->CheckMenuRadioItem(ID_CELL_PROFILE_FIRST, ID_CELL_PROFILE_FIRST + static_cast<qwl::UINT>(count) - 1,
                              ID_CELL_PROFILE_FIRST + static_cast<qwl::UINT>(current), qwl::MF_BYCOMMAND);
  }
}

void CNetworkCellPP::OnUpdateProfile(qwl::CCmdUI* cmd) {
  pellard::CLocker lock(GetLock());
  const SLOT_INFO* r = SelectedRecord();
  cmd->Enable(r && r->state == corvel::zqv::ComState::OFF ? qwl::TRUE : qwl::FALSE);
}

void CNetworkCellPP::OnProfile(qwl::UINT id) {
  int slot = -1;
  pellard::ustring name;
  {
    pellard::CLocker lock(GetLock());
    const SLOT_INFO* r = SelectedRecord();
    const std::size_t i = id - ID_CELL_PROFILE_FIRST;
    // The task may have replaced the list since the menu was built, so the index is checked
    // against the present one.
    if (!r || i >= r->profiles.size() || r->profiles[i].empty()) return;
    slot = m_shared.selected;
    // Copied because the record may change once the lock is released; Write runs the lambda before
    // it returns, so the reference to name holds.
    name = r->profiles[i];
  }
  Write(kLineProfile, [slot, &name](corvel::CZqvReceiverMate& mate) { mate.SetComProfile(slot, name); });
}

void CNetworkCellPP::OnUpdateEdit(qwl::CCmdUI* cmd) {
  const int row = SelectedParameterRow();
  cmd->Enable(row >= 0 && m_parameters.GetItemImage(row, 0) == IMAGE_EDITABLE ? qwl::TRUE : qwl::FALSE);
}

void CNetworkCellPP::OnEdit() {
  const int row = SelectedParameterRow();
  if (row < 0 || m_parameters.GetItemImage(row, 0) != IMAGE_EDITABLE) return;
  // Held to the end of the method, through the dialog and the requests: the dialogs get pointers
  // straight into the record's variable, and the task must not replace it meanwhile.
  pellard::CLocker lock(GetLock());
  SLOT_INFO* record = SelectedRecord();
  const std::uintptr_t data = m_parameters.GetItemData(row);
  if (!record || data > 0xFF) return;
  const int slot = m_shared.selected;
  const auto number = static_cast<std::uint8_t>(data);
  const auto found = record->variables.find(number);
  if (found == record->variables.end()) return;
  corvel::CZqvReceiverMate::COM_VARIABLE& variable = found->second;
  CPeripheryRegistry::ProfileEntry description;
  if (CPeripheryRegistry* registry = CPeripheryRegistry::Instance()) {
    registry->FindPort(record->profile.c_str(), variable.name.c_str(), description);
  }
  const bool secret = NetworkCellPPIsSecret(variable.name, &description);
  // Taken before the dialog edits in place; comparing it with after limits the requests to what
  // changed.
  const corvel::CZqvReceiverMate::COM_VARIABLE before = variable;
  const pellard::ustring text = NetworkCellPPXlate(description.friendlyName);
  qwl::INT_PTR result = qwl::IDCANCEL;
  if (Detailed()) {
    CComEditVariableDlg dialog(this, number, text, &variable.name, &variable.value);
    result = dialog.DoModal();
  } else {
    CComEditVariableOverviewDlg dialog(this, text, &variable.value, secret);
    result = dialog.DoModal();
  }
  if (result != qwl::IDOK) return;
  const corvel::CZqvReceiverMate::COM_VARIABLE after = variable;
  try {
    qwl::CWaitCursor wait;
    corvel::CZqvReceiverMate mate(m_pReceiver, kNetworkCellPPMateFlags, kNetworkCellPPMateFactor);
    // The name goes first; if that request fails, the value is not sent.
    if (after.name != before.name) mate.SetComVariableName(slot, number, after.name);
    if (after.value != before.value) mate.SetComVariableValue(slot, number, after.value);
  } catch (const pellard::CCommException& e) {
    // The new name is tested as well, since the edit may have turned an ordinary variable into a
    // secret one.
    if (secret || NetworkCellPPIsSecret(after.name, nullptr)) {
      // The refused command carries the secret value: the box names the variable, never the value.
      tessanlib::MaskSecretValues(e, {after.value, before.value})
          .ReportError(m_hWnd, pellard::MB_ICONERROR, kNetworkCellPPSource, kLineEdit);
    } else {
      e.ReportError(m_hWnd, pellard::MB_ICONERROR, kNetworkCellPPSource, kLineEdit);
    }
  } catch (const pellard::CStdException& e) {
    e.ReportError(m_hWnd, pellard::MB_ICONERROR, kNetworkCellPPSource, kLineEdit);
  }
  // What the task may have read before the change is older than it; show the edit at once.
  m_shared.skipVariables = true;
  // Uses the monitor's own notice, so the edit is drawn by the same code as a polled value, after
  // this handler has returned.
  PostMessage(WM_CELL_NOTICE, Monitor::VariableRead, number);
}

void CNetworkCellPP::OnUpdateView(qwl::CCmdUI* cmd) {
  cmd->Enable(qwl::TRUE);
  cmd->SetRadio(cmd->m_nID == m_viewMode ? qwl::TRUE : qwl::FALSE);
}

void CNetworkCellPP::OnView(qwl::UINT id) {
  m_viewMode = id;
  // Empties the list as well, so the refresh is needed to fill it again. The choice is saved to
  // the registry in OnDestroy.
  BuildParameterColumns();
  SetRefresh();
}
