#include "ferrox/MainFrm.h"

#include <qwl/app.h>
#include <qwl/draw.h>
#include <qwl/msgbox.h>
#include <qwl/translate.h>

#include <pellard/file.h>
#include <pellard/module.h>
#include <pellard/winconst.h>

#include <brackel/brackel.h>

#include "ferrox/FerroxResources.h"
#include "quilmet/ResizableWnd.h"

namespace {

using namespace ferrox;

const qwl::ResourceModule* Program() {
  return EnsureFerroxResources();
}

// The help folder's index page, whose sections are the modes' help.
constexpr wchar_t kHelpIndex[] = L"index.htm";

}  // namespace

QWL_BEGIN_MESSAGE_MAP(CMainFrame, qwl::FrameWindow)
m.Message(qwl::WM_CLOSE, &CMainFrame::OnClose);
m.Message(qwl::WM_DESTROY, &CMainFrame::OnDestroy);
m.Command(ID_HELP, &CMainFrame::OnHelpCommand);
m.Command(ID_HELP_FRAMEWORK, &CMainFrame::OnHelpCommand);
m.Message(WM_FRAME_CONTEXT_HELP, &CMainFrame::OnContextHelp);
m.Message(qwl::WM_HELP, &CMainFrame::OnContextHelp);
m.Message(WM_FRAME_FULLSCREEN, &CMainFrame::OnFullScreen);
m.Command(ID_VIEW_STATUS_BAR, &CMainFrame::OnViewStatusBar);
m.Command(ID_CONNECT, &CMainFrame::OnConnect);
m.Command(ID_DISCONNECT, &CMainFrame::OnDisconnect);
m.UpdateCommand(ID_CONNECT, &CMainFrame::OnUpdateConnect);
m.UpdateCommand(ID_DISCONNECT, &CMainFrame::OnUpdateDisconnect);
m.UpdateCommand(ID_VIEW_STATUS_BAR, &CMainFrame::OnUpdateViewStatusBar);
QWL_END_MESSAGE_MAP()

CMainFrame::CMainFrame(qwl::Window* commandTarget, bool fullScreen)
    : m_commandTarget(commandTarget), m_fullScreen(fullScreen) {}

CMainFrame::~CMainFrame() {
  DestroyWindow();
}

qwl::BOOL CMainFrame::CreateFrame(std::wstring_view title, const qwl::RECT& rect) {
  if (!Create(title, rect)) return qwl::FALSE;
  if (OnCreate() != 0) {
    DestroyWindow();
    return qwl::FALSE;
  }
  return qwl::TRUE;
}

int CMainFrame::OnCreate() {
  const qwl::ResourceModule* program = Program();
  std::shared_ptr<qwl::MenuModel> start = qwl::LoadMenu(program, IDR_MAINFRAME);
  if (!start) return -1;
  pellard::XlateMenu(start.get());
  SetMenu(start);
  SetAccelerators({MainAccelerators().begin(), MainAccelerators().end()});
  if (pellard::CIcon icon; GetWidget() && icon.LoadFromResource(program, IDR_MAINFRAME, 32)) {
    GetWidget()->setWindowIcon(icon.icon());
  }
  m_resizableWnd.Initialize(pellard::CCaptionCtrl::GetDefaultMode(), 0, 4, nullptr);
  if (!m_wndStatusBar.Create(this, qwl::WS_CHILD | qwl::WS_VISIBLE | 0x8200, qwl::AFX_IDW_STATUS_BAR)) return -1;
  if (m_wndStatusBar.OnCreate() != 0) return -1;
  {
    qwl::ModuleStateGuard state(program);
    if (!m_view.Create(qwl::WS_CHILD | qwl::WS_VISIBLE, qwl::CRect(0, 0, 0, 0), this, 0xE900)) return -1;
  }
  SetView(&m_view);
  m_view.OnInitialUpdate();
  pellard::XlateWnd(this);
  // Full screen only when the user asked for it, and from the first showing on: a window of the
  // desktop size would stand half off a handheld screen until its first activation.
  if (m_fullScreen) PostMessage(WM_FRAME_FULLSCREEN, 1, 1);
  const QFont& font = pellard::GetGUIFonts().GetNormalFont();
  if (GetWidget()) {
    for (QWidget* w : GetWidget()->findChildren<QWidget*>()) w->setFont(font);
  }
  return 0;
}

qwl::UINT CMainFrame::MenuBarOfModel() {
  if (brackel::CCorrin::DetectDevice()) return IDM_MENUBAR_CORRIN;
  if (brackel::CUniversalLumo::IsLumo()) return IDM_MENUBAR_LUMO;
  return IDM_MENUBAR_OTHER;
}

void CMainFrame::SelectMenuBar(CTessanGlobalSettings::EApplicationMode mode) {
  m_wndStatusBar.Repaint();
  // Loading the actions first ends the connection: a mode change always does.
  m_view.LoadActionMenu(mode);
  std::shared_ptr<qwl::MenuModel> bar = qwl::LoadMenu(Program(), MenuBarOfModel());
  if (!bar) return;
  pellard::XlateMenu(bar.get());
  SetMenu(bar);
}

