/*
 * Lets the user pick a file to open or save, in two layers. CFileDialogEx packs its arguments into
 * a request for the service in qwl::FileDialogSlot; the service installed here runs a CFileDlg and
 * returns the chosen path, or nothing on cancel. Inside CFileDlg, DrawLevel moves to a folder and
 * has EnumChildren fill m_items, from which the list fetches its rows as it paints. OnOK turns the
 * name field into a full path, checks it against the flags and ends the dialog. The folder of an
 * accepted file is remembered for later dialogs in the same run.
 */
#include "quilmet/FileDialog.h"

#include <qwl/fileicons.h>
#include <qwl/resources.h>
#include <qwl/waitcursor.h>

#include <pellard/path.h>

#include <QDir>
#include <algorithm>

#include "quilmet/ChooserPaths.h"
#include "quilmet/ChooserResources.h"
#include "quilmet/QuilmetApp.h"

namespace quilmet {

using chooser::FolderOf;
using chooser::Join;
using chooser::NameOf;
using chooser::WithoutTrailingSeparator;

// The file list keeps no rows of its own: the dialog answers each shown row.
class CFileDlg::CFileList final : public CMFCBase<qwl::ListCtrl> {
 public:
  // The dialog owns this list, so the reference stays valid for as long as the list exists.
  explicit CFileList(const CFileDlg& owner) : m_owner(owner) {}
  bool GetOwnerDataCell(int row, int col, qwl::ListCell& cell) const override {
    return col == 0 && m_owner.OnGetDispInfo(row, cell);
  }

