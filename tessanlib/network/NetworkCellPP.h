// The "Cell" page of the network sheet: the receiver's communication slots com/a to com/d with the
// cellular modem of each slot's driver, its state, report, current profile and script (a dot
// tells: grey no driver, green running, red off, yellow stopping), and the driver variables of
// the selected slot, either as an overview of what the Periphery registry describes for the
// current profile or in detail (number, name, description, value).
//
// From the lists' menus the user starts and stops the current profile, picks another profile
// (every profile of the slot gets a working item), opens the slot's sheet and edits a variable.
// Every action goes to the receiver at once; a refusal shows its box and the page stays. A
// variable the registry marks read-only is locked in both views; a variable whose name (or the
// registry's label of it, "Password") marks a secret is listed masked, edited masked and masked in
// the box of a refused write. The view survives sheet runs
// in the settings store ("ViewMode" under private\CNetworkCellPP), written when the page goes.
//
// The slot records come from the page's background task (CNetworkCellMonitor), which polls only
// while the page is the active one and tells the page through posted WM_CELL_NOTICE messages.
//
// Thread safety: UI thread, but BackgroundTask on the page's worker; the records, the selection
// and the page's flags are shared under the page's (re-entrant) lock, which Properties and Edit
// hold across their dialogs so the polling pauses while they are open.
#pragma once

#include <qwl/draw.h>

#include <pellard/event.h>

#include "quilmet/ListCtrlEx.h"
#include "tessanlib/TessanPropertyPage.h"
#include "tessanlib/network/NetworkCellMonitor.h"
#include "tessanlib/network/NetworkResources.h"

class CNetworkCellPP : public CTessanPropertyPage {
 public:
  using Monitor = tessanlib::network::CNetworkCellMonitor;
  using SLOT_INFO = Monitor::SLOT_INFO;
  static constexpr qwl::UINT WM_CELL_NOTICE = qwl::WM_APP + 2;
  static constexpr int kLineStart = 645;
  static constexpr int kLineStop = 668;
  static constexpr int kLineProfile = 746;
  static constexpr int kLineEdit = 818;
  static constexpr wchar_t kRegistrySection[] = L"private\\CNetworkCellPP";
  static constexpr wchar_t kViewModeValue[] = L"ViewMode";
  // Slot list images.
  enum ESlotImage : int { IMAGE_NO_DRIVER = 0, IMAGE_RUNNING = 1, IMAGE_OFF = 2, IMAGE_STOPPING = 3 };
  // Parameter list images.
  enum EParameterImage : int { IMAGE_EDITABLE = 0, IMAGE_READ_ONLY = 1 };

  explicit CNetworkCellPP(ReceiverPtr receiver);
  ~CNetworkCellPP() override;

  void DoDataExchange(qwl::DataExchange* pDX) override;
  qwl::BOOL OnInitDialog() override;
  qwl::BOOL OnSetActive() override;
  qwl::BOOL OnKillActive() override;
  qwl::DWORD BackgroundTask() override;

  // The view shown now: ID_CELL_VIEW_OVERVIEW or ID_CELL_VIEW_DETAILED (or another stored value,
  // shown as the overview).
  qwl::UINT GetViewMode() const { return m_viewMode; }

  QWL_DECLARE_MESSAGE_MAP()

 private:
  bool Detailed() const { return m_viewMode == tessanlib::network::ID_CELL_VIEW_DETAILED; }
  void BuildParameterColumns();
  // The selected slot's record; null when none is selected or it has none. Under the page lock.
  SLOT_INFO* SelectedRecord();
  int SelectedParameterRow() const;
  void SetRefresh();

  qwl::LRESULT OnCellNotice(qwl::WPARAM code, qwl::LPARAM argument);
  void OnSlotChanged(int slot);
  void OnCycleDone();
  void OnVariableRead(int number);
  void OnVariablesDone();

  void OnDestroy();
  void OnContextMenu(qwl::Window* window, qwl::CPoint pt);
  void OnSlotItemChanged(qwl::NMHDR*, qwl::LRESULT* result);
  void OnSlotActivate(qwl::NMHDR*, qwl::LRESULT* result);
  void OnParameterActivate(qwl::NMHDR*, qwl::LRESULT* result);
  void OnParameterItemChanged(qwl::NMHDR*, qwl::LRESULT* result);

  void OnProperties();
  void OnUpdateProperties(qwl::CCmdUI* cmd);
  void OnStart();
  void OnUpdateStart(qwl::CCmdUI* cmd);
  void OnStop();
  void OnUpdateStop(qwl::CCmdUI* cmd);
  void OnProfilesPlaceholder() {}
  void OnUpdateProfilesPlaceholder(qwl::CCmdUI* cmd);
  void OnProfile(qwl::UINT id);
  void OnUpdateProfile(qwl::CCmdUI* cmd);
  void OnEdit();
  void OnUpdateEdit(qwl::CCmdUI* cmd);
  void OnView(qwl::UINT id);
  void OnUpdateView(qwl::CCmdUI* cmd);

  // Starts or stops the selected slot's current profile.
  void SetMode(bool on, int line);
  // One receiver write from a command; a refusal is shown (line) and false.
  bool Write(int line, const std::function<void(corvel::CZqvReceiverMate&)>& write);

  quilmet::CListCtrlEx m_slots;
  quilmet::CListCtrlEx m_parameters;
  qwl::ImageList m_slotImages;
  qwl::ImageList m_parameterImages;
  pellard::CEvent m_refresh{nullptr, false, false};
  Monitor::SHARED m_shared;
  qwl::UINT m_viewMode = tessanlib::network::ID_CELL_VIEW_DETAILED;
  bool m_readDone = false;
  bool m_autosizeSlots = false;
  bool m_autosizeParameters = false;
  // The parameter list's columns, -1 when the view has none.
  int m_columnId = -1;
  int m_columnName = -1;
  int m_columnDescription = -1;
  int m_columnValue = -1;
};