void CMainFrame::SetPortAddress(std::shared_ptr<const corvel::IPortAddr> address) {
  m_wndStatusBar.SetPortAddress(std::move(address));
}

void CMainFrame::SetReceiverPortText(pellard::ustring text) {
  m_wndStatusBar.SetReceiverPortText(std::move(text));
}

void CMainFrame::OnClose() {
  // Inside a sub-list, closing goes back up instead.
  if (m_view.Back()) return;
  ConfirmExit();
}

void CMainFrame::ConfirmExit() {
  const pellard::ustring question = Program()->XLoadString(IDS_CONFIRM_EXIT);
  const int answer = qwl::AfxMessageBox(question, pellard::MB_YESNO | pellard::MB_ICONQUESTION);
  if (answer == qwl::IDNO) return;
  m_resizableWnd.SetupFullScreenMode(false, false);
  DestroyWindow();
}

void CMainFrame::OnDestroy() {
  if (Connection().IsConnected()) Connection().Disconnect(false);
  Default();
  if (onDestroyed) onDestroyed();
}

// Help > Help: the mode's section of the help index, or the index itself in a mode without a
// help key. Asked for by name, help that is not there is said to be missing; context help (F1)
// stays silent.
void CMainFrame::OnHelpCommand() {
  const ModeRow& mode = ModeOf(CTessanGlobalSettings::Ref().GetApplicationMode());
  pellard::ustring path, anchor;
  if (quilmet::detail::GetHelpPath(this, mode.helpKey, path, anchor)) {
    OnContextHelp(0, 0);
    return;
  }
  const pellard::ustring index = pellard::GetHelpFolder() + kHelpIndex;
  if (pellard::FileExists(index)) {
    quilmet::detail::OpenHelpPage(this, index, {});
    return;
  }
  qwl::ShowMessageBox(this, pellard::ustring::format(Program()->XLoadString(IDS_NO_HELP), pellard::GetHelpFolder()),
                      Program()->XLoadString(IDS_SHORT_TITLE), pellard::MB_ICONINFORMATION);
}

// The frame's bar holds the status bar's window; both come and go together.
void CMainFrame::OnViewStatusBar() {
  QWidget* bar = m_wndStatusBar.GetWidget();
  if (!bar || !bar->parentWidget()) return;
  bar->parentWidget()->setVisible(!bar->parentWidget()->isVisible());
}

void CMainFrame::OnUpdateViewStatusBar(qwl::CCmdUI* ui) {
  QWidget* bar = m_wndStatusBar.GetWidget();
  ui->SetCheck(bar && bar->parentWidget() && bar->parentWidget()->isVisible() ? 1 : 0);
}

qwl::LRESULT CMainFrame::OnContextHelp(qwl::WPARAM, qwl::LPARAM) {
  const ModeRow& mode = ModeOf(CTessanGlobalSettings::Ref().GetApplicationMode());
  quilmet::detail::OpenHelp(this, mode.helpKey);
  return 1;
}

qwl::LRESULT CMainFrame::OnFullScreen(qwl::WPARAM wParam, qwl::LPARAM lParam) {
  m_resizableWnd.SetupFullScreenMode(wParam != 0, lParam != 0);
  return 0;
}

qwl::BOOL CMainFrame::OnCommand(qwl::WPARAM wParam, qwl::LPARAM lParam) {
  if (qwl::FrameWindow::OnCommand(wParam, lParam)) return qwl::TRUE;
  return m_commandTarget && lParam == 0 && m_commandTarget->OnCommand(wParam, lParam);
}

qwl::BOOL CMainFrame::OnCmdMsg(qwl::UINT id, int code, qwl::CCmdUI* ui) {
  if (qwl::FrameWindow::OnCmdMsg(id, code, ui)) return qwl::TRUE;
  return m_commandTarget && m_commandTarget->OnCmdMsg(id, code, ui);
}

bool CMainFrame::HasCommandHandler(qwl::UINT id) const {
  return qwl::FrameWindow::HasCommandHandler(id) || (m_commandTarget && m_commandTarget->HasCommandHandler(id));
}

qwl::LRESULT CMainFrame::WindowProc(qwl::UINT msg, qwl::WPARAM wParam, qwl::LPARAM lParam) {
  const qwl::LRESULT result = qwl::FrameWindow::WindowProc(msg, wParam, lParam);
  // Activation re-applies the handheld's full screen (SHFullScreen does nothing here).
  if (msg == qwl::WM_ACTIVATE && qwl::LOWORD(wParam) != 0) qwl::SHFullScreen(m_hWnd, 0x2A);
  if (m_hWnd) m_resizableWnd.OnWindowProc(msg, wParam, lParam);
  return result;
}

void CMainFrame::OnConnect() {
  Connection().Disconnect(false);
  Connection().Connect(false);
}

void CMainFrame::OnDisconnect() {
  Connection().Disconnect(false);
}

void CMainFrame::OnUpdateConnect(qwl::CCmdUI* ui) {
  ui->Enable(!Connection().IsConnected());
}

void CMainFrame::OnUpdateDisconnect(qwl::CCmdUI* ui) {
  ui->Enable(Connection().IsConnected());
}
