#include "tessanlib/modems/ModemResources.h"

#include <qwl/dialogtemplate.h>
#include <qwl/resources.h>

#include <pellard/stringtable.h>

#include "tessanlib/TessanLibApp.h"
#include "tessanlib/TessanLibStrings.h"

namespace tessanlib::modems {

namespace {

const pellard::StringRow kStrings[] = {
    {IDS_READING_SETTINGS, L"Reading Modem Settings..."},
    {IDS_WRITING_SETTINGS, L"Writing Modem Settings..."},
    {IDS_FILE_CREATED, L"The file has been successfully created."},
    {IDS_REWRITE_FILE, L"Rewrite the existing file?"},
    {IDS_XML_FILTER, L"XML Files (*.xml)|*.xml|All Files (*.*)|*.*||"},
    {IDS_XML_EXTENSION, L".xml"},
    {IDS_FILE_INCOMPATIBLE,
     L"The format of the specified file is invalid or the file isn't compatible with the device."},
};

qwl::DialogTemplate TerminalTemplate() {
  using namespace qwl::tmpl;
  qwl::DialogTemplate t = Dialog(IDD_SIMPLE_TERMINAL, 155, 180, L"Terminal",
                                 qwl::WS_POPUP | qwl::WS_CAPTION | qwl::WS_SYSMENU | qwl::WS_THICKFRAME |
                                     qwl::DS_SETFONT);
  t.controls.push_back(LText(L"", IDC_TERMINAL_STATUS, 1, 2, 152, 24));
  t.controls.push_back(EditText(IDC_TERMINAL_OUTPUT, 1, 27, 153, 152,
                                qwl::ES_MULTILINE | qwl::ES_READONLY | qwl::ES_AUTOVSCROLL | qwl::WS_VSCROLL |
                                    qwl::WS_BORDER));
  return t;
}

// No caption bar: the text says what runs, the bar how far it is.
qwl::DialogTemplate ExchangeTemplate() {
  using namespace qwl::tmpl;
  qwl::DialogTemplate t = Dialog(IDD_SETTINGS_XCHG, 153, 148, L"", qwl::WS_POPUP | qwl::WS_BORDER | qwl::DS_SETFONT);
  t.controls.push_back(LText(L"", IDC_XCHG_TEXT, 2, 9, 152, 8));
  t.controls.push_back(Control(L"", IDC_XCHG_PROGRESS, L"msctls_progress32", kChild | qwl::WS_BORDER, 2, 24, 149, 14));
  t.controls.push_back(PushButton(L"Cancel", qwl::IDCANCEL, 52, 129, 50, 14));
  return t;
}

}  // namespace

void EnsureModemResources() {
  static const bool added = [] {
    pellard::RegisterStringTable(kModuleName, kStrings);
    g_TessanLibApp.GetModuleState();  // the module exists from here on
    if (qwl::ResourceModule* module = qwl::ResourceModule::Find(kModuleName)) {
      module->AddTemplate(TerminalTemplate());
      module->AddTemplate(ExchangeTemplate());
    }
    return true;
  }();
  (void)added;
}

}  // namespace tessanlib::modems
