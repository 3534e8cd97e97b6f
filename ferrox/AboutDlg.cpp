#include "ferrox/AboutDlg.h"

#include <qwl/ddx.h>
#include <qwl/draw.h>
#include <qwl/screen.h>

#include <QWidget>

#include "ferrox/FerroxResources.h"
#include "tessanlib/TessanLibDoc.h"

namespace {
qwl::UINT AboutDlgTemplate() {
  ferrox::EnsureFerroxResources();
  return ferrox::IDD_ABOUTBOX;
}
}  // namespace

CAboutDlg::CAboutDlg(qwl::Window* parent)
    : CResizableDialog(AboutDlgTemplate(), parent),
      m_stIcon(pellard::GetSystemMetrics(qwl::SM_CXICON), pellard::GetSystemMetrics(qwl::SM_CYICON)) {
  AddControl(ferrox::IDC_ABOUT_TEXT, 0, 0, 1.0, 1.0);
  // The caption's OK: a box that does not cover the screen still needs a visible way out.
  m_dwFlags |= 0x4;
}

pellard::ustring CAboutDlg::AboutText() {
  const qwl::ResourceModule* program = ferrox::EnsureFerroxResources();
  return pellard::ustring::format(L"\r\n%ls\r\n\r\n%ls\r\n%ls\r\n\r\n%ls", CTessanLibDoc::GetLongApplicationName(true),
                                  CTessanLibDoc::GetApplicationVersion(true), CTessanLibDoc::GetBuildDate(),
                                  program->XLoadString(ferrox::IDS_EDITION));
}

void CAboutDlg::DoDataExchange(qwl::DataExchange* pDX) {
  CResizableDialog::DoDataExchange(pDX);
  qwl::DDX_Control(pDX, ferrox::IDC_ABOUT_ICON, m_stIcon);
  qwl::DDX_Control(pDX, ferrox::IDC_ABOUT_TEXT, m_edText);
}

qwl::BOOL CAboutDlg::OnInitDialog() {
  // Five lines need no screen: the box keeps its template's size below its caption bar and is
  // centred on its owner instead of covering the screen as the work windows do.
  const QSize own = GetWidget()->size();
  CResizableDialog::OnInitDialog();
  SetupFullScreenMode(false, false);
  m_bFullScreen = qwl::FALSE;
  GetWidget()->resize(own.width(), own.height() + GetCaptionCtrl().GetHeight());
  OnResizeClientArea(-1, -1, true, true);
  m_edText.SetBkColor(qwl::GetDlgSysColor(qwl::COLOR_BTNFACE));
  const int cx = pellard::GetSystemMetrics(qwl::SM_CXICON);
  const int cy = pellard::GetSystemMetrics(qwl::SM_CYICON);
  pellard::CIcon icon;
  if (icon.LoadFromResource(ferrox::EnsureFerroxResources(), ferrox::IDR_MAINFRAME, cx)) {
    m_stIcon.SetWindowPos(nullptr, 0, 0, cx, cy, qwl::SWP_NOMOVE | qwl::SWP_NOZORDER);
    m_stIcon.SetImage(icon.GetHandle());
  }
  m_edText.SetWindowText(AboutText());
  SetWindowText(CTessanLibDoc::GetLongApplicationName(true));
  return qwl::TRUE;
}
