/*
 * Adds the string table and the two dialog templates of the choosers to the library's module while
 * static objects are initialised. The template functions only build values, and the lambda at the
 * end hands them to the module found by name, so no other code has to call in here. The dialogs
 * later refer to the entries by the numbers in the header.
 */
#include "quilmet/ChooserResources.h"

#include <qwl/dialogtemplate.h>
#include <qwl/listctrl.h>

#include <pellard/stringtable.h>

#include "quilmet/QuilmetApp.h"

namespace quilmet {

namespace {

using namespace qwl::tmpl;

const pellard::StringRow kChooserResourcesStrings[] = {
    {IDS_FILE_NOT_FOUND, L"File not found. Check the file name and try again."},
    {IDS_FILE_REPLACE, L"File already exists. Do you want to replace it?"},
    {IDS_FILE_NAME_INVALID, L"A file name cannot contain \"/\" and cannot be \".\" or \"..\". Type a name "
                            L"without them."},
};
const pellard::StringTableRegistrar kStringRegistrar(kModuleName, kChooserResourcesStrings);

// List and tree view styles the templates use.
constexpr qwl::DWORD kListShareImageLists = 0x40;
constexpr qwl::DWORD kListAlignLeft = 0x800;
constexpr qwl::DWORD kTreeHasButtons = 0x1;
constexpr qwl::DWORD kTreeHasLines = 0x2;
constexpr qwl::DWORD kTreeLinesAtRoot = 0x4;
constexpr qwl::DWORD kTreeShowSelAlways = 0x20;

qwl::DialogTemplate Base(unsigned id, int cx, int cy, const wchar_t* caption) {
  return qwl::tmpl::Dialog(id, cx, cy, caption);
}

// Positions are in dialog units and leave no overlap: the list ends at 15 + 103 = 118, where the
// name field starts, and the buttons end at 148 + 14 = 162 of 164. The 100 given to the combo box
// includes its dropped list.
qwl::DialogTemplate FileDialogTemplate() {
  qwl::DialogTemplate t = Base(IDD_FILE_DIALOG, 154, 164, L"File Dialog");
  t.controls = {
      EditText(IDC_FOLDER_LINE, 0, 0, 153, 12, qwl::ES_AUTOHSCROLL | qwl::ES_READONLY),
      // Owner data: the dialog supplies each shown row's text and icon when the list paints it.
      Control(L"", IDC_FILE_LIST, L"SysListView32",
              kChild | qwl::LVS_LIST | qwl::LVS_SINGLESEL | qwl::LVS_SHOWSELALWAYS | kListShareImageLists |
                  kListAlignLeft | qwl::LVS_OWNERDATA | qwl::WS_BORDER | qwl::WS_TABSTOP,
              0, 15, 153, 103),
      EditText(IDC_FILE_NAME, 0, 118, 153, 14),
      ComboBox(IDC_FILE_TYPE, 0, 133, 153, 100),
      DefPushButton(L"OK", qwl::IDOK, 23, 148, 50, 14),
      PushButton(L"Cancel", qwl::IDCANCEL, 81, 148, 50, 14),
  };
  return t;
}

qwl::DialogTemplate BrowseForFolderTemplate() {
  qwl::DialogTemplate t = Base(IDD_BROWSE_FOR_FOLDER, 156, 180, L"Browse For Folder");
  t.controls = {
      LText(L"Static", IDC_FOLDER_LINE, 0, 0, 155, 8),
      Control(L"", IDC_FOLDER_TREE, L"SysTreeView32",
              kChild | kTreeHasButtons | kTreeHasLines | kTreeLinesAtRoot | kTreeShowSelAlways | qwl::WS_BORDER |
                  qwl::WS_TABSTOP,
              0, 10, 155, 170),
  };
  return t;
}

// The value is not read; it exists so that the lambda runs once at start-up.
const bool kTemplatesAdded = [] {
  QuilmetModule();  // the module exists before it is found by name
  qwl::ResourceModule* module = qwl::ResourceModule::Find(kModuleName);
  module->AddTemplate(FileDialogTemplate());
  module->AddTemplate(BrowseForFolderTemplate());
  return true;
}();

}  // namespace

}  // namespace quilmet
