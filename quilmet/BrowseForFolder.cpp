#include "quilmet/BrowseForFolder.h"

#include <qwl/fileicons.h>
#include <qwl/waitcursor.h>

#include <pellard/path.h>

#include <QTreeWidget>

#include "quilmet/ChooserPaths.h"
#include "quilmet/ChooserResources.h"
#include "quilmet/QuilmetApp.h"

namespace quilmet {

namespace {

class CBrowseForFolderService final : public qwl::FolderDialogService {
 public:
  std::optional<pellard::ustring> Run(const qwl::FolderDialogRequest& r) override {
    QWL_MANAGE_STATE(QuilmetModule());
    pellard::ustring folder = r.initial;
    CBrowseForFolderDlg dlg(r.parent, r.title, r.flags, folder);
    if (dlg.DoModal() != qwl::IDOK) return std::nullopt;
    return folder;
  }
};

const bool kBrowseForFolderServiceInstalled = [] {
  qwl::FolderDialogSlot::Set(CreateBrowseForFolderService());
  return true;
}();

}  // namespace

std::shared_ptr<qwl::FolderDialogService> CreateBrowseForFolderService() {
  return std::make_shared<CBrowseForFolderService>();
}

bool BrowseForFolder(qwl::HWND hwndParent, const pellard::ustring& prompt, DWORD flags, pellard::ustring& folder) {
  QWL_MANAGE_STATE(QuilmetModule());
  qwl::FolderDialogRequest request;
  request.parent = qwl::Window::FromHandle(hwndParent);
  request.title = prompt;
  request.flags = flags;
  request.initial = folder;
  const std::optional<pellard::ustring> chosen = qwl::FolderDialogSlot::Get()->Run(request);
  if (!chosen) return false;
  folder = *chosen;
  return true;
}

QWL_BEGIN_MESSAGE_MAP(CBrowseForFolderDlg, CResizableDialog)
m.Notify(qwl::TVN_ITEMEXPANDING, IDC_FOLDER_TREE, &CBrowseForFolderDlg::OnItemExpanding);
m.Notify(qwl::TVN_SELCHANGED, IDC_FOLDER_TREE, &CBrowseForFolderDlg::OnSelChanged);
QWL_END_MESSAGE_MAP()

CBrowseForFolderDlg::CBrowseForFolderDlg(qwl::Window* pParent, const pellard::ustring& prompt, DWORD flags,
                                         pellard::ustring& folder)
    : CResizableDialog(IDD_BROWSE_FOR_FOLDER, pParent), m_strPrompt(prompt), m_dwBrowseFlags(flags), m_strFolder(folder) {
  AddControl(IDC_FOLDER_LINE, 0, 0, 1, 0);
  AddControl(IDC_FOLDER_TREE, 0, 0, 1, 1);
  // The controls' widgets are made through these objects: a control taken over later would keep
  // telling the object it was made with about selections and openings.
  BindControl(IDC_FOLDER_LINE, m_stPrompt);
  BindControl(IDC_FOLDER_TREE, m_tcFolders);
  m_dwFlags |= 0x4;
}

CBrowseForFolderDlg::~CBrowseForFolderDlg() = default;

void CBrowseForFolderDlg::DoDataExchange(qwl::DataExchange* pDX) {
  CResizableDialog::DoDataExchange(pDX);
  qwl::DDX_Control(pDX, IDC_FOLDER_LINE, m_stPrompt);
  qwl::DDX_Control(pDX, IDC_FOLDER_TREE, m_tcFolders);
}

BOOL CBrowseForFolderDlg::OnInitDialog() {
  CResizableDialog::OnInitDialog();
  m_tcFolders.SetImageList(qwl::SystemImageList::Small(), qwl::TVSIL_NORMAL);
  m_stPrompt.SetWindowText(m_strPrompt);
  EnableOK(false);
  // The tree announces only openings; a closed branch is emptied here so that it is read afresh.
  if (auto* tree = qobject_cast<QTreeWidget*>(m_tcFolders.GetWidget())) {
    QObject::connect(tree, &QTreeWidget::itemCollapsed, tree,
                     [this](QTreeWidgetItem* item) { OnItemCollapsed(qwl::TreeCtrl::ToHandle(item)); });
  }
  DrawLevel(qwl::TVI_ROOT, {}, true);
  return qwl::TRUE;
}

bool CBrowseForFolderDlg::HasChildren(const pellard::ustring& path) {
  for (const pellard::FoundFile& f : pellard::FindFiles(path, L"*")) {
    if (f.folder) return true;
  }
  return false;
}

void CBrowseForFolderDlg::EnumChildren(const pellard::ustring& path, std::vector<pellard::ustring>& out) {
  out.clear();
  for (pellard::FoundFile& f : pellard::FindFiles(path, L"*")) {
    if (f.folder) out.push_back(std::move(f.path));
  }
}

void CBrowseForFolderDlg::Forget(qwl::HTREEITEM item) {
  for (qwl::HTREEITEM c = m_tcFolders.GetChildItem(item); c; c = m_tcFolders.GetNextSiblingItem(c)) Forget(c);
  m_items.erase(item);
}

void CBrowseForFolderDlg::DeleteAllChildren(qwl::HTREEITEM item) {
  while (qwl::HTREEITEM child = m_tcFolders.GetChildItem(item)) {
    Forget(child);
    m_tcFolders.DeleteItem(child);
  }
}

void CBrowseForFolderDlg::DrawLevel(qwl::HTREEITEM parent, const pellard::ustring& path, bool preselect) {
  const qwl::CWaitCursor wait;
  DeleteAllChildren(parent);
  std::vector<pellard::ustring> folders;
  EnumChildren(path.empty() ? pellard::ustring(chooser::kRoot) : path, folders);
  const pellard::ustring wanted = chooser::WithoutTrailingSeparator(m_strFolder);
  for (const pellard::ustring& sub : folders) {
    const int image = qwl::SystemImageList::SmallIconIndex(sub, true);
    const qwl::HTREEITEM item = m_tcFolders.InsertItem(chooser::NameOf(sub), image, image, parent, qwl::TVI_LAST);
    m_items[item] = sub;
    // A placeholder child gives the expand button; opening the branch replaces it.
    if (HasChildren(sub)) m_tcFolders.InsertItem(L"", item, qwl::TVI_LAST);
    if (!preselect) continue;
    if (sub == wanted) {
      m_tcFolders.SelectItem(item);
    } else if (chooser::IsBelow(sub, wanted)) {
      m_tcFolders.SelectItem(item);
      m_tcFolders.Expand(item, qwl::TVE_EXPAND);
      DrawLevel(item, sub, true);
    }
  }
}

void CBrowseForFolderDlg::OnItemExpanding(qwl::NMHDR* hdr, LRESULT*) {
  const auto* nm = reinterpret_cast<const qwl::NMTREEVIEW*>(hdr);
  const auto found = m_items.find(nm->itemNew);
  if (found == m_items.end()) return;
  if (nm->action == qwl::TVE_EXPAND) {
    DrawLevel(nm->itemNew, found->second, false);
  } else {
    OnItemCollapsed(nm->itemNew);
  }
}

void CBrowseForFolderDlg::OnItemCollapsed(qwl::HTREEITEM item) {
  const auto found = m_items.find(item);
  if (found == m_items.end()) return;
  const qwl::CWaitCursor wait;
  DeleteAllChildren(item);
  if (HasChildren(found->second)) m_tcFolders.InsertItem(L"", item, qwl::TVI_LAST);
}

void CBrowseForFolderDlg::OnSelChanged(qwl::NMHDR* hdr, LRESULT*) {
  const auto* nm = reinterpret_cast<const qwl::NMTREEVIEW*>(hdr);
  EnableOK(nm->itemNew != nullptr);
}

void CBrowseForFolderDlg::EnableOK(bool enable) {
  // The OK command is the caption bar's button.
  GetCaptionCtrl().EnableButton(pellard::CCaptionCtrl::kButtonOK, enable ? qwl::TRUE : qwl::FALSE);
}

void CBrowseForFolderDlg::OnOK() {
  const auto found = m_items.find(m_tcFolders.GetSelectedItem());
  if (found == m_items.end()) return;
  m_strFolder = found->second;
  EndDialog(qwl::IDOK);
}

}  // namespace quilmet
