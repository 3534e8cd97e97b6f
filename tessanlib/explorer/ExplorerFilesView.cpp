#include "tessanlib/explorer/ExplorerFilesView.h"

#include <algorithm>
#include <map>

#include "pellard/file.h"
#include "pellard/registry.h"
#include "pellard/translator.h"
#include "quilmet/BrowseForFolder.h"
#include "quilmet/FileDialog.h"
#include "quilmet/ListCtrlEx.h"
#include "qwl/ddx.h"
#include "qwl/menu.h"
#include "qwl/msgbox.h"
#include "qwl/screen.h"
#include "qwl/tipdlg.h"
#include "tessanlib/Launchers.h"
#include "tessanlib/TessanLibApp.h"
#include "tessanlib/explorer/ExplorerFilesPP.h"
#include "tessanlib/explorer/ExplorerResources.h"

namespace {

using namespace tessanlib::explorer;

const quilmet::CContextHelpRegistar kExplorerFilesViewHelp(typeid(CExplorerFilesView));

qwl::UINT ExplorerFilesViewTemplate() {
  EnsureExplorerResources();
  return IDD_EXPLORER_FILES_VIEW;
}

pellard::ustring ExplorerFilesViewXlate(const wchar_t* text) {
  return pellard::CTranslatorInstance::Ref().Xlate(text);
}

constexpr wchar_t kExplorerFilesViewSource[] = L"ExplorerFilesView";
constexpr unsigned kExplorerFilesViewReplyFactor = 5;
// Where each command reports its errors.
constexpr int kExplorerFilesViewLineDelete = 331;
constexpr int kLineDownload = 385;
constexpr int kLineUpload = 428;
constexpr int kLineCopyToStick = 469;
constexpr int kLineMode = 495;

pellard::ustring ExplorerFilesViewRegistryKey() {
  pellard::ustring key;
  pellard::RegGetDefaultKeyName(nullptr, nullptr, CExplorerFilesView::kRegistrySection, key);
  return key;
}

pellard::ustring StoredPath() {
  pellard::ustring value;
  pellard::RegGetValue(pellard::HKEY_CURRENT_USER, ExplorerFilesViewRegistryKey(), CExplorerFilesView::kPathValue, value);
  return value;
}

void StorePath(const pellard::ustring& value) {
  pellard::RegWriteValue(pellard::HKEY_CURRENT_USER, ExplorerFilesViewRegistryKey(), CExplorerFilesView::kPathValue, value);
}

}  // namespace

QWL_BEGIN_MESSAGE_MAP(CExplorerFilesView, quilmet::CResizableFormView)
m.Notify(qwl::LVN_COLUMNCLICK, IDC_EXPLORER_LIST, &CExplorerFilesView::OnColumnClicked);
m.Command(ID_FILES_REFRESH, &CExplorerFilesView::OnRefresh);
m.Command(ID_FILES_DELETE, &CExplorerFilesView::OnDelete);
m.Command(ID_FILES_DOWNLOAD, &CExplorerFilesView::OnDownload);
m.Command(ID_FILES_UPLOAD, &CExplorerFilesView::OnUpload);
m.Command(ID_FILES_COPY_UMS, &CExplorerFilesView::OnCopyToStick);
m.Command(ID_FILES_MODE_NORMAL, &CExplorerFilesView::OnModeNormal);
m.Command(ID_FILES_MODE_RECOVERY, &CExplorerFilesView::OnModeRecovery);
m.UpdateCommandRange(ID_FILES_REFRESH, ID_FILES_MODE_RECOVERY, &CExplorerFilesView::OnUpdateCommand);
QWL_END_MESSAGE_MAP()

CExplorerFilesView::CExplorerFilesView() : quilmet::CResizableFormView(ExplorerFilesViewTemplate()) {
  AddControl(int(IDC_EXPLORER_PATH), 0, 0, 1, 0);
  AddControl(int(IDC_EXPLORER_LIST), 0, 0, 1, 1);
}

