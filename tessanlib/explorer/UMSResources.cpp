#include "tessanlib/explorer/UMSResources.h"

#include <qwl/dialogtemplate.h>
#include <qwl/listctrl.h>
#include <qwl/menu.h>
#include <qwl/resources.h>

#include "tessanlib/TessanLibApp.h"
#include "tessanlib/TessanLibStrings.h"
#include "tessanlib/explorer/ExplorerResources.h"

namespace tessanlib::explorer {

namespace {

using namespace qwl::tmpl;

constexpr qwl::DWORD kUMSResourcesPageStyle = qwl::WS_CHILD | qwl::WS_CAPTION | qwl::DS_SETFONT;

// Several rows may be selected at once, for a deletion of them all.
qwl::DialogTemplate UMSResourcesFilesTemplate() {
  qwl::DialogTemplate t = Dialog(IDD_UMS_FILES, 155, 165, L"UMS Files", kUMSResourcesPageStyle);
  t.controls.push_back(Control(L"", IDC_UMS_FILES_LIST, L"SysListView32",
                               kChild | qwl::WS_BORDER | qwl::WS_TABSTOP | qwl::LVS_REPORT | qwl::LVS_SHOWSELALWAYS,
                               4, 4, 147, 157));
  return t;
}

// "Apply Now" starts disabled: nothing is edited yet.
qwl::DialogTemplate CfgTemplate() {
  qwl::DialogTemplate t = Dialog(IDD_UMS_CFG, 155, 165, L"UMS Cfg", kUMSResourcesPageStyle);
  auto& c = t.controls;
  c.push_back(AutoCheckBox(L"Activate the UMS Device", IDC_UMS_ACTIVE, 6, 8, 143, 10));
  c.push_back(AutoCheckBox(L"Overwrite Existing Files", IDC_UMS_OVERWRITE, 6, 24, 143, 10));
  c.push_back(AutoCheckBox(L"Automatically Copy the Current File", IDC_UMS_AUTOCOPY, 6, 40, 143, 10));
  c.push_back(AutoCheckBox(L"Automatically Copy All files", IDC_UMS_AUTODOWNLOAD, 6, 56, 143, 10));
  qwl::ControlTemplate apply = PushButton(L"Apply Now", IDC_UMS_APPLY_NOW, 45, 145, 65, 14);
  apply.style |= qwl::WS_DISABLED;
  c.push_back(apply);
  return t;
}

std::shared_ptr<qwl::MenuModel> UMSResourcesFilesMenu() {
  return qwl::BuildMenu({{L"", 0, qwl::MF_POPUP,
                          {
                              {L"Refresh", ID_UMS_REFRESH},
                              {L"", 0, qwl::MF_SEPARATOR},
                              {L"Delete", ID_UMS_DELETE},
                              {L"", 0, qwl::MF_SEPARATOR},
                              {L"UMS Device Info", ID_UMS_DEVICE_INFO},
                          }}});
}

}  // namespace

void EnsureUMSResources() {
  static const bool added = [] {
    EnsureExplorerResources();  // the file icon and the module
    if (qwl::ResourceModule* module = qwl::ResourceModule::Find(kModuleName)) {
      module->AddTemplate(UMSResourcesFilesTemplate());
      module->AddTemplate(CfgTemplate());
      module->AddMenu(IDR_UMS_FILES_MENU, std::make_shared<qwl::MenuTemplate>(UMSResourcesFilesMenu()));
    }
    return true;
  }();
  (void)added;
}

}  // namespace tessanlib::explorer
