#include "corvelui/PropertyResources.h"

#include <qwl/dialogtemplate.h>
#include <qwl/draw.h>
#include <qwl/listctrl.h>
#include <qwl/screen.h>

#include <pellard/stringtable.h>

#include "corvelui/CorvelUIApp.h"

namespace {

const pellard::StringRow kPropertyResourcesStrings[] = {
    {IDS_ALL_FILES_FILTER, L"All Files (*.*)|*.*||"},
    {IDS_INCORRECT_VALUE, L"Incorrect Value"},
    {IDS_INPUT_ERROR, L"Input Error"},
    {IDS_VALUE_RANGE, L"The value should fall in the range %ls to %ls"},
    {IDS_STRING_LENGTH_RANGE, L"The length of the string should fall in the range %d to %d"},
    {IDS_NULL_VALUE, L"<NULL>"},
    {IDS_COLUMN_ID, L"Id"},
    {IDS_COLUMN_OLD_VALUE, L"Old Value"},
    {IDS_COLUMN_NEW_VALUE, L"New Value"},
    {IDS_COLUMN_PROPERTY, L"Property"},
    {IDS_COLUMN_VALUE, L"Value"},
    {IDS_FILE_TOO_LARGE, L"The file is larger than %u MiB; it was not loaded and the value is unchanged."},
    {IDS_SHOW_SECRET, L"Show"},
    {IDS_HIDE_SECRET, L"Hide"},
};
const pellard::StringTableRegistrar kPropertyResourcesStringRegistrar(kCorvelUIModuleName, kPropertyResourcesStrings);

constexpr qwl::DWORD kListStyle =
    qwl::WS_BORDER | qwl::WS_TABSTOP | qwl::LVS_REPORT | qwl::LVS_SINGLESEL | qwl::LVS_SHOWSELALWAYS;

qwl::DialogTemplate PropertiesTemplate() {
  qwl::DialogTemplate t;
  t.id = IDD_PROPERTIES;
  t.cx = 155;
  t.cy = 170;
  t.fontFace = L"Tahoma";
  t.pointSize = 8;
  t.controls.push_back(qwl::tmpl::Control(L"", IDC_PROPERTY_LIST, L"SysListView32",
                                          qwl::tmpl::kChild | kListStyle | qwl::LVS_NOSORTHEADER, 0, 0, 155,
                                          170));
  return t;
}

qwl::DialogTemplate ImportTemplate() {
  using namespace qwl::tmpl;
  qwl::DialogTemplate t;
  t.id = IDD_IMPORT_PROPERTIES;
  t.cx = 155;
  t.cy = 170;
  t.caption = L"Import";
  t.fontFace = L"Tahoma";
  t.pointSize = 8;
  t.controls.push_back(
      Control(L"", IDC_PROPERTY_LIST, L"SysListView32", kChild | kListStyle, 0, 0, 155, 148));
  t.controls.push_back(DefPushButton(L"Commit", qwl::IDOK, 22, 152, 50, 14));
  t.controls.push_back(PushButton(L"Discard", qwl::IDCANCEL, 83, 152, 50, 14));
  return t;
}

}  // namespace

void RegisterPropertyResources(qwl::ResourceModule& module) {
  module.AddTemplate(PropertiesTemplate());
  module.AddTemplate(ImportTemplate());
}

pellard::ustring PropertyText(unsigned id) {
  return CorvelUIModule()->LoadString(id);
}

void CreatePropertyImages(qwl::ImageList& images) {
  const int cx = pellard::GetSystemMetrics(qwl::SM_CXSMICON);
  const int cy = pellard::GetSystemMetrics(qwl::SM_CYSMICON);
  images.Create(cx, cy, qwl::ILC_COLOR32 | qwl::ILC_MASK, 3, 1);
  for (unsigned id : {IDI_PROPERTY_FULL, IDI_PROPERTY_READ_ONLY, IDI_PROPERTY_HEADING}) {
    pellard::CIcon icon;
    icon.LoadFromResource(CorvelUIModule(), id, cx);
    images.Add(icon.icon());
  }
}