void CExplorerFilesView::DoDataExchange(qwl::DataExchange* pDX) {
  quilmet::CResizableFormView::DoDataExchange(pDX);
  qwl::DDX_Control(pDX, int(IDC_EXPLORER_PATH), m_path);
  qwl::DDX_Control(pDX, int(IDC_EXPLORER_LIST), m_list);
}

void CExplorerFilesView::OnInitialUpdate() {
  quilmet::CResizableFormView::OnInitialUpdate();
  UpdateData(qwl::FALSE);
  SetContextMenu(g_TessanLibApp.GetModuleState(), quilmet::MAKEINTRESOURCE(IDR_EXPLORER_FILES_MENU));
  if (!m_images.IsCreated()) {
    std::map<unsigned, int> ids;
    const int size = pellard::GetSystemMetrics(qwl::SM_CXSMICON);
    m_images.Create(ids, pellard::CImageList::kPolicyBestSize, size, pellard::GetSystemMetrics(qwl::SM_CYSMICON),
                    qwl::ILC_COLOR32 | qwl::ILC_MASK, g_TessanLibApp.GetModuleState(), IDI_EXPLORER_FILE, 0);
  }
  if (m_images.IsCreated()) m_list.SetImageList(&m_images, qwl::LVSIL_SMALL);
  m_list.InsertColumn(0, ExplorerFilesViewXlate(L"Name"), qwl::LVCFMT_LEFT, 0);
  m_list.InsertColumn(1, ExplorerFilesViewXlate(L"Size, B"), qwl::LVCFMT_RIGHT, 0);
  m_list.InsertColumn(2, ExplorerFilesViewXlate(L"Date"), qwl::LVCFMT_LEFT, 0);
  m_list.GetHeaderCtrlEx().OnColumnClick(-1);
  if (CExplorerFilesPP* page = FindPage()) page->RequestRefresh();
}

qwl::BOOL CExplorerFilesView::OnCommand(qwl::WPARAM wParam, qwl::LPARAM lParam) {
  if (qwl::LOWORD(wParam) == qwl::IDCANCEL && lParam == 0) {
    if (CExplorerFilesPP* page = FindPage()) page->EndDialog(qwl::IDCANCEL);
    return qwl::TRUE;
  }
  return quilmet::CResizableFormView::OnCommand(wParam, lParam);
}

CExplorerFilesPP* CExplorerFilesView::FindPage() const {
  return CExplorerFilesPP::Of(this);
}

void CExplorerFilesView::UpdateList(bool refreshing, bool ready, const pellard::ustring& status, PROGRESS progress,
                                    const std::vector<corvel::RECEIVER_FILE>& listing) {
  if (!m_list.m_hWnd) return;
  if (ready && refreshing) {
    m_list.SetDefaultText(ExplorerFilesViewXlate(L"Refreshing..."));
  } else if (ready) {
    m_list.SetDefaultText({});
    m_entries = listing;
    SortEntries();
    m_list.SetItemCountEx(int(m_entries.size()));
    quilmet::CListCtrlEx::AutosizeColumns(m_list, true);
  } else if (progress.total != 0 && progress.total != progress.done) {
    const auto percent = static_cast<std::uint32_t>(progress.done * 100 / progress.total);
    m_list.SetDefaultText(pellard::ustring::format(ExplorerFilesViewXlate(L"%ls: %u%%"), ExplorerFilesViewXlate(L"Initializing").c_str(), percent));
  } else {
    m_list.SetDefaultText(status.empty() ? ExplorerFilesViewXlate(L"File system not mounted.") : ExplorerFilesViewXlate(status.c_str()));
  }
}

