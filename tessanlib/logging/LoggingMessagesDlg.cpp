#include "tessanlib/logging/LoggingMessagesDlg.h"

#include <cmath>

#include "qwl/ddx.h"
#include "qwl/menu.h"
#include "qwl/screen.h"
#include "qwl/waitcursor.h"
#include "quilmet/CustomMenu.h"
#include "quilmet/ListCtrlEx.h"
#include "rcvlib/mate/mate.h"
#include "tessanlib/Launchers.h"
#include "tessanlib/TessanLibApp.h"
#include "tessanlib/logging/MessageDialogsResources.h"
#include "tessanlib/logging/MessageRows.h"
#include "tessanlib/logging/RcvMessagesDlg.h"

namespace {

using namespace tessanlib::logging;
using corvel::CZqvReceiverMate;
using corvel::zqv::MSG;
using corvel::zqv::MSG_SCHEDULE;

constexpr wchar_t kLoggingMessagesDlgSource[] = L"LoggingMessagesDlg";
constexpr int kLineWorker = 616;
constexpr int kLoggingMessagesDlgLineAdd = 249;
constexpr int kLineEditSchedule = 365;
constexpr int kLineRewrite = 402;
constexpr int kLoggingMessagesDlgLineDelete = 447;
constexpr int kLineRestore = 507;
constexpr unsigned kLoggingMessagesDlgReplyFactor = 5;

// The set's own columns are a little narrower than the message lists'.
constexpr int kWidths[] = {60, 50, 50, 50, 50, 70};

qwl::UINT LoggingMessagesDlgTemplate(qwl::UINT id) {
  EnsureMessageDialogsResources();
  return id;
}

const quilmet::CContextHelpRegistar kLoggingMessagesDlgHelp(typeid(CLoggingMessagesDlg));

// The pop-up item of menu whose text is text, or null.
qwl::MenuModel* FindPopup(qwl::MenuModel* menu, std::wstring_view text) {
  if (!menu) return nullptr;
  for (int i = 0; i < menu->GetMenuItemCount(); ++i) {
    if (qwl::MenuModel* sub = menu->GetSubMenu(i)) {
      if (menu->Items()[std::size_t(i)].text == text) return sub;
      if (qwl::MenuModel* found = FindPopup(sub, text)) return found;
    }
  }
  return nullptr;
}

}  // namespace

QWL_BEGIN_MESSAGE_MAP(CLoggingMessagesDlg, CTessanDialog)
m.Message(WM_ROW_LISTED, &CLoggingMessagesDlg::OnRowListed);
m.Message(WM_WORKER_ERROR, &CLoggingMessagesDlg::OnWorkerError);
m.Message(WM_CHANGE_FAILED, &CLoggingMessagesDlg::OnChangeFailed);
m.Command(ID_ADD_NEW_MESSAGES, &CLoggingMessagesDlg::OnAddNewMessages);
m.Command(ID_EDIT_SCHEDULE, &CLoggingMessagesDlg::OnEditSchedule);
m.Command(ID_EDIT_MESSAGE, &CLoggingMessagesDlg::OnEditMessageSet);
m.Command(ID_DELETE_MESSAGES, &CLoggingMessagesDlg::OnDeleteMessages);
m.Command(ID_DELETE_ALL_MESSAGES, &CLoggingMessagesDlg::OnDeleteAllMessages);
m.Command(ID_RESTORE_DEFAULTS, &CLoggingMessagesDlg::OnRestoreDefaults);
m.CommandRange(ID_IMPORT_FIRST, ID_IMPORT_LAST, &CLoggingMessagesDlg::OnImport);
m.Command(ID_REFRESH, &CLoggingMessagesDlg::OnRefresh);
m.UpdateCommand(ID_EDIT_SCHEDULE, &CLoggingMessagesDlg::OnUpdateEditSchedule);
m.UpdateCommand(ID_EDIT_MESSAGE, &CLoggingMessagesDlg::OnUpdateEditMessageSet);
m.UpdateCommand(ID_DELETE_MESSAGES, &CLoggingMessagesDlg::OnUpdateDeleteMessages);
m.UpdateCommand(ID_DELETE_ALL_MESSAGES, &CLoggingMessagesDlg::OnUpdateDeleteAll);
m.Notify(qwl::LVN_ITEMACTIVATE, IDC_MSG_LIST, &CLoggingMessagesDlg::OnListActivate);
QWL_END_MESSAGE_MAP()

