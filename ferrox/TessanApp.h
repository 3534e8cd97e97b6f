// The application object: start-up and exit, the application-wide commands (setup, tools,
// about, exit) and the application mode, which is kept only in the global settings.
//
// Thread safety: UI thread only.
#pragma once

#include <qwl/window.h>

#include <memory>
#include <optional>
#include <string>

#include "ferrox/ConnectSpec.h"

#include "ferrox/MainFrm.h"
#include "tessanlib/TessanGlobalSettings.h"

class CTessanApp : public qwl::Window {
 public:
  struct Options {
    bool fullScreen = false;
    // Made the mode's chosen device, then connected to once the frame is shown.
    std::optional<CConnectSpec> connect;
    // Saved from the main window once the start's connect has ended; then the program quits
    // (exit code 0 when connected).
    std::string screenshot;
  };
  CTessanApp();
  explicit CTessanApp(Options options);
  ~CTessanApp() override;

  // Creates and shows the frame with the stored mode applied; FALSE when the frame cannot be made.
  qwl::BOOL InitInstance();
  // Powers down the handheld's internal devices; the exit code.
  int ExitInstance();

  CMainFrame* GetMainWnd() const { return m_pMainWnd.get(); }
  // Stores the mode and shows its menu bar and status.
  void ApplyApplicationMode(CTessanGlobalSettings::EApplicationMode mode);
  // The stored mode as the program runs it: a value outside the known modes runs as Receiver
  // Managing (the settings keep what was stored until a mode is chosen).
  static CTessanGlobalSettings::EApplicationMode RunningMode();
  // Writes the program's menu entry when it is missing; failures are ignored.
  static void CreateMenuEntry();

 protected:
  void OnAppAbout();
  void OnExit();
  void OnAppExit();
  void OnSetup();
  void OnLumoTools();
  void OnBackpackTools();
  void OnDeviceManager() {}
  // The start's connect and screenshot, run from the loop once the frame is shown.
  void RunStartOptions();
  void OnApplicationMode(qwl::UINT id);
  void OnUpdateApplicationMode(qwl::CCmdUI* ui);

  QWL_DECLARE_MESSAGE_MAP()

 private:
  Options m_options;
  std::unique_ptr<CMainFrame> m_pMainWnd;
};