void CExplorerFilesView::UpdateLiveFiles(bool refreshing, const std::vector<corvel::RECEIVER_FILE>& live) {
  if (refreshing || !m_list.m_hWnd) return;
  for (const corvel::RECEIVER_FILE& file : live) {
    m_list.SetDefaultText({});
    auto it = std::find_if(m_entries.begin(), m_entries.end(),
                           [&](const corvel::RECEIVER_FILE& e) { return e.name == file.name; });
    if (it != m_entries.end()) {
      it->size = file.size;
      m_list.Invalidate(qwl::FALSE);
      continue;
    }
    m_entries.push_back(file);
    m_list.SetItemCountEx(int(m_entries.size()));
    if (m_list.GetColumnWidth(0) == 0) quilmet::CListCtrlEx::AutosizeColumns(m_list, true);
  }
}

void CExplorerFilesView::SetPath(const pellard::ustring& path) {
  if (m_path.m_hWnd && GetPath() != path) m_path.SetWindowText(path);
}

pellard::ustring CExplorerFilesView::GetPath() const {
  return m_path.m_hWnd ? m_path.GetWindowText() : pellard::ustring();
}

void CExplorerFilesView::Sort(std::vector<corvel::RECEIVER_FILE>& entries, int column, bool ascending) {
  using File = corvel::RECEIVER_FILE;
  if (column < 0 || column >= kFileColumns) return;
  std::sort(entries.begin(), entries.end(), [&](const File& a, const File& b) {
    const int c = CompareFileColumn(a, b, column);
    return ascending ? c < 0 : c > 0;
  });
}

void CExplorerFilesView::SortEntries() {
  int column = -1;
  quilmet::CHeaderCtrlEx::ESortingMark mark = quilmet::CHeaderCtrlEx::smNone;
  m_list.GetHeaderCtrlEx().GetSortingMark(column, mark);
  if (mark != quilmet::CHeaderCtrlEx::smNone) Sort(m_entries, column, mark == quilmet::CHeaderCtrlEx::smUp);
}

void CExplorerFilesView::SortByColumn(int column) {
  m_list.GetHeaderCtrlEx().OnColumnClick(column);
  for (int row = m_list.GetNextItem(-1, qwl::LVNI_SELECTED); row >= 0; row = m_list.GetNextItem(row, qwl::LVNI_SELECTED)) {
    m_list.SetItemState(row, 0, qwl::LVIS_SELECTED);
  }
  SortEntries();
  m_list.SetItemCountEx(int(m_entries.size()));
  m_list.Invalidate(qwl::FALSE);
}

void CExplorerFilesView::OnColumnClicked(qwl::NMHDR* header, qwl::LRESULT* result) {
  SortByColumn(reinterpret_cast<const qwl::NMLISTVIEW*>(header)->iSubItem);
  *result = 0;
}

// --- the context menu --------------------------------------------------------------------------

CExplorerFilesView::MENU_STATE CExplorerFilesView::MenuState(bool ready, const CAPABILITIES& caps, bool rowsSelected) {
  MENU_STATE s{};
  s.refresh = ready;
  s.del = ready && !caps.recoveryOn && rowsSelected;
  s.download = ready && rowsSelected;
  s.upload = ready && !caps.recoveryOn;
  s.copyToStick = ready && caps.stickMounted && rowsSelected;
  s.normal = true;
  s.recovery = caps.recoverySupported;
  s.recoveryMarked = caps.recoverySupported && caps.recoveryOn;
  return s;
}

pellard::ustring CExplorerFilesView::UploadName(const pellard::ustring& localPath, bool icommLocal) {
  pellard::ustring drive, dir, name, ext;
  pellard::CFile::SplitPath(localPath, &drive, &dir, &name, &ext);
  if (ext.empty()) return L"/log/" + name + L".zqv";
  if (ext.compareNoCase(L".zqv") != 0 || icommLocal) return L"/log/" + name + ext;
  return L"/log/" + name;
}