CLoggingMessagesDlg::CLoggingMessagesDlg(ReceiverPtr receiver, qwl::Window* parent, const wchar_t* set,
                                         const std::vector<pellard::ustring>& sets)
    : CTessanDialog(std::move(receiver), LoggingMessagesDlgTemplate(IDD_LOGGING_MESSAGES), parent, 0),
      m_set(set ? set : L""),
      m_sets(sets) {
  m_dwFlags |= kCaptionOk;
  AddControl(IDC_MSG_LIST, 0, 0, 1, 1);
}

void CLoggingMessagesDlg::DoDataExchange(qwl::DataExchange* pDX) {
  CTessanDialog::DoDataExchange(pDX);
  qwl::DDX_Control(pDX, IDC_MSG_LIST, m_list);
}

pellard::ustring CLoggingMessagesDlg::SetPath() const {
  return pellard::ustring::format(L"/msg/%ls", m_set.c_str());
}

pellard::ustring CLoggingMessagesDlg::MessagePath(const pellard::ustring& name) const {
  return pellard::ustring::format(L"/msg/%ls/%ls", m_set.c_str(), name.c_str());
}

qwl::BOOL CLoggingMessagesDlg::OnInitDialog() {
  CTessanDialog::OnInitDialog();
  SetWindowText(m_set);
  GetCaptionCtrl().SetTitle(m_set);
  SetUpMessageList(m_list, m_images);
  for (int col = 0; col < int(std::size(kWidths)); ++col) m_list.SetColumnWidth(col, kWidths[col]);
  SetContextMenu(g_TessanLibApp.GetModuleState(), quilmet::MAKEINTRESOURCE(IDR_LOGGING_MESSAGES_MENU));
  Refresh();
  return qwl::TRUE;
}

void CLoggingMessagesDlg::OnReceiverError(const pellard::CStdException&) {
  // A queued receiver error does not close this dialog; its own commands report what fails.
}

void CLoggingMessagesDlg::Refresh() {
  StopBackgroundTask();
  m_list.DeleteAllItems();
  {
    pellard::CLocker lock(this);
    m_rows.clear();
  }
  StartBackgroundTask();
}

void CLoggingMessagesDlg::CheckStop() const {
  if (m_evStop.IsSet()) throw pellard::CWinException(PELLARD_HERE, kLoggingMessagesDlgSource, 995, L"stopped");
}

std::vector<MSG> CLoggingMessagesDlg::ReadSet(CZqvReceiverMate& mate, const pellard::ustring& path) {
  std::vector<pellard::ustring> names;
  mate.ListChildren(path, names);
  std::vector<MSG> content;
  for (const pellard::ustring& name : names) {
    CheckStop();
    content.emplace_back(name, mate.GetMessageScheduleAt(path + L"/" + name));
  }
  return content;
}

void CLoggingMessagesDlg::WriteSet(CZqvReceiverMate& mate, const std::vector<MSG>& content) {
  mate.RemoveFile(SetPath() + L"/");
  for (const MSG& m : content) {
    CheckStop();
    mate.CreateObject(MessagePath(m.name));
    mate.SetMessageSchedule(MessagePath(m.name), m.schedule);
  }
}

void CLoggingMessagesDlg::Rewrite(CZqvReceiverMate& mate, const std::vector<MSG>& content, const std::vector<MSG>& old) {
  try {
    WriteSet(mate, content);
  } catch (const pellard::CStdException& e) {
    // What the set held goes back, so a failure half way loses nothing.
    std::vector<pellard::ExceptionPtr> errors{e.Clone()};
    try {
      WriteSet(mate, old);
    } catch (const pellard::CStdException& again) {
      errors.push_back(again.Clone());
    }
    pellard::CLocker lock(this);
    m_changeErrors = std::move(errors);
    PostMessage(WM_CHANGE_FAILED);
  }
}

