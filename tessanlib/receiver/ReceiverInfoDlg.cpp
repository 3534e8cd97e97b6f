#include "tessanlib/receiver/ReceiverInfoDlg.h"

#include <qwl/filedlg.h>
#include <qwl/listctrl.h>
#include <qwl/tipdlg.h>
#include <qwl/waitcursor.h>

#include <pellard/message.h>
#include <pellard/registry.h>
#include <pellard/thread.h>
#include <pellard/winconst.h>

#include <typeinfo>
#include <rcvlib/mate/mate.h>

#include "quilmet/ListCtrlEx.h"
#include "quilmet/ResizableWnd.h"
#include "tessanlib/TessanLibApp.h"
#include "tessanlib/receiver/ReceiverInfoReport.h"
#include "tessanlib/receiver/ReceiverInfoResources.h"
#include "tessanlib/receiver/ReceiverInfoStrings.h"

namespace {

namespace info = tessanlib::info;

constexpr wchar_t kRegSection[] = L"private\\CReceiverInfoDlg";
constexpr wchar_t kInfoPath[] = L"InfoPath";
constexpr wchar_t kIncludeHeader[] = L"ClipboardIncludeHeader";
constexpr wchar_t kReceiverInfoDlgSource[] = L"ReceiverInfoDlg";
constexpr qwl::DWORD kFullRowSubItemImages = 0x22;  // LVS_EX_FULLROWSELECT | LVS_EX_SUBITEMIMAGES
constexpr qwl::DWORD kSaveFlags = qwl::OFN_HIDEREADONLY | qwl::OFN_OVERWRITEPROMPT;

// The template and the caption icon must be in the module before the base loads them.
qwl::UINT ReceiverInfoDlgTemplate() {
  info::EnsureReceiverInfoResources();
  return info::IDD_RECEIVER_INFO;
}

// A report being saved: shared by the dialog and the saving worker, which may outlive a cancelled
// tip.
struct SaveJob {
  std::shared_ptr<corvel::IReceiver> receiver;
  pellard::ustring path;
  pellard::CEvent cancel;
  pellard::CStdException::CExInfo error;
};

const quilmet::CContextHelpRegistar kReceiverInfoDlgHelp(typeid(CReceiverInfoDlg));

std::uint32_t SaveWorker(void* argument) {
  const std::unique_ptr<std::shared_ptr<SaveJob>> held(static_cast<std::shared_ptr<SaveJob>*>(argument));
  SaveJob& job = **held;
  try {
    info::SaveReceiverReport(job.receiver, job.cancel, job.path);
    return 0;
  } catch (const pellard::CStdException& e) {
    job.error.Set(e);
    return 1;
  }
}

}  // namespace

QWL_BEGIN_MESSAGE_MAP(CReceiverInfoDlg, CTessanDialog)
m.Message(WM_RECEIVER_INFO_NOTICE, &CReceiverInfoDlg::OnItemsNotice);
m.Control(qwl::BN_CLICKED, info::IDC_SAVE_TO_FILE, &CReceiverInfoDlg::OnSaveToFile);
m.Command(info::ID_COPY_ALL_ITEMS, &CReceiverInfoDlg::OnCopyAllItems);
m.Command(info::ID_COPY_SELECTED_ITEMS, &CReceiverInfoDlg::OnCopySelectedItems);
m.UpdateCommand(info::ID_COPY_SELECTED_ITEMS, &CReceiverInfoDlg::OnUpdateCopySelectedItems);
m.Command(info::ID_INCLUDE_HEADER, &CReceiverInfoDlg::OnIncludeHeader);
m.UpdateCommand(info::ID_INCLUDE_HEADER, &CReceiverInfoDlg::OnUpdateIncludeHeader);
QWL_END_MESSAGE_MAP()

