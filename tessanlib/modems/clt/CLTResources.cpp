#include "tessanlib/modems/clt/CLTResources.h"

#include <qwl/dialogtemplate.h>
#include <qwl/listctrl.h>
#include <qwl/resources.h>

#include "tessanlib/TessanLibApp.h"
#include "tessanlib/TessanLibStrings.h"

namespace tessanlib::clt {

namespace {

using namespace qwl::tmpl;

qwl::DialogTemplate HelpTemplate() {
  qwl::DialogTemplate t = Dialog(IDD_CLT_HELP, 155, 180, L"Help");
  t.controls = {EditText(IDC_CLT_HELP_TEXT, 0, 0, 154, 179,
                         qwl::ES_MULTILINE | qwl::ES_READONLY | qwl::ES_AUTOVSCROLL | qwl::ES_AUTOHSCROLL |
                             qwl::WS_VSCROLL | qwl::WS_HSCROLL)};
  return t;
}

qwl::DialogTemplate InstallDriverTemplate() {
  qwl::DialogTemplate t = Dialog(IDD_CLT_INSTALL_DRIVER, 155, 180, L"Installing the driver");
  t.controls = {
      LText(L"Status:", -1, 2, 1, 112, 8),
      Control(L"", IDC_CLT_STEPS, L"SysListView32",
              kChild | qwl::LVS_REPORT | qwl::LVS_SINGLESEL | qwl::LVS_SHOWSELALWAYS | qwl::LVS_NOSORTHEADER |
                  qwl::WS_BORDER | qwl::WS_TABSTOP,
              1, 10, 152, 169),
  };
  return t;
}

}  // namespace

qwl::UINT CLTTemplate(qwl::UINT id) {
  static const bool added = [] {
    (void)g_TessanLibApp.GetModuleState();  // the module exists from here on
    qwl::ResourceModule* module = qwl::ResourceModule::Find(kModuleName);
    if (!module) return false;
    module->AddTemplate(HelpTemplate());
    module->AddTemplate(InstallDriverTemplate());
    return true;
  }();
  (void)added;
  return id;
}

}  // namespace tessanlib::clt
