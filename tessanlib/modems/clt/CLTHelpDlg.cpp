#include "tessanlib/modems/clt/CLTHelpDlg.h"

#include <qwl/ddx.h>

#include <pellard/exception.h>
#include <pellard/file.h>

#include "tessanlib/TessanLibApp.h"
#include "tessanlib/modems/clt/CLTResources.h"

namespace {

using namespace tessanlib::clt;

constexpr wchar_t kCLTHelpDlgSource[] = L"CLTHelpDlg";
constexpr int kCLTHelpDlgReadLine = 80;
constexpr int kTabStop = 8;  // dialog units
constexpr qwl::DWORD kOkButton = 0x4;  // the caption's OK closes the text the user has read

}  // namespace

CCLTHelpDlg::CCLTHelpDlg(qwl::Window* parent, int& exitCode)
    : quilmet::CResizableDialog(CLTTemplate(IDD_CLT_HELP), parent), m_exitCode(exitCode) {
  m_exitCode = 0;
  m_dwFlags |= kOkButton;
  AddControl(IDC_CLT_HELP_TEXT, 0, 0, 1, 1);
}

pellard::ustring CCLTHelpDlg::DecodeHelpText(const std::vector<std::uint8_t>& bytes) {
  const std::string_view all(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  if (all.size() >= 2 && all.substr(0, 2) == "\xFF\xFE") return pellard::ustring::fromUtf16LE(all.substr(2));
  const std::string_view utf8 = all.substr(0, 3) == "\xEF\xBB\xBF" ? all.substr(3) : all;
  return pellard::ustring::fromUtf8(utf8);
}

void CCLTHelpDlg::DoDataExchange(qwl::DataExchange* pDX) {
  quilmet::CResizableDialog::DoDataExchange(pDX);
  qwl::DDX_Control(pDX, IDC_CLT_HELP_TEXT, m_text);
}

qwl::BOOL CCLTHelpDlg::OnInitDialog() {
  quilmet::CResizableDialog::OnInitDialog();
  try {
    const pellard::ustring path = CTessanLibApp::GetDataPath(L"CommandLineHelp", L".txt");
    m_text.SetWindowText(DecodeHelpText(pellard::CFile::ReadAll(path)));
    m_text.SetTabStops(kTabStop);
  } catch (const pellard::CStdException& e) {
    e.ReportError(m_hWnd, pellard::MB_ICONERROR, kCLTHelpDlgSource, kCLTHelpDlgReadLine);
    EndDialog(qwl::IDCANCEL);
  }
  return qwl::FALSE;
}