CReceiverInfoDlg::CReceiverInfoDlg(ReceiverPtr receiver, qwl::Window* parent)
    : CTessanDialog(std::move(receiver), ReceiverInfoDlgTemplate(), parent, info::IDI_RECEIVER_INFO) {
  pellard::RegGetDefaultKeyName(nullptr, nullptr, kRegSection, m_strRegKey);
  m_strFileName = info::Text(info::IDS_DEFAULT_FILE);
  AddControl(info::IDC_INFO_LIST, 0, 0, 1, 1);
  AddControl(info::IDC_SAVE_TO_FILE, 1, 1, 0, 0);
}

CReceiverInfoDlg::~CReceiverInfoDlg() = default;

void CReceiverInfoDlg::DoDataExchange(qwl::DataExchange* pDX) {
  CTessanDialog::DoDataExchange(pDX);
  qwl::DDX_Control(pDX, info::IDC_INFO_LIST, m_list);
  qwl::DDX_Control(pDX, info::IDC_SAVE_TO_FILE, m_btnSave);
}

qwl::BOOL CReceiverInfoDlg::OnInitDialog() {
  CTessanDialog::OnInitDialog();
  m_list.SetExtendedStyle(kFullRowSubItemImages);
  m_list.SetImageList(m_imageList.GetImageList(), qwl::LVSIL_SMALL);
  m_list.InsertColumn(0, info::Text(info::IDS_NAME), qwl::LVCFMT_LEFT, 100);
  m_list.InsertColumn(1, info::Text(info::IDS_VALUE), qwl::LVCFMT_LEFT, 100, 1);
  try {
    corvel::CZqvReceiverMate probe(m_pReceiver, m_evStop, 0, corvel::CZqvReceiverMate::kDefaultFactor);
  } catch (const pellard::CStdException&) {
    // No command session: the shell disconnects; there is nothing to tell the user here.
    EndDialog(3);
    return qwl::TRUE;
  }
  Refresh();
  SetContextMenu(g_TessanLibApp.GetModuleState(), quilmet::MAKEINTRESOURCE(info::IDR_INFO_MENU));
  std::uint32_t include = 1;
  pellard::RegGetValue(pellard::HKEY_CURRENT_USER, m_strRegKey, kIncludeHeader, include, 1);
  m_bIncludeHeader = include != 0;
  return qwl::TRUE;
}

void CReceiverInfoDlg::Refresh() {
  qwl::CWaitCursor wait;
  m_list.DeleteAllItems();
  m_rows.Clear();
  {
    pellard::CLocker lock(this);
    m_queue.clear();
  }
  m_btnSave.EnableWindow(qwl::FALSE);
  StartBackgroundTask();
}

qwl::DWORD CReceiverInfoDlg::BackgroundTask() {
  CReceiverInfoWorker(m_pReceiver, m_evStop, *this).Run();
  return 0;
}

void CReceiverInfoDlg::PostItem(const Item& item, bool added) {
  pellard::CLocker lock(this);
  m_queue.push_back(Queued{item, added});
  pellard::PostMessageOnce(m_hWnd, WM_RECEIVER_INFO_NOTICE, NOTICE_ROWS, 0);
}

void CReceiverInfoDlg::SetFileName(const pellard::ustring& name) {
  pellard::CLocker lock(this);
  m_strFileName = name;
}

void CReceiverInfoDlg::PassDone(unsigned pass) {
  if (pass == 0) PostMessage(WM_RECEIVER_INFO_NOTICE, NOTICE_FIRST_PASS, 0);
}

void CReceiverInfoDlg::Failed(const pellard::CStdException& error) {
  pellard::CLocker lock(this);
  m_exInfo.Set(error);
  PostMessage(WM_RECEIVER_INFO_NOTICE, NOTICE_FAILED, 0);
}

void CReceiverInfoDlg::OnReceiverError(const pellard::CStdException&) {
  m_bReceiverError = true;
  m_btnSave.EnableWindow(qwl::FALSE);
}

