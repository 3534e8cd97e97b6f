#include "ferrox/TessanApp.h"

#include <qwl/menu.h>

#include <pellard/file.h>
#include <pellard/module.h>

#include <QApplication>
#include <QCoreApplication>
#include <QTimer>
#include <QWidget>
#include <cstdio>

#include "ferrox/AboutDlg.h"
#include "ferrox/FerroxResources.h"
#include "quilmet/ResizableWnd.h"
#include "tessanlib/Launchers.h"
#include "tessanlib/TessanLibDoc.h"
#include "tessanlib/TessanPowerHooks.h"

namespace {

using namespace ferrox;

const quilmet::CContextHelpRegistar kHelpKeys(pellard::ustring(
    L"class CMainFrame.SimpleTerminal,class CMainFrame.ReceiverManaging,class CMainFrame.ModemManaging,"
    L"class CMainFrame.FirmwareLoader"));

}  // namespace

QWL_BEGIN_MESSAGE_MAP(CTessanApp, qwl::Window)
m.Command(ID_APP_ABOUT, &CTessanApp::OnAppAbout);
m.Command(ID_EXIT, &CTessanApp::OnExit);
m.Command(ID_APP_EXIT, &CTessanApp::OnAppExit);
m.Command(2, &CTessanApp::OnAppExit);
m.Command(16, &CTessanApp::OnAppExit);
m.Command(ID_SETUP, &CTessanApp::OnSetup);
m.Command(ID_LUMO_TOOLS, &CTessanApp::OnLumoTools);
m.Command(ID_BACKPACK_TOOLS, &CTessanApp::OnBackpackTools);
m.Command(ID_DEVICE_MANAGER, &CTessanApp::OnDeviceManager);
m.CommandRange(ID_MODE_FIRST, ID_MODE_LAST, &CTessanApp::OnApplicationMode);
m.UpdateCommandRange(ID_MODE_FIRST, ID_MODE_LAST, &CTessanApp::OnUpdateApplicationMode);
QWL_END_MESSAGE_MAP()

CTessanApp::CTessanApp() = default;
CTessanApp::CTessanApp(Options options) : m_options(options) {}

CTessanApp::~CTessanApp() = default;

void CTessanApp::CreateMenuEntry() {
  pellard::ustring folder;
  if (!pellard::GetSpecialFolderLocation(pellard::CSIDL_PROGRAMS, folder)) return;
  const pellard::ustring link =
      pellard::CFile::MakePath(L"", folder, CTessanLibDoc::GetLongApplicationName(false), pellard::kShortcutExtension);
  if (pellard::CFile::FileExists(link)) return;
  pellard::CreateShortcut(link, pellard::GetModuleFileName());
}

qwl::BOOL CTessanApp::InitInstance() {
  CreateMenuEntry();
  EnsureFerroxResources();
  const pellard::ustring name = CTessanLibDoc::GetLongApplicationName(true);
  auto frame = std::make_unique<CMainFrame>(this, m_options.fullScreen);
  if (!frame->CreateFrame(name, qwl::CRect(0, 0, 480, 640))) return qwl::FALSE;
  frame->onDestroyed = [] { QCoreApplication::quit(); };
  m_pMainWnd = std::move(frame);
  m_pMainWnd->ShowWindow(qwl::SW_SHOW);
  m_pMainWnd->UpdateWindow();
  ApplyApplicationMode(RunningMode());
  m_pMainWnd->SetWindowText(name);
  m_pMainWnd->View().SetWindowText(name);
  if (m_options.connect || !m_options.screenshot.empty()) {
    QTimer::singleShot(0, m_pMainWnd->GetWidget(), [this] { RunStartOptions(); });
  }
  return qwl::TRUE;
}

int CTessanApp::ExitInstance() {
  OnExitApp();
  return 0;
}

CTessanGlobalSettings::EApplicationMode CTessanApp::RunningMode() {
  const int stored = CTessanGlobalSettings::Ref().GetApplicationMode();
  return ModeOf(stored).mode;
}

void CTessanApp::ApplyApplicationMode(CTessanGlobalSettings::EApplicationMode mode) {
  CTessanGlobalSettings::Ref().SetApplicationMode(mode);
  if (m_pMainWnd) m_pMainWnd->SelectMenuBar(mode);
}

void CTessanApp::OnApplicationMode(qwl::UINT id) {
  ApplyApplicationMode(static_cast<CTessanGlobalSettings::EApplicationMode>(id - ID_MODE_FIRST));
}

void CTessanApp::OnUpdateApplicationMode(qwl::CCmdUI* ui) {
  if (!ui || !ui->m_pMenu) return;
  ui->m_pMenu->CheckMenuRadioItem(ID_MODE_FIRST, ID_MODE_LAST, CommandOf(RunningMode()), qwl::MF_BYCOMMAND);
}

void CTessanApp::OnAppAbout() {
  CAboutDlg about(m_pMainWnd.get());
  about.DoModal();
}

void CTessanApp::OnExit() {
  if (m_pMainWnd) m_pMainWnd->ConfirmExit();
}

void CTessanApp::OnAppExit() {
  if (m_pMainWnd) m_pMainWnd->SendMessage(qwl::WM_CLOSE);
}

void CTessanApp::OnSetup() {
  run_SetupPS(m_pMainWnd.get());
}

void CTessanApp::OnLumoTools() {
  run_LumoToolsPS(m_pMainWnd.get());
}

void CTessanApp::OnBackpackTools() {
  run_BackpackToolsPS(m_pMainWnd.get());
}

void CTessanApp::RunStartOptions() {
  if (!m_pMainWnd) return;
  bool connected = false;
  if (m_options.connect) {
    const wchar_t* context = ModeOf(RunningMode()).connectContext;
    if (context) m_options.connect->Apply(context);
    connected = m_pMainWnd->Connection().Connect(true);
  }
  if (m_options.screenshot.empty()) return;
  QWidget* window = m_pMainWnd->GetWidget();
  window = window ? window->window() : nullptr;
  const bool saved = window && window->grab().save(QString::fromStdString(m_options.screenshot), "PNG");
  if (!saved) std::fprintf(stderr, "ferrox: cannot save the screenshot to %s\n", m_options.screenshot.c_str());
  const int code = saved && (connected || !m_options.connect) ? 0 : 1;
  m_pMainWnd->Connection().Disconnect(false);
  QCoreApplication::exit(code);
}
