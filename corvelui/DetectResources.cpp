#include "corvelui/DetectResources.h"

#include <qwl/dialogtemplate.h>
#include <qwl/listctrl.h>
#include <qwl/wintypes.h>

#include <pellard/stringtable.h>

#include "corvelui/CorvelUIApp.h"
#include "corvelui/DeviceResources.h"

namespace {

using namespace qwl::tmpl;

const pellard::StringRow kDetectResourcesStrings[] = {
    {IDS_BAUD_RATE, L"Baud Rate"},
    {IDS_DETECTING_RECEIVER, L"Detecting Receiver"},
    {IDS_DETECTING_SECONDARY_RECEIVER, L"Detecting Secondary Receiver"},
    {IDS_INTERNAL_MODEM, L"Internal Modem"},
    {IDS_MANUAL_MODEM_SELECTION, L"Manual Modem Selection"},
    {IDS_MANUFACTURER, L"Manufacturer"},
    {IDS_MODEL, L"Model"},
    {IDS_CHOOSE_MODEM, L"Please choose a modem."},
    {IDS_CONNECTING_MODEM, L"Connecting to the modem"},
    {IDS_DETECTING_PRIMARY_MODEM, L"Detecting Primary Modem"},
    {IDS_DETECTING_SECONDARY_MODEM, L"Detecting Secondary Modem"},
    {IDS_PORT, L"Port"},
    {IDS_TRYING, L"Trying"},
};
const pellard::StringTableRegistrar kDetectResourcesStringRegistrar(kCorvelUIModuleName, kDetectResourcesStrings);

qwl::DialogTemplate DetectingTemplate() {
  qwl::DialogTemplate t = LibraryDialog(IDD_DETECTING, L"", 134, 81);
  t.style = qwl::WS_POPUP | qwl::DS_SETFONT;
  t.controls.push_back(CText(L"ANI", IDC_DETECT_ANIMATION, 4, 4, 29, 26));
  t.controls.push_back(CText(L"Status 0", IDC_DETECT_TITLE, 41, 15, 90, 8));
  t.controls.push_back(CText(L"Status 1", IDC_DETECT_LINE1, 0, 32, 134, 8));
  t.controls.push_back(CText(L"Status 2", IDC_DETECT_LINE2, 0, 42, 134, 8));
  t.controls.push_back(CText(L"Status 3", IDC_DETECT_LINE3, 0, 52, 134, 8));
  t.controls.push_back(PushButton(L"Cancel", qwl::IDCANCEL, 41, 64, 50, 14));
  return t;
}

// A page holding only its list, which fills it.
qwl::DialogTemplate PageTemplate(unsigned id, const wchar_t* caption, int listId) {
  qwl::DialogTemplate t = LibraryDialog(id, caption, 155, 165);
  t.style = qwl::WS_CHILD | qwl::DS_SETFONT;
  t.controls.push_back(Control(L"", listId, L"SysListView32",
                               kChild | qwl::WS_BORDER | qwl::WS_TABSTOP | qwl::LVS_REPORT | qwl::LVS_SINGLESEL |
                                   qwl::LVS_SHOWSELALWAYS,
                               0, 0, 155, 165));
  return t;
}

}  // namespace

void RegisterDetectResources(qwl::ResourceModule& module) {
  module.AddTemplate(DetectingTemplate());
  module.AddTemplate(PageTemplate(IDD_MODEM_MODEL, L"Modem Model", IDC_MODEM_LIST));
  module.AddTemplate(PageTemplate(IDD_MODEM_PORT_SETTINGS, L"Port Settings", IDC_MODEM_PORT_SETTINGS));
}
