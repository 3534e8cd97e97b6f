#include "tessanlib/logging/MessageListDlg.h"

#include <algorithm>

#include "qwl/ddx.h"
#include "qwl/menu.h"
#include "qwl/screen.h"
#include "quilmet/ListCtrlEx.h"
#include "tessanlib/Launchers.h"
#include "tessanlib/TessanLibApp.h"
#include "tessanlib/logging/MessageDialogsResources.h"
#include "tessanlib/logging/MessageRows.h"

namespace {

using namespace tessanlib::logging;
using corvel::zqv::MSG;

qwl::UINT MessageListDlgTemplate(qwl::UINT id) {
  EnsureMessageDialogsResources();
  return id;
}

const quilmet::CContextHelpRegistar kMessageListDlgHelp(typeid(CMessageListDlg));

}  // namespace

QWL_BEGIN_MESSAGE_MAP(CMessageListDlg, CTessanDialog)
m.Command(ID_ADD_NEW_MESSAGES, &CMessageListDlg::OnAddNewMessages);
m.Command(ID_EDIT_MESSAGE, &CMessageListDlg::OnEditSchedule);
m.Command(ID_DELETE_MESSAGES, &CMessageListDlg::OnDeleteMessages);
m.Command(ID_DELETE_ALL_MESSAGES, &CMessageListDlg::OnDeleteAllMessages);
m.UpdateCommand(ID_EDIT_MESSAGE, &CMessageListDlg::OnUpdateEditSchedule);
m.UpdateCommand(ID_DELETE_MESSAGES, &CMessageListDlg::OnUpdateDeleteMessages);
m.UpdateCommand(ID_DELETE_ALL_MESSAGES, &CMessageListDlg::OnUpdateDeleteAll);
m.Notify(qwl::LVN_ITEMACTIVATE, IDC_MSG_LIST, &CMessageListDlg::OnListActivate);
QWL_END_MESSAGE_MAP()

CMessageListDlg::CMessageListDlg(ReceiverPtr receiver, qwl::Window* parent, std::vector<MSG>& messages)
    : CTessanDialog(std::move(receiver), MessageListDlgTemplate(IDD_MESSAGE_LIST), parent, 0), m_messages(messages) {
  m_dwFlags |= kCaptionOk;
  AddControl(IDC_MSG_LIST, 0, 0, 1, 1);
}

void CMessageListDlg::DoDataExchange(qwl::DataExchange* pDX) {
  CTessanDialog::DoDataExchange(pDX);
  qwl::DDX_Control(pDX, IDC_MSG_LIST, m_list);
}

qwl::BOOL CMessageListDlg::OnInitDialog() {
  CTessanDialog::OnInitDialog();
  SetUpMessageList(m_list, m_images);
  SetContextMenu(g_TessanLibApp.GetModuleState(), quilmet::MAKEINTRESOURCE(IDR_MESSAGE_LIST_MENU));
  m_working = m_messages;
  Fill();
  return qwl::TRUE;
}

void CMessageListDlg::Fill() {
  m_list.DeleteAllItems();
  for (const MSG& m : m_working) {
    const int row = m_list.InsertItem(m_list.GetItemCount(), L"", 0);
    FillMessageRow(m_list, row, m);
  }
  quilmet::CListCtrlEx::AutosizeColumns(m_list, true);
}

void CMessageListDlg::OnOK() {
  m_messages = m_working;
  EndDialog(qwl::IDOK);
}

void CMessageListDlg::OnAddNewMessages() {
  std::vector<MSG> picked;
  if (run_RcvMessageMulListDlg(m_pReceiver, this, picked) != qwl::IDOK) return;
  const int selected = m_list.GetNextItem(-1, qwl::LVNI_SELECTED);
  int inserted = 0;
  for (const MSG& m : picked) {
    bool replaced = false;
    for (MSG& w : m_working) {
      if (w.name == m.name) {
        w = m;
        replaced = true;
      }
    }
    if (replaced) continue;
    if (selected < 0) {
      m_working.push_back(m);
    } else {
      const std::size_t at = std::min(m_working.size(), static_cast<std::size_t>(selected + inserted));
      m_working.insert(m_working.begin() + static_cast<std::ptrdiff_t>(at), m);
      ++inserted;
    }
  }
  Fill();
}

void CMessageListDlg::OnEditSchedule() {
  const int row = FocusedSelectedRow(m_list);
  if (row < 0) return;
  const pellard::ustring name = m_list.GetItemText(row, 0);
  const auto it = std::find_if(m_working.begin(), m_working.end(), [&](const MSG& m) { return m.name == name; });
  if (it == m_working.end()) return;
  if (run_RcvMessageDlg(m_pReceiver, this, *it) == qwl::IDOK) FillMessageRow(m_list, row, *it);
}

void CMessageListDlg::OnDeleteMessages() {
  if (!ConfirmDeletion(*this)) return;
  for (int row = m_list.GetNextItem(-1, qwl::LVNI_SELECTED); row >= 0;
       row = m_list.GetNextItem(row - 1, qwl::LVNI_SELECTED)) {
    const pellard::ustring name = m_list.GetItemText(row, 0);
    const auto it = std::find_if(m_working.begin(), m_working.end(), [&](const MSG& m) { return m.name == name; });
    if (it != m_working.end()) m_working.erase(it);
    m_list.DeleteItem(row);
  }
}

void CMessageListDlg::OnDeleteAllMessages() {
  if (!ConfirmDeletion(*this)) return;
  m_working.clear();
  Fill();
}

void CMessageListDlg::OnUpdateEditSchedule(qwl::CCmdUI* ui) {
  ui->Enable(FocusedSelectedRow(m_list) >= 0);
}

void CMessageListDlg::OnUpdateDeleteMessages(qwl::CCmdUI* ui) {
  ui->Enable(m_list.GetSelectedCount() > 0);
}

void CMessageListDlg::OnUpdateDeleteAll(qwl::CCmdUI* ui) {
  ui->Enable(!m_working.empty());
}

void CMessageListDlg::OnListActivate(qwl::NMHDR*, qwl::LRESULT*) {
  OnEditSchedule();
}
