/*
 * Turns receiver messages into the texts the message dialogs show, and carries a schedule between
 * its struct and the editors' controls. A description comes from the registry, passes the
 * translator and ends up in a title or in the last list column. SetUpMessageList must run before
 * FillMessageRow, which writes by index into the columns it inserts. ScheduleFields takes a
 * schedule in through From, swaps it with the controls in Exchange and packs the boxes again in
 * FlagWord.
 */
#include "tessanlib/logging/MessageRows.h"

#include "pellard/translator.h"
#include "qwl/ddx.h"
#include "qwl/listctrl.h"
#include "qwl/window.h"
#include "qwl/screen.h"
#include "tessanlib/TessanLibApp.h"
#include "tessanlib/logging/MessageDialogsResources.h"
#include "tessanlib/logging/MessageRegistry.h"

namespace tessanlib::logging {

pellard::ustring MessageDescription(const pellard::ustring& path) {
  const pellard::ustring description = CMessageRegistry::Instance().GetMessageDescription(path);
  // Only a non-empty text goes to the translator, so an unknown path stays empty and callers can
  // test for that.
  return description.empty() ? description : pellard::CTranslatorInstance::Ref().Xlate(description);
}

pellard::ustring MessageTitle(const pellard::ustring& path) {
  const pellard::ustring description = MessageDescription(path);
  return description.empty() ? path : pellard::ustring::format(L"%ls (%ls)", path.c_str(), description.c_str());
}

void InsertMessageColumns(qwl::ListCtrl& list) {
  const double scale = pellard::GetScaleFactor(false);
  int col = 0;
  // The table's order fixes the column numbers, so it has to agree with the indices 0 to 5 in
  // FillMessageRow.
  for (const MessageColumn& c : kMessageColumns) {
    list.InsertColumn(col++, pellard::CTranslatorInstance::Ref().Xlate(c.text), c.format,
                      qwl::RoundHalfAway(c.width * scale));
  }
}

// The row must already exist, since only its texts are set here.
void FillMessageRow(qwl::ListCtrl& list, int row, const corvel::zqv::MSG& message) {
  const corvel::zqv::MSG_SCHEDULE& s = message.schedule;
  list.SetItemText(row, 0, message.name);
  list.SetItemText(row, 1, pellard::ustring::fcvt(s.period, 2, false));
  list.SetItemText(row, 2, pellard::ustring::fcvt(s.phase, 2, false));
  list.SetItemText(row, 3, pellard::ustring::format(L"%d", s.count));
  list.SetItemText(row, 4, pellard::ustring::format(L"0x%X", unsigned(s.flags)));
  list.SetItemText(row, 5, MessageDescription(message.name));
}

void SetUpMessageList(qwl::ListCtrl& list, pellard::CImageList& images) {
  std::map<unsigned, int> ids;
  const int size = pellard::GetSystemMetrics(qwl::SM_CXSMICON);
  // A failed Create costs only the icons; the style and the columns are still set up.
  if (images.IsCreated() || images.Create(ids, pellard::CImageList::kPolicyBestSize, size, size,
                                          qwl::ILC_COLOR32 | qwl::ILC_MASK, g_TessanLibApp.GetModuleState(),
                                          IDI_MESSAGE, 0)) {
    list.SetImageList(&images, qwl::LVSIL_SMALL);
  }
  list.SetExtendedStyle(list.GetExtendedStyle() | qwl::LVS_EX_FULLROWSELECT);
  InsertMessageColumns(list);
}

int FocusedSelectedRow(const qwl::ListCtrl& list) {
  // Focus and selection are separate states in a list view: a focused row can be unselected, and
  // then counts as none.
  const int row = list.GetNextItem(-1, qwl::LVNI_FOCUSED);
  if (row < 0 || !(list.GetItemState(row, qwl::LVIS_SELECTED) & qwl::LVIS_SELECTED)) return -1;
  return row;
}

std::vector<int> SelectedRows(const qwl::ListCtrl& list) {
  std::vector<int> rows;
  // The search starts after the given row, so -1 begins at the top and the result is in ascending
  // order.
  for (int r = list.GetNextItem(-1, qwl::LVNI_SELECTED); r >= 0; r = list.GetNextItem(r, qwl::LVNI_SELECTED)) {
    rows.push_back(r);
  }
  return rows;
}

bool ConfirmDeletion(qwl::Window& owner) {
  return owner.MessageBox(g_TessanLibApp.XLoadString(IDS_CONFIRM_DELETION), {},
                          pellard::MB_YESNO | pellard::MB_ICONQUESTION) == pellard::IDYES;
}

void ScheduleFields::From(const corvel::zqv::MSG_SCHEDULE& schedule) {
  period = schedule.period;
  phase = schedule.phase;
  count = schedule.count;
  // Flags 0x05 set entries 0 and 2; higher bits have no entry and are lost here.
  for (std::size_t bit = 0; bit < flags.size(); ++bit) flags[bit] = (schedule.flags >> bit) & 1u;
}

corvel::zqv::MSG_FLAGS ScheduleFields::FlagWord() const {
  corvel::zqv::MSG_FLAGS word = 0;
  for (std::size_t bit = 0; bit < flags.size(); ++bit) {
    if (flags[bit]) word |= corvel::zqv::MSG_FLAGS(1u << bit);
  }
  return word;
}

// Each range check directly follows the exchange of its edit, the order MFC-style checks rely on
// to tie a failure to the right control.
void ScheduleFields::Exchange(qwl::DataExchange* pDX) {
  qwl::DDX_Text(pDX, IDC_PERIOD, period);
  qwl::DDV_MinMaxDouble(pDX, period, 0.0, kMaxSeconds);
  qwl::DDX_Text(pDX, IDC_PHASE, phase);
  qwl::DDV_MinMaxDouble(pDX, phase, 0.0, kMaxSeconds);
  qwl::DDX_Text(pDX, IDC_COUNT, count);
  qwl::DDV_MinMaxInt(pDX, count, kMinCount, kMaxCount);
  for (std::size_t bit = 0; bit < kFlagBoxes.size(); ++bit) qwl::DDX_Check(pDX, int(kFlagBoxes[bit].id), flags[bit]);
}

}  // namespace tessanlib::logging
