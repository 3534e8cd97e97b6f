// The device-action view: the program's one view, an icon list of the actions of the application
// mode under the caption bar. The list shows the items of the mode's action menu whose test
// (ActionAvailability.h) passes for the connected receiver; a pop-up of the menu is a folder entry
// that opens its sub-list, which starts with "Back". Activating an entry runs its window
// (ActionTable.h) with the connected receiver, modem or port; a result of 4 reconnects, 3
// disconnects. The view holds the connection (TessanConnection.h) and reacts to its messages:
// the terminal (WM_OPEN_TERMINAL), the port's loss (WM_PORT_ERROR) and the watchdog's
// (WM_CONNECTION_LOST).
//
// Each test runs at most once per connection: its result is kept until the next connect or
// disconnect, however often its list is shown. The list is enabled while connected, and always in
// Frequency Editing, which needs no connection.
//
// Errors: an action's error is one box (source "TessanView"); the list and the connection stay.
//
// Thread safety: UI thread only.
#pragma once

#include <qwl/caption.h>
#include <qwl/draw.h>
#include <qwl/listctrl.h>
#include <qwl/menu.h>

#include <cstdint>
#include <map>
#include <memory>

#include "ferrox/ActionTable.h"
#include "ferrox/TessanConnection.h"
#include "quilmet/ResizableFormView.h"
#include "tessanlib/TessanGlobalSettings.h"

class CMainFrame;

class CTessanView : public quilmet::CResizableFormView, public pellard::CCaptionEnabledWindow {
 public:
  explicit CTessanView(CMainFrame& frame);
  ~CTessanView() override;

  void OnInitialUpdate() override;
  void DoDataExchange(qwl::DataExchange* pDX) override;

  // Disconnects, then shows the top-level list of the mode's action menu (none for an unknown mode).
  void LoadActionMenu(int mode);
  // Shows the items of one menu (null: none).
  void FillActionList(qwl::MenuModel* menu);
  // Shows the parent of the shown sub-list; false at the top.
  bool Back();
  // Hands the address to the status bar and enables the list when set, or in Frequency Editing.
  void ShowPortState(std::shared_ptr<const corvel::IPortAddr> address);
  // Opens the terminal through whichever view is the program's (the sheets' callback).
  static void RequestTerminal();

  CTessanConnection& Connection() { return m_connection; }
  qwl::ListCtrl& List() { return m_list; }
  qwl::MenuModel* ShownMenu() const { return m_shownMenu; }

  qwl::LRESULT WindowProc(qwl::UINT msg, qwl::WPARAM wParam, qwl::LPARAM lParam) override;

 protected:
  void OnActionActivate(qwl::NMHDR*, qwl::LRESULT* result);
  void OnActionKeyDown(qwl::NMHDR* hdr, qwl::LRESULT* result);
  void OnOk();
  void OnCancel() override;
  void OnDestroy();
  qwl::LRESULT OnOpenTerminal(qwl::WPARAM, qwl::LPARAM);
  qwl::LRESULT OnPortError(qwl::WPARAM, qwl::LPARAM);
  qwl::LRESULT OnConnectionLost(qwl::WPARAM, qwl::LPARAM);
  void AnnounceLoss();
  qwl::LRESULT OnNotice(qwl::WPARAM, qwl::LPARAM) { return 0; }
  qwl::LRESULT OnHelpMessage(qwl::WPARAM wParam, qwl::LPARAM lParam);
  bool OnBnClicked(qwl::UINT button) override;

  QWL_DECLARE_MESSAGE_MAP()

 private:
  struct ActionEntry {
    int image = -1;
    const ferrox::ActionRow* row = nullptr;
  };
  void Activate();
  int Dispatch(const ferrox::ActionRow& row);
  bool IsAvailable(const ferrox::ActionRow& row);
  void Layout();
  void RefreshAfterConnection();

  CMainFrame& m_frame;
  CTessanConnection m_connection;
  qwl::ListCtrl m_list;
  qwl::ImageList m_imageList;
  std::map<int, ActionEntry> m_actions;
  std::map<qwl::MenuModel*, qwl::MenuModel*> m_parents;
  std::map<int, bool> m_availability;
  std::shared_ptr<qwl::MenuModel> m_actionMenu;
  qwl::MenuModel* m_shownMenu = nullptr;
};