qwl::DWORD CLoggingMessagesDlg::BackgroundTask() {
  ERequest request;
  pellard::ustring from;
  std::vector<MSG> pending;
  {
    pellard::CLocker lock(this);
    request = m_request;
    from = m_importFrom;
    pending = m_pending;
  }
  try {
    CZqvReceiverMate mate(m_pReceiver, m_evStop, 0, kLoggingMessagesDlgReplyFactor);
    std::optional<std::vector<MSG>> content;
    if (request == ERequest::Import) {
      content = ReadSet(mate, pellard::ustring::format(L"/msg/%ls", from.c_str()));
      pellard::CLocker lock(this);
      m_request = ERequest::None;
    } else if (request == ERequest::Rewrite || !pending.empty()) {
      content = pending;
      pellard::CLocker lock(this);
      m_request = ERequest::None;
      m_pending.clear();
    }
    // What the set holds now is kept to be written back should the rewrite fail.
    if (content) Rewrite(mate, *content, ReadSet(mate, SetPath()));

    std::vector<pellard::ustring> names;
    mate.ListChildren(SetPath(), names);
    int key = 0;
    for (const pellard::ustring& name : names) {
      CheckStop();
      const MSG_SCHEDULE schedule = mate.GetMessageScheduleAt(MessagePath(name));
      ++key;
      {
        pellard::CLocker lock(this);
        m_rows[key] = MSG(name, schedule);
      }
      PostMessage(WM_ROW_LISTED, static_cast<qwl::WPARAM>(key));
    }
  } catch (const pellard::CStdException& e) {
    if (!m_evStop.IsSet()) {
      pellard::CLocker lock(this);
      m_exInfo.Set(e);
      PostMessage(WM_WORKER_ERROR);
    }
  }
  PostMessage(WM_ROW_LISTED, static_cast<qwl::WPARAM>(-1));
  return 0;
}

void CLoggingMessagesDlg::FillRow(int row, const MSG& message) {
  FillMessageRow(m_list, row, message);
}

qwl::LRESULT CLoggingMessagesDlg::OnRowListed(qwl::WPARAM wParam, qwl::LPARAM) {
  const int key = static_cast<int>(wParam);
  if (key == -1) {
    quilmet::CListCtrlEx::AutosizeColumns(m_list, true);
    return 0;
  }
  MSG message;
  {
    pellard::CLocker lock(this);
    const auto it = m_rows.find(key);
    if (it != m_rows.end()) message = it->second;
  }
  const int row = m_list.InsertItem(m_list.GetItemCount(), L"", 0);
  m_list.SetItemData(row, static_cast<std::uintptr_t>(key));
  FillRow(row, message);
  return 0;
}

qwl::LRESULT CLoggingMessagesDlg::OnWorkerError(qwl::WPARAM, qwl::LPARAM) {
  pellard::ExceptionPtr error;
  {
    pellard::CLocker lock(this);
    error = m_exInfo.error;
    m_exInfo.Clear();
  }
  if (!error) return 0;
  Report(*error, kLineWorker);
  EndDialog(qwl::IDCANCEL);
  return 0;
}

qwl::LRESULT CLoggingMessagesDlg::OnChangeFailed(qwl::WPARAM, qwl::LPARAM) {
  std::vector<pellard::ExceptionPtr> errors;
  {
    pellard::CLocker lock(this);
    errors.swap(m_changeErrors);
  }
  for (const auto& e : errors) Report(*e, kLineRewrite);
  return 0;
}

void CLoggingMessagesDlg::Report(const pellard::CStdException& e, int line) {
  e.ReportError(m_hWnd, pellard::MB_ICONERROR, kLoggingMessagesDlgSource, line);
}