 private:
  const CFileDlg& m_owner;
};

namespace {

// The longest name the field gives (the platform's path limit less the terminator).
constexpr std::size_t kMaxName = 259;
constexpr wchar_t kParentEntry[] = L"..";

struct Layout {
  int id;
  double moveX, moveY, growX, growY;
};
// The list takes up growth in both directions; the controls below it move down, and the two
// buttons shift by half of the extra width.
constexpr Layout kLayout[] = {
    {IDC_FOLDER_LINE, 0, 0, 1, 0}, {IDC_FILE_LIST, 0, 0, 1, 1},     {IDC_FILE_NAME, 0, 1, 1, 0},
    {IDC_FILE_TYPE, 0, 1, 1, 0},   {qwl::IDOK, 0.5, 1, 0, 0},        {qwl::IDCANCEL, 0.5, 1, 0, 0},
};

// False for a missing path too, so a path that is not a folder need not be a file; IsFile below
// has to be asked separately.
bool IsFolder(std::wstring_view path) {
  bool folder = false;
  return pellard::FileExists(path, &folder) && folder;
}
bool IsFile(std::wstring_view path) {
  bool folder = false;
  return pellard::FileExists(path, &folder) && !folder;
}

// A typed name must stay a name inside the folder shown.
bool IsPlainName(std::wstring_view name) {
  // An empty name passes, so callers must rule it out first, as OnOK does.
  return name.find(L'/') == std::wstring_view::npos && name != L"." && name != L"..";
}

// A typed absolute path is taken as it stands when each of its steps is a plain name: it leads
// nowhere but where it says.
bool IsPlainAbsolutePath(std::wstring_view path) {
  // Walks the steps between separators and skips empty ones: "/a//b/" passes with the steps "a"
  // and "b", while "/a/../b" fails at "..". The min turns a missing last separator into the end of
  // the path.
  if (path.empty() || path.front() != L'/') return false;
  std::size_t from = 1;
  while (from < path.size()) {
    const std::size_t to = std::min(path.find(L'/', from), path.size());
    if (to > from && !IsPlainName(path.substr(from, to - from))) return false;
    from = to + 1;
  }
  return true;
}

// Where a dialog without an initial file opens: the folder of the last file chosen in this run,
// else the user's home, else the root.
pellard::ustring& LastFolder() {
  // A static inside the function is made on first use, so it does not depend on the order in which
  // static objects of other files are initialised.
  static pellard::ustring folder;
  return folder;
}

pellard::ustring StartFolder() {
  // Checked again each time, because the folder may have been removed since the last choice.
  if (!LastFolder().empty() && IsFolder(LastFolder())) return LastFolder();
  const pellard::ustring home(QDir::homePath().toStdWString());
  return !home.empty() && IsFolder(home) ? home : pellard::ustring(chooser::kRoot);
}

pellard::ustring LoadText(unsigned id) {
  return QuilmetModule()->XLoadString(id);
}

class CFileDlgService final : public qwl::FileDialogService {
 public:
  std::optional<pellard::ustring> Run(const qwl::FileDialogRequest& r) override {
    QWL_MANAGE_STATE(QuilmetModule());
    CFileDlg dlg(r.parent, r.open, r.defaultExt, r.initialName, r.flags, r.filter);
    // The path is read only after IDOK; any other result becomes an empty optional, which DoModal
    // reports as a cancel.
    if (dlg.DoModal() != qwl::IDOK) return std::nullopt;
    return dlg.GetPathName();
  }
};

// Runs during static initialisation, so the slot is filled before an ordinary call reaches
// CFileDialogEx::DoModal, which uses the service without a null test.
const bool kFileDialogServiceInstalled = [] {
  qwl::FileDialogSlot::Set(CreateFileDlgService());
  return true;
}();

}  // namespace

std::shared_ptr<qwl::FileDialogService> CreateFileDlgService() {
  return std::make_shared<CFileDlgService>();
}

// --- CFileDialogEx ---------------------------------------------------------------------------------

CFileDialogEx::CFileDialogEx(BOOL bOpenFileDialog, const wchar_t* lpszDefExt, const wchar_t* lpszFileName,
                             DWORD dwFlags, const wchar_t* lpszFilter, qwl::Window* pParentWnd, DWORD)
    : m_bOpenFileDialog(bOpenFileDialog),
      m_strDefExt(lpszDefExt ? lpszDefExt : L""),
      m_strFileName(lpszFileName ? lpszFileName : L""),
      m_dwFlags(dwFlags),
      m_strFilter(lpszFilter ? lpszFilter : L""),
      m_pParentWnd(pParentWnd) {}

CFileDialogEx::~CFileDialogEx() = default;

INT_PTR CFileDialogEx::DoModal() {
  QWL_MANAGE_STATE(QuilmetModule());
  qwl::FileDialogRequest request;
  request.open = m_bOpenFileDialog != 0;
  request.defaultExt = m_strDefExt;
  request.initialName = m_strFileName;
  request.flags = m_dwFlags;
  request.filter = m_strFilter;
  request.parent = m_pParentWnd;
  const std::optional<pellard::ustring> chosen = qwl::FileDialogSlot::Get()->Run(request);
  // A cancelled run clears the path of an earlier successful one.
  m_strPathName = chosen.value_or(pellard::ustring());
  return chosen ? qwl::IDOK : qwl::IDCANCEL;
}

// --- CFileDlg -------------------------------------------------------------------------------------

const CContextHelpRegistar CFileDlg::m_ContextHelpRegistar(typeid(CFileDlg));

QWL_BEGIN_MESSAGE_MAP(CFileDlg, CResizableDialog)
m.Notify(qwl::LVN_ITEMACTIVATE, IDC_FILE_LIST, &CFileDlg::OnItemActivate);
m.Notify(qwl::LVN_ITEMCHANGED, IDC_FILE_LIST, &CFileDlg::OnItemChanged);
m.Control(qwl::CBN_SELCHANGE, IDC_FILE_TYPE, &CFileDlg::OnCbnSelChange);
QWL_END_MESSAGE_MAP()

CFileDlg::CFileDlg(qwl::Window* pParent, bool bOpen, const pellard::ustring& defExt,
                   const pellard::ustring& fileName, DWORD flags, const pellard::ustring& filter)
    : CResizableDialog(IDD_FILE_DIALOG, pParent),
      m_bOpen(bOpen),
      m_strDefExt(defExt),
      m_strFileName(fileName),
      m_strFilter(filter),
      m_dwFlags(flags),
      m_lcFiles(std::make_unique<CFileList>(*this)) {
  // Registered in the constructor, before the window and its controls exist; the entries refer to
  // control ids only.
  for (const Layout& l : kLayout) AddControl(l.id, l.moveX, l.moveY, l.growX, l.growY);
  // The controls' widgets are made through these objects: a control taken over later would keep
  // telling the object it was made with about taps and changes.
  BindControl(IDC_FOLDER_LINE, m_edFolder);
  BindControl(IDC_FILE_LIST, *m_lcFiles);
  BindControl(IDC_FILE_NAME, m_edName);
  BindControl(IDC_FILE_TYPE, m_cbFilter);
  BindControl(qwl::IDOK, m_btOK);
  BindControl(qwl::IDCANCEL, m_btCancel);
}

CFileDlg::~CFileDlg() = default;

void CFileDlg::DoDataExchange(qwl::DataExchange* pDX) {
  CResizableDialog::DoDataExchange(pDX);
  qwl::DDX_Control(pDX, IDC_FOLDER_LINE, m_edFolder);
  qwl::DDX_Control(pDX, IDC_FILE_LIST, *m_lcFiles);
  qwl::DDX_Control(pDX, IDC_FILE_NAME, m_edName);
  qwl::DDX_Control(pDX, IDC_FILE_TYPE, m_cbFilter);
  qwl::DDX_Control(pDX, qwl::IDOK, m_btOK);
  qwl::DDX_Control(pDX, qwl::IDCANCEL, m_btCancel);
}

BOOL CFileDlg::OnInitDialog() {
  CResizableDialog::OnInitDialog();
  m_lcFiles->SetImageList(qwl::SystemImageList::Small(), qwl::LVSIL_SMALL);

  const std::vector<pellard::FileFilter> filters = pellard::ParseFileFilter(m_strFilter);
  m_cbFilter.EnableWindow(filters.empty() ? qwl::FALSE : qwl::TRUE);
  // Filters are numbered from 1, and the number travels as item data. SelectedPattern goes through
  // it instead of the row index, so a combo box that reorders its rows would still lead to the
  // right patterns.
  int number = 1;
  for (const pellard::FileFilter& f : filters) {
    const int index = m_cbFilter.AddString(f.description);
    if (index >= 0 && m_cbFilter.SetItemData(index, static_cast<std::uintptr_t>(number)) >= 0)
      m_filters[number] = f.patterns;
    ++number;
  }
  // Has to come before the first DrawLevel, which lists files by the selected pattern.
  if (!filters.empty()) m_cbFilter.SetCurSel(0);

  m_strPathName.clear();
  // Three cases: no initial name opens the start folder; an existing path is shown and
  // preselected; a new one such as "/docs/new.txt" opens "/docs" if that exists, else the start
  // folder. In the last case the name field still gets "new.txt".
  if (m_strFileName.empty()) {
    DrawLevel(StartFolder(), false);
  } else if (pellard::FileExists(m_strFileName)) {
    DrawLevel(m_strFileName, true);
  } else {
    const pellard::ustring folder = FolderOf(m_strFileName);
    DrawLevel(!folder.empty() && IsFolder(folder) ? folder : StartFolder(), true);
  }
  if (!m_strFileName.empty() && !IsFolder(m_strFileName)) m_edName.SetWindowText(NameOf(m_strFileName));
  return qwl::TRUE;
}

pellard::ustring CFileDlg::SelectedPattern() const {
  const int sel = m_cbFilter.GetCurSel();
  // An empty result means no filter, and EnumChildren then lists folders without files.
  if (sel < 0) return {};
  const auto found = m_filters.find(static_cast<int>(m_cbFilter.GetItemData(sel)));
  return found == m_filters.end() ? pellard::ustring() : found->second;
}

// Settles which folder is meant, makes it the current one and fills out with its rows. A file
// stands for its folder, and a parent entry such as "/a/b/.." leads to "/a", as the first FolderOf
// drops the ".." and the second drops "b". What comes out empty becomes the root.
void CFileDlg::EnumChildren(const pellard::ustring& requested, std::vector<Entry>& out) {
  out.clear();
  const pellard::ustring path = WithoutTrailingSeparator(requested.empty() ? chooser::kRoot : requested);
  pellard::ustring folder = path;
  bool isFolder = false;
  if (pellard::FileExists(path, &isFolder) && !isFolder) {
    folder = FolderOf(path);
  } else if (NameOf(path) == kParentEntry) {
    folder = FolderOf(FolderOf(path));
  }
  if (folder.empty()) folder = chooser::kRoot;

  m_strCurrentFolder = folder;
  m_edFolder.SetWindowText(folder);
  // Puts the caret at the end, so that a path longer than the field shows its last folders.
  m_edFolder.SetSel(static_cast<int>(folder.size()), static_cast<int>(folder.size()));
  m_edFolder.ScrollCaret();

  // One read of the folder: its subfolders always, its files only under a filter.
  const pellard::ustring pattern = SelectedPattern();
  std::vector<Entry> files;
  // The parent entry comes first and is left out at the root, which has no parent.
  if (folder != chooser::kRoot) out.push_back({Join(folder, kParentEntry), true});
  for (pellard::FoundFile& f : pellard::FindFiles(folder, L"*")) {
    if (f.folder) {
      out.push_back({std::move(f.path), true});
    } else if (!pattern.empty() && pellard::MatchFilePatterns(f.name, pattern)) {
      files.push_back({std::move(f.path), false});
    }
  }
  // Files are collected apart and appended here, so that folders stand before files whatever order
  // the search returned.
  out.insert(out.end(), std::make_move_iterator(files.begin()), std::make_move_iterator(files.end()));
}

void CFileDlg::DrawLevel(const pellard::ustring& path, bool preselect) {
  const qwl::CWaitCursor wait;
  // The list is told it has no rows before m_items is emptied, and gets the new count only after
  // the refill. In between it could otherwise ask for rows that are gone.
  m_lcFiles->SetItemCountEx(0);
  m_items.clear();
  pellard::ustring folder = path;
  if (IsFile(path)) {
    folder = FolderOf(path);
    if (folder.empty()) folder = chooser::kRoot;
  }
  EnumChildren(folder, m_items);
  m_lcFiles->SetItemCountEx(static_cast<int>(m_items.size()));
  if (!preselect || m_strFileName.empty()) return;
  for (std::size_t i = 0; i < m_items.size(); ++i) {
    // An exact comparison: a file hidden by the current filter has no row and is not preselected.
    if (m_items[i].path != m_strFileName) continue;
    const int row = static_cast<int>(i);
    // Both states are set because SelectedItem looks for a row that is selected and focused at
    // once.
    m_lcFiles->SetItemState(row, qwl::LVIS_SELECTED | qwl::LVIS_FOCUSED, qwl::LVIS_SELECTED | qwl::LVIS_FOCUSED);
    m_lcFiles->EnsureVisible(row, qwl::FALSE);
    break;
  }
}

bool CFileDlg::OnGetDispInfo(int row, qwl::ListCell& cell) const {
  // The row number comes from the control, so it is checked against the rows held now.
  if (row < 0 || static_cast<std::size_t>(row) >= m_items.size()) {
    cell.image = -1;
    return false;
  }
  const Entry& e = m_items[static_cast<std::size_t>(row)];
  cell.text = NameOf(e.path);
  // The icon is looked up when a row is first shown and then kept in the entry, so a large folder
  // costs no lookups for rows that stay out of view.
  if (!e.imageKnown) {
    e.image = qwl::SystemImageList::SmallIconIndex(e.path, e.folder);
    e.imageKnown = true;
  }
  cell.image = e.image;
  // The index is valid only for the system's small image list, so the list is switched back to it
  // if it holds another.
  if (m_lcFiles->GetImageList(qwl::LVSIL_SMALL) != qwl::SystemImageList::Small())
    m_lcFiles->SetImageList(qwl::SystemImageList::Small(), qwl::LVSIL_SMALL);
  return true;
}

int CFileDlg::SelectedItem() const {
  return m_lcFiles->GetNextItem(-1, qwl::LVNI_SELECTED | qwl::LVNI_FOCUSED);
}

void CFileDlg::OnItemChanged(qwl::NMHDR*, LRESULT*) {
  const int row = SelectedItem();
  if (row < 0 || static_cast<std::size_t>(row) >= m_items.size()) return;
  const pellard::ustring& path = m_items[static_cast<std::size_t>(row)].path;
  // Selecting a folder leaves the field alone, so a name typed for saving survives a walk through
  // folders.
  if (!path.empty() && IsFile(path)) m_edName.SetWindowText(NameOf(path));
}

void CFileDlg::OnItemActivate(qwl::NMHDR*, LRESULT*) {
  const int row = SelectedItem();
  if (row < 0 || static_cast<std::size_t>(row) >= m_items.size()) return;
  // A copy, because DrawLevel empties m_items, where the original lives.
  const pellard::ustring path = m_items[static_cast<std::size_t>(row)].path;
  if (IsFile(path)) {
    // OnOK reads the name field, which OnItemChanged filled when the file was selected.
    OnOK();
    return;
  }
  pellard::ustring target = path;
  if (NameOf(path) == kParentEntry) {
    target = FolderOf(FolderOf(path));
    if (target.empty()) target = chooser::kRoot;
  }
  DrawLevel(target, false);
}

void CFileDlg::OnCbnSelChange() {
  // Lists the same folder again under the newly chosen pattern.
  DrawLevel(m_strCurrentFolder, false);
}

void CFileDlg::OnOK() {
  if (m_strCurrentFolder.empty()) return;
  if ((m_dwFlags & qwl::OFN_PATHMUSTEXIST) && !IsFolder(m_strCurrentFolder)) return;
  pellard::ustring name = m_edName.GetWindowText();
  if (name.size() > kMaxName) name.resize(kMaxName);
  if (name.empty()) return;
  // A name with a leading "/" is taken as a full path; anything else must be a plain name and is
  // joined to the folder shown.
  const bool absolute = name.front() == L'/';
  if (absolute ? !IsPlainAbsolutePath(name) : !IsPlainName(name)) {
    MessageBox(LoadText(IDS_FILE_NAME_INVALID), {}, pellard::MB_OK | pellard::MB_ICONERROR);
    return;
  }
  if (absolute && IsFolder(name)) {
    // A folder typed in is opened, as a tap on it opens it.
    m_edName.SetWindowText(L"");
    DrawLevel(WithoutTrailingSeparator(name), false);
    return;
  }
  // "/a/b.txt/" becomes "/a/b.txt", so that an extension is not added behind the separator.
  if (absolute) name = WithoutTrailingSeparator(name);
  pellard::ustring extension;
  // Only when saving, and only for a name without a dot: "report" gets the extension of the
  // filter's first pattern, while "report.v2" stays as typed. The result is appended as it comes,
  // so it has to bring its own dot.
  if (!m_bOpen && NameOf(name).find(L'.') == pellard::ustring::npos) {
    std::vector<pellard::ustring> patterns;
    SelectedPattern().split(L';', patterns);
    if (!patterns.empty()) extension = qwl::SaveExtension(patterns.front());
  }
  const pellard::ustring candidate = absolute ? pellard::ustring(name + extension) : Join(m_strCurrentFolder, name + extension);
  // For a plain name the folder was already checked at the top; a typed path may lead elsewhere,
  // so its own folder is checked here.
  if (absolute && (m_dwFlags & qwl::OFN_PATHMUSTEXIST) && !IsFolder(FolderOf(candidate))) {
    MessageBox(LoadText(IDS_FILE_NOT_FOUND), {}, pellard::MB_OK | pellard::MB_ICONERROR);
    return;
  }
  if (IsFile(candidate)) {
    // The second button is the default, so pressing Enter by habit does not replace the file. Any
    // answer but yes returns to the open dialog with the name kept.
    if ((m_dwFlags & qwl::OFN_OVERWRITEPROMPT) &&
        MessageBox(LoadText(IDS_FILE_REPLACE), {}, pellard::MB_YESNO | pellard::MB_ICONQUESTION | pellard::MB_DEFBUTTON2) !=
            qwl::IDYES)
      return;
  } else if (m_dwFlags & qwl::OFN_FILEMUSTEXIST) {
    // Reached for a folder as well as for a missing path, as IsFile is false for both.
    MessageBox(LoadText(IDS_FILE_NOT_FOUND), {}, pellard::MB_OK | pellard::MB_ICONERROR);
    return;
  }
  // Set only after every check has passed, so a refused name leaves no path behind.
  m_strPathName = candidate;
  LastFolder() = FolderOf(candidate);
  EndDialog(qwl::IDOK);
}

}  // namespace quilmet
