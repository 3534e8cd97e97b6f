// CExplorerFilesView: the files page's left pane: the path of the receiver's current drive above
// the list of its files. The view never lists the receiver itself: its page's worker does, and the
// page hands the result over on the UI thread (UpdateList, UpdateLiveFiles, SetPath). While no
// listing can be shown, the empty list says why (refreshing, initialising, not mounted, an error).
//
// Thread safety: UI thread only.
#pragma once

#include <cstdint>
#include <vector>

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

  const std::vector<corvel::RECEIVER_FILE>& Entries() const { return m_entries; }
  CListOfFiles& List() { return m_list; }
  pellard::ustring GetPath() const;

  QWL_DECLARE_MESSAGE_MAP()

 private:
  CExplorerFilesPP* FindPage() const;
  void OnColumnClicked(qwl::NMHDR* header, qwl::LRESULT* result);
  void SortEntries();

  std::vector<corvel::RECEIVER_FILE> m_entries;
  qwl::Edit m_path;
  CListOfFiles m_list{&m_entries};
};