std::vector<MSG> CLoggingMessagesDlg::ListedMessages() const {
  std::vector<MSG> out;
  pellard::CLocker lock(const_cast<CLoggingMessagesDlg*>(this));
  for (int row = 0; row < m_list.GetItemCount(); ++row) {
    const auto it = m_rows.find(KeyOf(row));
    if (it != m_rows.end()) out.push_back(it->second);
  }
  return out;
}

bool CLoggingMessagesDlg::AskRestore() {
  return MessageBox(g_TessanLibApp.XLoadString(IDS_CONFIRM_RESTORE), {}, pellard::MB_YESNO | pellard::MB_ICONQUESTION) ==
         pellard::IDYES;
}

void CLoggingMessagesDlg::OnAddNewMessages() {
  std::vector<MSG> picked;
  if (run_RcvMessageMulListDlg(m_pReceiver, this, picked) != qwl::IDOK) return;
  std::vector<MSG> present;
  {
    pellard::CLocker lock(this);
    for (const auto& [key, m] : m_rows) present.push_back(m);
  }
  try {
    CZqvReceiverMate mate(m_pReceiver, 0, kLoggingMessagesDlgReplyFactor);
    for (const MSG& m : picked) {
      const bool there = std::any_of(present.begin(), present.end(), [&](const MSG& p) { return p.name.compare(m.name) == 0; });
      if (there) continue;  // a message of the set keeps its schedule
      mate.CreateObject(MessagePath(m.name));
      mate.SetMessageSchedule(MessagePath(m.name), m.schedule);
    }
  } catch (const pellard::CStdException& e) {
    Report(e, kLoggingMessagesDlgLineAdd);
  }
  Refresh();
}

void CLoggingMessagesDlg::OnEditSchedule() {
  const std::vector<int> rows = SelectedRows(m_list);
  if (rows.empty()) return;
  try {
    CZqvReceiverMate mate(m_pReceiver, 0, kLoggingMessagesDlgReplyFactor);
    if (rows.size() == 1) {
      MSG copy;
      {
        pellard::CLocker lock(this);
        copy = m_rows[KeyOf(rows.front())];
      }
      if (run_RcvMessageDlg(m_pReceiver, this, copy) != qwl::IDOK) return;
      mate.SetMessageSchedule(MessagePath(copy.name), copy.schedule);
      {
        pellard::CLocker lock(this);
        m_rows[KeyOf(rows.front())] = copy;
      }
      FillRow(rows.front(), copy);
      return;
    }
    MSG_SCHEDULE change(0, 0, 0, 0);
    if (run_RcvMessagesDlg(m_pReceiver, this, change) != qwl::IDOK) return;
    for (const int row : rows) {
      MSG entry;
      {
        pellard::CLocker lock(this);
        entry = m_rows[KeyOf(row)];
      }
      MSG_SCHEDULE s = entry.schedule;
      if (!std::isnan(change.period)) s.period = change.period;
      if (!std::isnan(change.phase)) s.phase = change.phase;
      if (change.count != CRcvMessagesDlg::kNoCount) s.count = change.count;
      if (change.flags != CRcvMessagesDlg::kNoFlags) s.flags = change.flags;
      if (s == entry.schedule) continue;  // nothing to send
      mate.SetMessageSchedule(MessagePath(entry.name), s);
      entry.schedule = s;
      {
        pellard::CLocker lock(this);
        m_rows[KeyOf(row)] = entry;
      }
      FillRow(row, entry);
    }
  } catch (const pellard::CStdException& e) {
    Report(e, kLineEditSchedule);
  }
}

void CLoggingMessagesDlg::OnEditMessageSet() {
  std::vector<MSG> messages;
  {
    pellard::CLocker lock(this);
    for (const auto& [key, m] : m_rows) messages.push_back(m);
  }
  if (run_RcvMessageMulListDlg(m_pReceiver, this, messages) != qwl::IDOK) return;
  {
    pellard::CLocker lock(this);
    m_pending = std::move(messages);
    m_request = ERequest::Rewrite;
  }
  Refresh();
}

