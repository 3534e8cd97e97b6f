// The program's only top-level window: the menu bar of the handheld model, the status bar with
// the mode and the connection, the view in the middle, context help per mode, and the exit
// question.
//
// Thread safety: UI thread only.
#pragma once

#include <qwl/frame.h>
#include <qwl/layout.h>

#include <functional>
#include <memory>

#include "ferrox/MainStatusBar.h"
#include "ferrox/TessanView.h"
#include "ferrox/ViewMessages.h"
#include "tessanlib/TessanGlobalSettings.h"

class CMainFrame : public qwl::FrameWindow {
 public:
  // Commands that neither the view nor the frame handle go to target (the application).
  explicit CMainFrame(qwl::Window* commandTarget = nullptr, bool fullScreen = false);
  ~CMainFrame() override;

  // Creates the window and runs OnCreate; FALSE when any step fails.
  qwl::BOOL CreateFrame(std::wstring_view title, const qwl::RECT& rect);
  int OnCreate();

  // The menu bar of the handheld model, the status bar repainted and the view's actions loaded
  // for the mode.
  void SelectMenuBar(CTessanGlobalSettings::EApplicationMode mode);
  // The bar's id for this handheld: 154 Corrin, 152 Lumo family, 150 otherwise.
  static qwl::UINT MenuBarOfModel();
  void SetPortAddress(std::shared_ptr<const corvel::IPortAddr> address);
  void SetReceiverPortText(pellard::ustring text);
  // "Exit the program?"; Yes closes the frame (and so ends the program).
  void ConfirmExit();
  // Called once the frame's window is gone.
  std::function<void()> onDestroyed;

  CMainStatusBar& StatusBar() { return m_wndStatusBar; }
  CTessanView& View() { return m_view; }
  CTessanConnection& Connection() { return m_view.Connection(); }

  qwl::BOOL OnCommand(qwl::WPARAM wParam, qwl::LPARAM lParam) override;
  qwl::BOOL OnCmdMsg(qwl::UINT id, int code, qwl::CCmdUI* ui) override;
  bool HasCommandHandler(qwl::UINT id) const override;
  qwl::LRESULT WindowProc(qwl::UINT msg, qwl::WPARAM wParam, qwl::LPARAM lParam) override;

 protected:
  void OnClose();
  void OnDestroy();
  void OnHelpCommand();
  void OnViewStatusBar();
  void OnConnect();
  void OnDisconnect();
  void OnUpdateConnect(qwl::CCmdUI* ui);
  void OnUpdateDisconnect(qwl::CCmdUI* ui);
  void OnUpdateViewStatusBar(qwl::CCmdUI* ui);
  qwl::LRESULT OnContextHelp(qwl::WPARAM, qwl::LPARAM);
  qwl::LRESULT OnFullScreen(qwl::WPARAM wParam, qwl::LPARAM lParam);

  QWL_DECLARE_MESSAGE_MAP()

 private:
  qwl::Window* m_commandTarget;
  bool m_fullScreen;
  pellard::CResizableWnd m_resizableWnd{m_hWnd};
  CMainStatusBar m_wndStatusBar;
  CTessanView m_view{*this};
};
