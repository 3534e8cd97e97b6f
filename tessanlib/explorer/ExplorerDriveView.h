// CExplorerDriveView: the files page's drive list: one large icon per receiver drive ("/blk/b"),
// the drive the receiver logs to marked "(Current)". It never polls: its page hands it the drive
// letters and tells it when the parameter cache was refreshed; what it shows comes from that cache.
// Selecting a drive shows its properties in the information view below.
//
// Its context menu chooses the current drive, empties the receiver's memory, formats, mounts,
// unmounts or exports the selected drive and runs its checks. What the drive is (DRIVE_STATE) is
// gathered each time the menu opens; the menu's rules read only that (MenuState). No action
// refreshes the panes: the page's next poll shows what changed.
//
// Thread safety: UI thread only.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <set>
#include <span>

#include "qwl/listctrl.h"
#include "rcvlib/mate/mate.h"
#include "quilmet/ResizableFormView.h"
#include "tessanlib/explorer/DriveImageList.h"

class CExplorerDriveInfoView;
class CExplorerFilesPP;

class CExplorerDriveView : public quilmet::CResizableFormView {
 public:
  // Posted by a change of the list's items: the list announces a new selection before it moves
  // the focus, so the drive chosen is read once both have settled.
  static constexpr qwl::UINT WM_SHOW_INFO = qwl::WM_APP + 0x40;

  // What the menu's rules read, gathered as it opens; a field not read stays empty (or 0).
  struct DRIVE_STATE {
    wchar_t letter = 0;  // 0: no drive selected
    std::int64_t size = 0;
    std::int64_t fileCount = 0;  // the files in the receiver's memory (drive a)
    bool removed = false;        // drive a shows its deleted files
    std::optional<bool> autoCheck;
    std::optional<int> state;         // zqv::DriveStateTable; a text outside it counts as 0 "off"
    std::optional<int> currentDrive;  // zqv::DriveLetterTable; a text outside it counts as 0 "auto"
  };
  struct MENU_STATE {
    bool currentDrive, deleteAll, format, mount, unmount, exportDrive, autoCheck, start, stop;
    int currentMark;  // the marked choice of the current drive, -1 none
    bool autoCheckMarked;
    bool operator==(const MENU_STATE&) const = default;
  };
  // A mount or check item: the value it sends (the mount's through zqv::OffOnExportTable, the
  // check's on or off) and the line its errors are reported with.
  struct DRIVE_ITEM {
    qwl::UINT id;
    int value;
    int line;
  };
  static MENU_STATE MenuState(bool fileSystemReady, const DRIVE_STATE& drive);
  // "/blk/b", with " (Current)" when current.
  static pellard::ustring FormatDriveName(wchar_t letter, bool current);

  CExplorerDriveView();
  ~CExplorerDriveView() override;

  void DoDataExchange(qwl::DataExchange* pDX) override;
  void OnInitialUpdate() override;

  // Lists the drives anew when the set differs from the last one (drive a only when alone).
  void FillDriveList(const std::set<wchar_t>& letters);
  // The information pane again, and the current marks from the cache (no value: kept).
  void RefreshCurrentMarks();
  void ShowSelectedDriveInfo();
  // The drive of the item both selected and focused, 0 when none.
  wchar_t GetSelectedDrive() const;
  void SetInfoView(CExplorerDriveInfoView* view) { m_pInfoView = view; }
  // Reads the drive's state as the menu does when it opens.
  void GatherDriveState();
  const DRIVE_STATE& Drive() const { return m_Drive; }

  const std::set<wchar_t>& Letters() const { return m_Letters; }
  qwl::ListCtrl& List() { return m_List; }
  const CDriveImageList* Images() const { return m_pImages.get(); }

  QWL_DECLARE_MESSAGE_MAP()

 private:
  void OnCustomizeContextMenuPreTranslate(qwl::HMENU menu) override;
  CExplorerFilesPP* FindPage() const;
  std::optional<pellard::ustring> Cached(const pellard::ustring& path) const;
  void Report(const pellard::CStdException& e, int line);
  void OnItemChanged(qwl::NMHDR* header, qwl::LRESULT* result);
  qwl::LRESULT OnShowInfo(qwl::WPARAM wParam, qwl::LPARAM lParam);
  void OnUpdateCommand(qwl::CCmdUI* ui);
  void OnCurrentDrive(qwl::UINT id);
  void OnDeleteAll();
  void OnFormat();
  void OnMount(qwl::UINT id);
  void OnAutoCheck();
  void OnCheck(qwl::UINT id);
  // The item's value sent for the selected drive under a wait cursor; an error is one box.
  void SendItem(std::span<const DRIVE_ITEM> items, qwl::UINT id, void (*send)(corvel::CZqvReceiverMate&, wchar_t, int));

  DRIVE_STATE m_Drive;
  qwl::ListCtrl m_List;
  CExplorerDriveInfoView* m_pInfoView = nullptr;
  std::set<wchar_t> m_Letters;
  std::shared_ptr<CDriveImageList> m_pImages;
};
