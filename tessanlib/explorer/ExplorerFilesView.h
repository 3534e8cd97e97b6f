// CExplorerFilesView: the files page's left pane: the path of the receiver's current drive above
// the list of its files. The view never lists the receiver itself: its page's worker does, and the
// page hands the result over on the UI thread (UpdateList, UpdateLiveFiles, SetPath). While no
// listing can be shown, the empty list says why (refreshing, initialising, not mounted, an error).
//
// Its context menu refreshes, deletes the selected files, downloads them into a handheld folder,
// uploads one handheld file, has the receiver copy them onto its USB stick, and switches drive a
// between normal use and the recovery of deleted files. What the receiver can do is read each
// time the menu opens (CAPABILITIES); every command checks its own condition again.
//
// Thread safety: UI thread only.
#pragma once

#include <cstdint>
#include <vector>

#include "qwl/draw.h"
#include "qwl/edit.h"
#include "quilmet/ResizableFormView.h"
#include "rcvlib/mate/mate.h"
#include "tessanlib/explorer/ListOfFiles.h"

class CExplorerFilesPP;

class CExplorerFilesView : public quilmet::CResizableFormView {
 public:
  struct PROGRESS {
    std::uint64_t total = 1;
    std::uint64_t done = 0;
    bool operator==(const PROGRESS&) const = default;
  };

  static constexpr wchar_t kRegistrySection[] = L"private\\CExplorerFilesView";
  static constexpr wchar_t kPathValue[] = L"ZQVPath";

  // What the receiver can do, read as the menu opens; all zero after a failed read.
  struct CAPABILITIES {
    std::int64_t fileCount = 0;
    std::int64_t blockSize = 0;
    std::int64_t blockCount = 0;
    bool recoverySupported = false;
    bool recoveryOn = false;
    bool stickMounted = false;
  };
  // Whether a command of the menu is enabled, and the radio mark of the mode items.
  struct MENU_STATE {
    bool refresh, del, download, upload, copyToStick, normal, recovery;
    bool recoveryMarked;
    bool operator==(const MENU_STATE&) const = default;
  };
  static MENU_STATE MenuState(bool ready, const CAPABILITIES& caps, bool rowsSelected);
  // The receiver name an upload of a handheld file gets.
  static pellard::ustring UploadName(const pellard::ustring& localPath, bool icommLocal);

  CExplorerFilesView();

  void DoDataExchange(qwl::DataExchange* pDX) override;
  void OnInitialUpdate() override;
  qwl::BOOL OnCommand(qwl::WPARAM wParam, qwl::LPARAM lParam) override;

  void UpdateList(bool refreshing, bool ready, const pellard::ustring& status, PROGRESS progress,
                  const std::vector<corvel::RECEIVER_FILE>& listing);
  void UpdateLiveFiles(bool refreshing, const std::vector<corvel::RECEIVER_FILE>& live);
  void SetPath(const pellard::ustring& path);

  // A tap on a column heading: its sorting mark flips (or moves to it), the selection goes and
  // the rows are sorted by it.
  void SortByColumn(int column);
  // The rows in the order of the header's sorting mark (none: as they are).
  static void Sort(std::vector<corvel::RECEIVER_FILE>& entries, int column, bool ascending);

  // Reads the capabilities as the menu does when it opens.
  void ReadCapabilities();
  const CAPABILITIES& Capabilities() const { return m_caps; }

  const std::vector<corvel::RECEIVER_FILE>& Entries() const { return m_entries; }
  CListOfFiles& List() { return m_list; }
  pellard::ustring GetPath() const;

  QWL_DECLARE_MESSAGE_MAP()

 private:
  void OnCustomizeContextMenuPreTranslate(qwl::HMENU menu) override;
  CExplorerFilesPP* FindPage() const;
  bool IsReady() const;
  MENU_STATE State() const;
  std::vector<int> SelectedRows() const;
  std::vector<pellard::ustring> SelectedNames() const;
  void Report(const pellard::CStdException& e, int line);
  void OnRefresh();
  void OnDelete();
  void OnDownload();
  void OnUpload();
  void OnCopyToStick();
  void OnModeNormal();
  void OnModeRecovery();
  void SetRecovery(bool on);
  void OnUpdateCommand(qwl::CCmdUI* ui);
  void OnColumnClicked(qwl::NMHDR* header, qwl::LRESULT* result);
  void SortEntries();

  CAPABILITIES m_caps;
  pellard::CImageList m_images;
  std::vector<corvel::RECEIVER_FILE> m_entries;
  qwl::Edit m_path;
  CListOfFiles m_list{&m_entries};
};
