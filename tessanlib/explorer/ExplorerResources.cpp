#include "tessanlib/explorer/ExplorerResources.h"

#include <qwl/dialogtemplate.h>
#include <qwl/resources.h>

#include "tessanlib/TessanLibApp.h"
#include "tessanlib/TessanLibStrings.h"

namespace tessanlib::explorer {

namespace {

using namespace qwl::tmpl;

qwl::DialogTemplate ProgressTemplate() {
  qwl::DialogTemplate t = Dialog(IDD_PROGRESS, 160, 72, L"");
  auto& c = t.controls;
  c.push_back(GroupBox(L"Progress", IDC_PROGRESS_GROUP, 2, 2, 156, 68));
  c.push_back(LText(L"", IDC_PROGRESS_TEXT, 8, 14, 144, 9));
  c.push_back(Control(L"", IDC_PROGRESS_BAR, L"msctls_progress32", kChild | qwl::WS_BORDER, 8, 26, 144, 11));
  c.push_back(LText(L"Elapsed Time:", IDC_ELAPSED_LABEL, 8, 42, 60, 9));
  c.push_back(LText(L"", IDC_ELAPSED, 70, 42, 60, 9));
  c.push_back(LText(L"Time Left:", IDC_REMAINING_LABEL, 8, 54, 60, 9));
  c.push_back(LText(L"", IDC_REMAINING, 70, 54, 60, 9));
  return t;
}

qwl::DialogTemplate FtpAccountTemplate() {
  qwl::DialogTemplate t = Dialog(IDD_FTP_ACCOUNT, 160, 96, L"FTP Account");
  auto& c = t.controls;
  const struct {
    qwl::UINT label, edit;
    const wchar_t* text;
    qwl::DWORD style;
  } rows[] = {{IDC_FTP_ADDRESS_LABEL, IDC_FTP_ADDRESS, L"IP Address:", 0},
              {IDC_FTP_LOGIN_LABEL, IDC_FTP_LOGIN, L"Login:", 0},
              {IDC_FTP_PASSWORD_LABEL, IDC_FTP_PASSWORD, L"Password:", qwl::ES_PASSWORD}};
  int y = 4;
  for (const auto& r : rows) {
    c.push_back(LText(r.text, int(r.label), 4, y, 152, 9));
    c.push_back(EditText(int(r.edit), 4, y + 10, 152, 12, qwl::ES_AUTOHSCROLL | qwl::WS_TABSTOP | r.style));
    y += 26;
  }
  c.push_back(CText(L"This account is used for both FTP Push and RINEX.", IDC_FTP_NOTE, 4, y, 152, 16));
  return t;
}

}  // namespace

void EnsureExplorerResources() {
  static const bool added = [] {
    g_TessanLibApp.GetModuleState();  // the module exists from here on
    if (qwl::ResourceModule* module = qwl::ResourceModule::Find(kModuleName)) {
      module->AddTemplate(ProgressTemplate());
      module->AddTemplate(FtpAccountTemplate());
    }
    return true;
  }();
  (void)added;
}

}  // namespace tessanlib::explorer