qwl::LRESULT CReceiverInfoDlg::OnItemsNotice(qwl::WPARAM wParam, qwl::LPARAM) {
  switch (wParam) {
    case NOTICE_ROWS: {
      pellard::CLocker lock(this);
      // One notice brings every row queued by now; a row queued later posts the next.
      while (!m_queue.empty()) {
        const Queued queued = std::move(m_queue.front());
        m_queue.pop_front();
        if (queued.added) {
          const std::size_t shown = m_rows.Add(queued.item);
          const auto& rows = m_rows.Shown();
          for (std::size_t i = rows.size() - shown; i < rows.size(); ++i) m_imageList.AppendRow(m_list, rows[i]);
        } else if (const int row = m_rows.Update(queued.item); row >= 0) {
          m_list.SetItemText(row, 0, m_imageList.Elements(queued.item.name));
          m_list.SetItemText(row, 1, m_imageList.Elements(queued.item.value));
        }
      }
      break;
    }
    case NOTICE_FIRST_PASS:
      if (!m_bReceiverError) m_btnSave.EnableWindow(qwl::TRUE);
      quilmet::CListCtrlEx::AutosizeColumns(m_list, false);
      break;
    case NOTICE_FAILED: {
      pellard::CLocker lock(this);
      pellard::CStdException::ReportError(m_exInfo, nullptr, pellard::MB_ICONERROR);
      break;
    }
    default:
      break;
  }
  return 0;
}

void CReceiverInfoDlg::OnSaveToFile() {
  qwl::FileDialogRequest request;
  request.open = false;
  request.defaultExt = info::Text(info::IDS_TXT);
  request.filter = info::Text(info::IDS_TEXT_FILTER);
  request.flags = kSaveFlags;
  request.parent = this;
  pellard::ustring stored;
  pellard::RegGetValue(pellard::HKEY_CURRENT_USER, m_strRegKey, kInfoPath, stored);
  {
    pellard::CLocker lock(this);
    request.initialName = info::ProposedReportPath(stored, m_strFileName);
  }
  const std::optional<pellard::ustring> chosen = qwl::FileDialogSlot::Get()->Run(request);
  if (!chosen) return;
  pellard::RegWriteValue(pellard::HKEY_CURRENT_USER, m_strRegKey, kInfoPath, *chosen);

  auto job = std::make_shared<SaveJob>();
  job->receiver = m_pReceiver;
  job->path = *chosen;
  std::uint32_t result = 0;
  {
    pellard::CTipDlg tip(this, info::Text(info::IDS_SAVING), false, nullptr, &SaveWorker,
                         new std::shared_ptr<SaveJob>(job));
    result = tip.GetExitCodeThread();
  }
  if (result == pellard::STILL_ACTIVE) {
    // Cancelled: the dump ends at its next command and nothing is written.
    job->cancel.Set();
    return;
  }
  if (!job->error.IsEmpty()) job->error.error->ReportError(this, pellard::MB_ICONERROR, kReceiverInfoDlgSource, kSaveErrorLine);
}

void CReceiverInfoDlg::OnCopyAllItems() {
  m_list.CopyToClipboard(false, m_bIncludeHeader);
}

void CReceiverInfoDlg::OnCopySelectedItems() {
  m_list.CopyToClipboard(true, m_bIncludeHeader);
}

void CReceiverInfoDlg::OnUpdateCopySelectedItems(qwl::CCmdUI* ui) {
  ui->Enable(m_list.GetNextItem(-1, qwl::LVNI_SELECTED) != -1);
}

void CReceiverInfoDlg::OnIncludeHeader() {
  m_bIncludeHeader = !m_bIncludeHeader;
  pellard::RegWriteValue(pellard::HKEY_CURRENT_USER, m_strRegKey, kIncludeHeader,
                         static_cast<std::uint32_t>(m_bIncludeHeader ? 1 : 0));
}

void CReceiverInfoDlg::OnUpdateIncludeHeader(qwl::CCmdUI* ui) {
  ui->SetCheck(m_bIncludeHeader ? 1 : 0);
}