void CExplorerFilesView::ReadCapabilities() {
  m_caps = {};
  CExplorerFilesPP* page = FindPage();
  if (!page) return;
  try {
    corvel::CZqvReceiverMate mate(page->GetReceiver(), 0, kExplorerFilesViewReplyFactor);
    m_caps.fileCount = mate.GetLogFileCount();
    m_caps.blockSize = mate.PrintDevBlkABlockSize();
    m_caps.blockCount = mate.PrintDevBlkABlocks();
    m_caps.recoverySupported = mate.IsParameterPresent(L"dev/blk/a/removed");
    m_caps.recoveryOn = mate.IsDriveRemoved();
    m_caps.stickMounted = mate.GetMassStorageMount();
  } catch (const pellard::CStdException&) {
    // What was not read stays off: the menu greys what depends on it.
  }
}

void CExplorerFilesView::OnCustomizeContextMenuPreTranslate(qwl::HMENU) {
  ReadCapabilities();
}

bool CExplorerFilesView::IsReady() const {
  CExplorerFilesPP* page = FindPage();
  return page && page->IsFileSystemReady();
}

CExplorerFilesView::MENU_STATE CExplorerFilesView::State() const {
  return MenuState(IsReady(), m_caps, !SelectedRows().empty());
}

void CExplorerFilesView::OnUpdateCommand(qwl::CCmdUI* ui) {
  const MENU_STATE s = State();
  switch (ui->m_nID) {
    case ID_FILES_REFRESH: ui->Enable(s.refresh); break;
    case ID_FILES_DELETE: ui->Enable(s.del); break;
    case ID_FILES_DOWNLOAD: ui->Enable(s.download); break;
    case ID_FILES_UPLOAD: ui->Enable(s.upload); break;
    case ID_FILES_COPY_UMS: ui->Enable(s.copyToStick); break;
    case ID_FILES_MODE_NORMAL:
      ui->Enable(s.normal);
      ui->SetRadio(!s.recoveryMarked);
      break;
    case ID_FILES_MODE_RECOVERY:
      ui->Enable(s.recovery);
      ui->SetRadio(s.recoveryMarked);
      break;
    default: break;
  }
}

std::vector<int> CExplorerFilesView::SelectedRows() const {
  std::vector<int> rows;
  if (!m_list.m_hWnd) return rows;
  for (int row = m_list.GetNextItem(-1, qwl::LVNI_SELECTED); row >= 0; row = m_list.GetNextItem(row, qwl::LVNI_SELECTED)) {
    if (std::size_t(row) < m_entries.size()) rows.push_back(row);
  }
  return rows;
}

std::vector<pellard::ustring> CExplorerFilesView::SelectedNames() const {
  std::vector<pellard::ustring> names;
  for (const int row : SelectedRows()) names.push_back(m_entries[std::size_t(row)].name);
  return names;
}

void CExplorerFilesView::Report(const pellard::CStdException& e, int line) {
  CExplorerFilesPP* page = FindPage();
  e.ReportError(page ? page->m_hWnd : m_hWnd, pellard::MB_ICONERROR, kExplorerFilesViewSource, line);
}

void CExplorerFilesView::OnRefresh() {
  if (CExplorerFilesPP* page = FindPage(); page && page->IsFileSystemReady()) page->RequestRefresh();
}

void CExplorerFilesView::OnDelete() {
  CExplorerFilesPP* page = FindPage();
  if (!page || !page->IsFileSystemReady() || m_caps.recoveryOn) return;
  try {
    corvel::CZqvReceiverMate mate(page->GetReceiver(), 0, kExplorerFilesViewReplyFactor);
    std::vector<int> removed;
    if (qwl::AfxMessageBox(ExplorerFilesViewXlate(L"Confirm deletion."), pellard::MB_YESNO | pellard::MB_ICONQUESTION) == qwl::IDYES) {
      pellard::CTipDlg tip(page, ExplorerFilesViewXlate(L"Files are being deleted."));
      for (const int row : SelectedRows()) {
        mate.RemoveFile(L"/log/" + m_entries[std::size_t(row)].name);
        removed.push_back(row);
      }
    }
    for (auto it = removed.rbegin(); it != removed.rend(); ++it) {
      m_entries.erase(m_entries.begin() + *it);
      m_list.SetItemState(*it, 0, qwl::LVIS_SELECTED);
    }
    m_list.SetItemCountEx(int(m_entries.size()));
    m_list.Invalidate(qwl::TRUE);
  } catch (const pellard::CStdException& e) {
    Report(e, kExplorerFilesViewLineDelete);
    page->RequestRefresh();
  }
}

