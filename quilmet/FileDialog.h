// The file choice of the whole program: CFileDialogEx takes the place of the platform's open and
// save dialogs, and CFileDlg ("File Dialog") is the browser it runs, made for the small touch
// screen: the current folder, a list of its subfolders and matching files, a name field, the
// file-type box, OK and Cancel.
//
// CFileDialogEx::DoModal asks the window layer's FileDialogService; when the library loads it
// installs a service that runs CFileDlg, so tests of other dialogs can answer file choices with
// scripted doubles. Each DoModal builds a fresh CFileDlg: nothing is remembered between calls.
//
// CFileDlg lists the folder of the initial name (selecting that file when it exists and matches
// the first filter), adds the parent entry ".." itself (the path layer never returns one), and
// lists files only under a selected filter; patterns ignore case. A tap on the name field opens
// the on-screen keyboard. Tapping a folder or ".." opens
// it, tapping a file or OK takes the name field joined to the current folder. A typed name holding
// "/" or being "." or ".." is refused with a message, since it would leave the folder shown.
// Flags: OFN_OVERWRITEPROMPT asks before an existing file is replaced, OFN_PATHMUSTEXIST needs
// the current folder to exist, OFN_FILEMUSTEXIST refuses a name that is not an existing file.
// Saving a name without a dot appends the selected filter's extension ("*.log" gives ".log",
// "*.*" nothing). Icons come from the FileIcons service when a row is shown.
//
// Thread safety: UI thread only.
#pragma once

#include <qwl/button.h>
#include <qwl/combobox.h>
#include <qwl/edit.h>
#include <qwl/filedlg.h>
#include <qwl/listctrl.h>

#include <map>
#include <memory>
#include <vector>

#include "quilmet/ResizableDialog.h"
#include "quilmet/SipEdit.h"

namespace quilmet {

class CFileDialogEx {
 public:
  CFileDialogEx(BOOL bOpenFileDialog, const wchar_t* lpszDefExt = nullptr, const wchar_t* lpszFileName = nullptr,
                DWORD dwFlags = qwl::OFN_HIDEREADONLY | qwl::OFN_OVERWRITEPROMPT, const wchar_t* lpszFilter = nullptr,
                qwl::Window* pParentWnd = nullptr, DWORD dwSize = 0);
  virtual ~CFileDialogEx();
  // 1 when a path was chosen, 2 when the user cancelled.
  virtual INT_PTR DoModal();
  // The chosen path; empty unless the last DoModal ended with OK.
  pellard::ustring GetPathName() const { return m_strPathName; }

 private:
  int m_bOpenFileDialog;
  pellard::ustring m_strDefExt;
  pellard::ustring m_strFileName;
  DWORD m_dwFlags;
  pellard::ustring m_strFilter;
  qwl::Window* m_pParentWnd;
  pellard::ustring m_strPathName;
};

class CFileDlg : public CResizableDialog {
 public:
  CFileDlg(qwl::Window* pParent, bool bOpen, const pellard::ustring& defExt, const pellard::ustring& fileName,
           DWORD flags, const pellard::ustring& filter);
  ~CFileDlg() override;

  pellard::ustring GetPathName() const { return m_strPathName; }

  void DoDataExchange(qwl::DataExchange* pDX) override;
  BOOL OnInitDialog() override;
  void OnOK() override;
  // Belongs to the class's context-help registration.
  virtual void ContextHelpDummy() {}

  static const CContextHelpRegistar m_ContextHelpRegistar;

  QWL_DECLARE_MESSAGE_MAP()

 private:
  struct Entry {
    pellard::ustring path;
    bool folder = false;
    mutable int image = -1;  // asked once, when the row is first shown
    mutable bool imageKnown = false;
  };
  class CFileList;

  void OnItemActivate(qwl::NMHDR*, LRESULT*);
  void OnItemChanged(qwl::NMHDR*, LRESULT*);
  void OnCbnSelChange();
  // A shown row's text and icon (the list asks as it paints).
  bool OnGetDispInfo(int row, qwl::ListCell& cell) const;
  // The ordered entries of the folder that path names or holds.
  void EnumChildren(const pellard::ustring& path, std::vector<Entry>& out);
  void DrawLevel(const pellard::ustring& path, bool preselect);
  int SelectedItem() const;
  // The pattern of the selected filter; empty without one.
  pellard::ustring SelectedPattern() const;

  bool m_bOpen;
  pellard::ustring m_strDefExt;
  pellard::ustring m_strFileName;
  pellard::ustring m_strFilter;
  DWORD m_dwFlags;
  std::vector<Entry> m_items;  // list row -> entry
  std::map<int, pellard::ustring> m_filters;
  pellard::ustring m_strCurrentFolder;
  pellard::ustring m_strPathName;

  CMFCBase<qwl::Edit> m_edFolder;
  std::unique_ptr<CFileList> m_lcFiles;
  CSipEdit m_edName;  // a tap opens the on-screen keyboard
  qwl::ComboBox m_cbFilter;
  qwl::Button m_btOK;
  qwl::Button m_btCancel;
};

// The service CFileDialogEx::DoModal reaches, running CFileDlg (installed when the library loads).
std::shared_ptr<qwl::FileDialogService> CreateFileDlgService();

}  // namespace quilmet
