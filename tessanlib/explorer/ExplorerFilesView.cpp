#include "tessanlib/explorer/ExplorerFilesView.h"

#include <algorithm>

#include "pellard/translator.h"
#include "quilmet/ListCtrlEx.h"
#include "qwl/ddx.h"
#include "tessanlib/explorer/ExplorerFilesPP.h"
#include "tessanlib/explorer/ExplorerResources.h"

namespace {

using namespace tessanlib::explorer;

const quilmet::CContextHelpRegistar kHelp(typeid(CExplorerFilesView));

qwl::UINT Template() {
  EnsureExplorerResources();
  return IDD_EXPLORER_FILES_VIEW;
}

pellard::ustring Xlate(const wchar_t* text) {
  return pellard::CTranslatorInstance::Ref().Xlate(text);
}

}  // namespace

QWL_BEGIN_MESSAGE_MAP(CExplorerFilesView, quilmet::CResizableFormView)
m.Notify(qwl::LVN_COLUMNCLICK, IDC_EXPLORER_LIST, &CExplorerFilesView::OnColumnClicked);
QWL_END_MESSAGE_MAP()

CExplorerFilesView::CExplorerFilesView() : quilmet::CResizableFormView(Template()) {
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
  m_list.InsertColumn(0, Xlate(L"Name"), qwl::LVCFMT_LEFT, 0);
  m_list.InsertColumn(1, Xlate(L"Size, B"), qwl::LVCFMT_RIGHT, 0);
  m_list.InsertColumn(2, Xlate(L"Date"), qwl::LVCFMT_LEFT, 0);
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
  for (qwl::Window* w = GetParent(); w; w = w->GetParent()) {
    if (auto* page = dynamic_cast<CExplorerFilesPP*>(w)) return page;
  }
  return nullptr;
}

void CExplorerFilesView::UpdateList(bool refreshing, bool ready, const pellard::ustring& status, PROGRESS progress,
                                    const std::vector<corvel::RECEIVER_FILE>& listing) {
  if (!m_list.m_hWnd) return;
  if (ready && refreshing) {
    m_list.SetDefaultText(Xlate(L"Refreshing..."));
  } else if (ready) {
    m_list.SetDefaultText({});
    m_entries = listing;
    SortEntries();
    m_list.SetItemCountEx(int(m_entries.size()));
    quilmet::CListCtrlEx::AutosizeColumns(m_list, true);
  } else if (progress.total != 0 && progress.total != progress.done) {
    const auto percent = static_cast<std::uint32_t>(progress.done * 100 / progress.total);
    m_list.SetDefaultText(pellard::ustring::format(Xlate(L"%ls: %u%%"), Xlate(L"Initializing").c_str(), percent));
  } else {
    m_list.SetDefaultText(status.empty() ? Xlate(L"File system not mounted.") : Xlate(status.c_str()));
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
  // Each column's comparison: negative, zero or positive.
  static constexpr int (*kCompare[])(const File&, const File&) = {
      [](const File& a, const File& b) { return a.name.compareNoCase(b.name); },
      [](const File& a, const File& b) { return a.size < b.size ? -1 : a.size > b.size ? 1 : 0; },
      [](const File& a, const File& b) { return a.time.Compare(b.time); },
  };
  if (column < 0 || std::size_t(column) >= std::size(kCompare)) return;
  const auto compare = kCompare[column];
  std::sort(entries.begin(), entries.end(), [&](const File& a, const File& b) {
    const int c = compare(a, b);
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
