// The folder choice: BrowseForFolder runs CBrowseForFolderDlg ("Browse For Folder"), a prompt
// above a tree of the handheld's folders that is read one level at a time, as branches open.
//
// The dialog opens the branches down to the caller's folder and selects it (its deepest existing
// parent when it is gone); OK is enabled while a folder is selected. Collapsing a branch forgets
// its items, so reopening reads the folder again and shows folders made meanwhile. Folders with
// subfolders show an expand button before they were ever opened.
//
// BrowseForFolder asks the window layer's FolderDialogService; when the library loads it installs
// a service that runs this dialog, so tests of other dialogs can answer with scripted doubles.
//
// Thread safety: UI thread only.
#pragma once

#include <qwl/filedlg.h>
#include <qwl/static.h>
#include <qwl/treectrl.h>

#include <map>
#include <memory>
#include <vector>

#include "quilmet/ResizableDialog.h"

namespace quilmet {

// True when the user chose a folder; folder then holds it, otherwise it is unchanged. flags are
// passed on and not interpreted.
bool BrowseForFolder(qwl::HWND hwndParent, const pellard::ustring& prompt, DWORD flags, pellard::ustring& folder);

class CBrowseForFolderDlg : public CResizableDialog {
 public:
  CBrowseForFolderDlg(qwl::Window* pParent, const pellard::ustring& prompt, DWORD flags, pellard::ustring& folder);
  ~CBrowseForFolderDlg() override;

  void DoDataExchange(qwl::DataExchange* pDX) override;
  BOOL OnInitDialog() override;
  void OnOK() override;

  QWL_DECLARE_MESSAGE_MAP()

 private:
  void OnItemExpanding(qwl::NMHDR* hdr, LRESULT* result);
  void OnItemCollapsed(qwl::HTREEITEM item);
  void EnableOK(bool enable);
  void OnSelChanged(qwl::NMHDR* hdr, LRESULT* result);
  static bool HasChildren(const pellard::ustring& path);
  static void EnumChildren(const pellard::ustring& path, std::vector<pellard::ustring>& out);
  void DrawLevel(qwl::HTREEITEM parent, const pellard::ustring& path, bool preselect);
  void DeleteAllChildren(qwl::HTREEITEM item);
  void Forget(qwl::HTREEITEM item);

  pellard::ustring m_strPrompt;
  [[maybe_unused]] DWORD m_dwBrowseFlags;  // kept, not interpreted
  pellard::ustring& m_strFolder;
  std::map<qwl::HTREEITEM, pellard::ustring> m_items;
  qwl::Static m_stPrompt;
  qwl::TreeCtrl m_tcFolders;
};

// The service BrowseForFolder reaches, running CBrowseForFolderDlg (installed when the library
// loads).
std::shared_ptr<qwl::FolderDialogService> CreateBrowseForFolderService();

}  // namespace quilmet