void CExplorerFilesView::OnDownload() {
  CExplorerFilesPP* page = FindPage();
  if (!page || !page->IsFileSystemReady()) return;
  try {
    const std::vector<pellard::ustring> names = SelectedNames();
    if (names.empty()) return;
    pellard::ustring folder = StoredPath();
    if (!quilmet::BrowseForFolder(page->m_hWnd, ExplorerFilesViewXlate(L"Select Folder"), 0, folder) || folder.empty()) return;
    StorePath(folder);
    // The dialog closes as the last file lands: say that the download is done, and where to.
    if (run_CopyFilesDlg(page->GetReceiver(), this, names, folder.c_str()) == qwl::IDOK) {
      qwl::AfxMessageBox(pellard::ustring::format(ExplorerFilesViewXlate(L"The download to \"%ls\" is complete."), folder.c_str()),
                         pellard::MB_ICONINFORMATION);
    }
  } catch (const pellard::CStdException& e) {
    Report(e, kLineDownload);
  }
}

void CExplorerFilesView::OnUpload() {
  CExplorerFilesPP* page = FindPage();
  if (!page || !page->IsFileSystemReady() || m_caps.recoveryOn) return;
  try {
    corvel::CZqvReceiverMate mate(page->GetReceiver(), 0, kExplorerFilesViewReplyFactor);
    quilmet::CFileDialogEx dialog(qwl::TRUE, L".zqv", StoredPath().c_str(), qwl::OFN_FILEMUSTEXIST,
                                  L"ZQV Files (*.zqv)|*.zqv|WYN Files (*.wyn)|*.wyn|All Files (*.*)|*.*||", this);
    if (dialog.DoModal() != qwl::IDOK) return;
    const pellard::ustring local = dialog.GetPathName();
    StorePath(local);
    const pellard::ustring name = UploadName(local, mate.HasIcommLocal());
    run_CopyFileDlg(page->GetReceiver(), this, name.c_str(), local.c_str(), corvel::IFileCopier::TO_RECEIVER);
  } catch (const pellard::CStdException& e) {
    Report(e, kLineUpload);
  }
  page->RequestRefresh();
}

void CExplorerFilesView::OnCopyToStick() {
  CExplorerFilesPP* page = FindPage();
  if (!page || !page->IsFileSystemReady() || !m_caps.stickMounted) return;
  try {
    const std::vector<pellard::ustring> names = SelectedNames();
    if (!names.empty()) run_CopyFilesUMSDlg(page->GetReceiver(), this, names);
  } catch (const pellard::CStdException& e) {
    Report(e, kLineCopyToStick);
  }
}

void CExplorerFilesView::OnModeNormal() {
  SetRecovery(false);
}

void CExplorerFilesView::OnModeRecovery() {
  SetRecovery(true);
}

void CExplorerFilesView::SetRecovery(bool on) {
  CExplorerFilesPP* page = FindPage();
  if (!page || !m_caps.recoverySupported) return;
  try {
    corvel::CZqvReceiverMate mate(page->GetReceiver(), 0, kExplorerFilesViewReplyFactor);
    mate.SetDriveRemoved(on);
  } catch (const pellard::CStdException& e) {
    Report(e, kLineMode);
  }
  page->RequestRefresh();
}
