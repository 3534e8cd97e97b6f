/*
 * Builds one resource module of dialog templates and a menu on the first call and hands out that
 * same module on later calls. Each template is filled in field by field and then added under its
 * id. The template ids are constants from the header, but control ids are literals here, so a
 * changed control id must also change wherever it is looked up by number.
 */
#include "qwl/harness/fixtures.h"

#include "qwl/listctrl.h"
#include "qwl/menu.h"

namespace qwl::testing {

ResourceModule& TestModule() {
  // The module is allocated once and never deleted, so a reference to it stays valid even while
  // other static objects are destroyed at exit.
  static ResourceModule* module = [] {
    auto* m = new ResourceModule("QwlTests");
    DialogTemplate simple;
    simple.id = kSimpleDialog;
    simple.cx = 120;
    simple.cy = 80;
    simple.caption = L"Simple";
    simple.controls = {
        tmpl::ListBox(1004, 5, 5, 110, 40),
        tmpl::EditText(1005, 5, 48, 60, 12),
        tmpl::PushButton(L"Press", 1006, 70, 48, 45, 12),
        tmpl::DefPushButton(L"OK", IDOK, 35, 62, 40, 14),
        tmpl::PushButton(L"Cancel", IDCANCEL, 78, 62, 40, 14),
    };
    m->AddTemplate(simple);

    DialogTemplate exchange;
    exchange.id = kExchangeDialog;
    exchange.cx = 120;
    exchange.cy = 60;
    exchange.caption = L"Exchange";
    exchange.controls = {tmpl::EditText(1001, 5, 5, 100, 12), tmpl::EditText(1002, 5, 20, 100, 12),
                         tmpl::EditText(1003, 5, 35, 100, 12)};
    m->AddTemplate(exchange);

    // Both pages share one layout and the same control ids, 1101 and 1102; only the id and caption
    // tell them apart. Id 5101 gives "First", 5102 gives "Second".
    for (UINT id : {kPageA, kPageB}) {
      DialogTemplate page;
      page.id = id;
      // Unlike the embedded child below, a page's style leaves out WS_VISIBLE.
      page.style = WS_CHILD | DS_SETFONT;
      page.cx = 110;
      page.cy = 70;
      page.caption = id == kPageA ? L"First" : L"Second";
      page.controls = {tmpl::EditText(1101, 5, 5, 100, 12), tmpl::PushButton(L"Act", 1102, 5, 20, 40, 14)};
      m->AddTemplate(page);
    }

    DialogTemplate child;
    child.id = kEmbeddedChild;
    child.style = WS_CHILD | WS_VISIBLE | DS_SETFONT;
    child.cx = 80;
    child.cy = 30;
    child.controls = {tmpl::EditText(1201, 2, 2, 70, 12)};
    m->AddTemplate(child);

    DialogTemplate controls;
    controls.id = kControlsDialog;
    controls.cx = 220;
    controls.cy = 150;
    // Order matters here. WS_GROUP on 2004 opens the radio group and WS_GROUP on edit 2008 closes
    // it after 2006. UDS_AUTOBUDDY takes the control just before the up-down as its buddy, so 2008
    // must stay directly ahead of 2007.
    controls.controls = {
        tmpl::ComboBox(2001, 5, 5, 80, 60, CBS_DROPDOWNLIST | CBS_SORT | WS_TABSTOP),
        tmpl::ListBox(2002, 90, 5, 55, 40, LBS_NOTIFY | LBS_EXTENDEDSEL),
        tmpl::CheckBox(L"Check", 2003, 5, 20, 60, 10),
        tmpl::AutoRadioButton(L"One", 2004, 5, 32, 40, 10, WS_GROUP),
        tmpl::AutoRadioButton(L"Two", 2005, 5, 44, 40, 10),
        tmpl::AutoRadioButton(L"Three", 2006, 5, 56, 40, 10),
        tmpl::EditText(2008, 50, 32, 30, 12, ES_NUMBER | WS_GROUP),
        tmpl::Control(L"", 2007, L"msctls_updown32",
                      tmpl::kChild | UDS_AUTOBUDDY | UDS_SETBUDDYINT | UDS_ALIGNRIGHT, 80, 32, 8, 12),
        tmpl::Control(L"", 2009, L"SysListView32", tmpl::kChild | WS_BORDER | LVS_REPORT, 5, 70, 140, 70),
        tmpl::Control(L"", 2010, L"SysTreeView32", tmpl::kChild | WS_BORDER, 150, 5, 65, 135),
    };
    // Neither sorted nor in one letter case, so insertion order differs from the order CBS_SORT
    // asks of combo 2001.
    controls.dlgInit = {
        {2001, CB_ADDSTRING, L"delta"}, {2001, CB_ADDSTRING, L"Alpha"}, {2001, CB_ADDSTRING, L"charlie"}};
    m->AddTemplate(controls);

    m->AddMenu(
        kContextMenu,
        std::make_shared<MenuTemplate>(BuildMenu(
            {{L"Popup", 0, MF_POPUP, {{L"Check", 7101}, {L"", 0, MF_SEPARATOR}, {L"Orphan", 7102}}}})));
    return m;
  }();
  return *module;
}

}  // namespace qwl::testing