void CLoggingMessagesDlg::OnDeleteMessages() {
  if (!ConfirmDeletion(*this)) return;
  try {
    CZqvReceiverMate mate(m_pReceiver, 0, kLoggingMessagesDlgReplyFactor);
    const std::vector<int> rows = SelectedRows(m_list);
    for (auto r = rows.rbegin(); r != rows.rend(); ++r) {
      const int key = KeyOf(*r);
      pellard::ustring name;
      {
        pellard::CLocker lock(this);
        name = m_rows[key].name;
      }
      mate.RemoveFile(MessagePath(name));
      m_list.DeleteItem(*r);
      pellard::CLocker lock(this);
      m_rows.erase(key);
    }
  } catch (const pellard::CStdException& e) {
    Report(e, kLoggingMessagesDlgLineDelete);
  }
}

void CLoggingMessagesDlg::OnDeleteAllMessages() {
  if (!ConfirmDeletion(*this)) return;
  {
    pellard::CLocker lock(this);
    m_pending.clear();
    m_request = ERequest::Rewrite;
  }
  Refresh();
}

void CLoggingMessagesDlg::OnRestoreDefaults() {
  // Restoring replaces what the user put in the set: ask first.
  if (!AskRestore()) return;
  try {
    qwl::CWaitCursor wait;
    CZqvReceiverMate mate(m_pReceiver, 0, kLoggingMessagesDlgReplyFactor);
    mate.InitParameter(SetPath() + L"/");
  } catch (const pellard::CStdException& e) {
    Report(e, kLineRestore);
    EndDialog(qwl::IDCANCEL);
    return;
  }
  Refresh();
}

void CLoggingMessagesDlg::OnImport(qwl::UINT id) {
  const std::size_t index = id - ID_IMPORT_FIRST;
  if (index >= m_sets.size()) return;
  {
    pellard::CLocker lock(this);
    m_importFrom = m_sets[index];
    m_request = ERequest::Import;
  }
  Refresh();
}

void CLoggingMessagesDlg::OnRefresh() {
  Refresh();
}

void CLoggingMessagesDlg::OnCustomizeContextMenuPreTranslate(qwl::HMENU menu) {
  qwl::MenuModel* import = FindPopup(menu, L"Import");
  if (!import) return;
  while (import->GetMenuItemCount() > 0) import->RemoveMenu(0, qwl::MF_BYPOSITION);
  if (m_sets.size() > 1) {
    for (std::size_t i = 0; i < m_sets.size(); ++i) {
      if (m_sets[i].compareNoCase(m_set) == 0) continue;
      import->AppendMenu(qwl::MF_STRING, ID_IMPORT_FIRST + qwl::UINT(i), m_sets[i]);
    }
  }
  if (import->GetMenuItemCount() == 0) {
    import->AppendMenu(qwl::MF_STRING | qwl::MF_GRAYED, ID_IMPORT_NONE, g_TessanLibApp.XLoadString(IDS_IMPORT_NONE));
  }
}

void CLoggingMessagesDlg::OnUpdateEditSchedule(qwl::CCmdUI* ui) {
  ui->Enable(m_list.GetSelectedCount() > 0);
}

void CLoggingMessagesDlg::OnUpdateEditMessageSet(qwl::CCmdUI* ui) {
  pellard::CLocker lock(this);
  ui->Enable(!m_rows.empty());
}

void CLoggingMessagesDlg::OnUpdateDeleteMessages(qwl::CCmdUI* ui) {
  ui->Enable(m_list.GetSelectedCount() > 0);
}

void CLoggingMessagesDlg::OnUpdateDeleteAll(qwl::CCmdUI* ui) {
  ui->Enable(m_list.GetItemCount() > 0);
}

void CLoggingMessagesDlg::OnListActivate(qwl::NMHDR*, qwl::LRESULT*) {
  OnEditSchedule();
}
