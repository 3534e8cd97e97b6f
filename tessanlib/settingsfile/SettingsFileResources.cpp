/*
 * Builds the file pages' dialog templates and strings in code and registers them on first use. The
 * lookup functions go through EnsureSettingsFileResources first, so a caller needs no setup call
 * of its own.
 */
#include "tessanlib/settingsfile/SettingsFileResources.h"

#include <qwl/dialogtemplate.h>
#include <qwl/resources.h>

#include <pellard/stringtable.h>
#include <pellard/translator.h>

#include "tessanlib/TessanLibApp.h"
#include "tessanlib/TessanLibStrings.h"

namespace tessanlib::settingsfile {

namespace {

constexpr std::string_view kSettingsFileResourcesStringModule = "TessanLib.SettingsFile";

// The filter alternates shown text and pattern, parted by bars and closed by two; it is translated
// as one string, so a translation must keep the bars.
const pellard::StringRow kSettingsFileResourcesStrings[] = {
    {IDS_SETTINGS_SAVED, L"The file has been saved."},
    {IDS_SETTINGS_EXT, L".json"},
    {IDS_SETTINGS_FILTER, L"JSON Files (*.json)|*.json|All Files (*.*)|*.*||"},
    {IDS_SETTINGS_UNPARSABLE, L"The specified file cannot be parsed."},
};

qwl::DialogTemplate FileTemplate(qwl::UINT id, const wchar_t* caption) {
  qwl::DialogTemplate t;
  t.id = id;
  t.cx = 155;
  t.cy = 115;
  t.caption = caption;
  t.fontFace = L"Tahoma";
  t.pointSize = 8;
  // The edit spans 2 to 135 and the button 136 to 153, which leaves a margin of 2 in the width of
  // 155.
  t.controls.push_back(qwl::tmpl::EditText(static_cast<int>(IDC_SETTINGS_PATH), 2, 2, 133, 14));
  t.controls.push_back(qwl::tmpl::PushButton(L"...", static_cast<int>(IDC_SETTINGS_BROWSE), 136, 2, 17, 14));
  return t;
}

}  // namespace

void EnsureSettingsFileResources() {
  // Initialising a local static runs once even when several threads arrive together; the others
  // wait until it is done.
  static const bool added = [] {
    pellard::RegisterStringTable(kSettingsFileResourcesStringModule, kSettingsFileResourcesStrings);
    g_TessanLibApp.GetModuleState();  // the module exists from here on
    if (qwl::ResourceModule* module = qwl::ResourceModule::Find(kModuleName)) {
      module->AddTemplate(FileTemplate(IDD_SETTINGS_EXPORT_FILE, L"Select File To Export Parameters"));
      module->AddTemplate(FileTemplate(IDD_SETTINGS_IMPORT_FILE, L"Select File To Import Parameters"));
    }
    return true;
  }();
  (void)added;
}

// Returning the id lets a constructor call this in its base initialiser, so the template is
// registered before the base receives the id.
qwl::UINT SettingsFileTemplate(qwl::UINT id) {
  EnsureSettingsFileResources();
  return id;
}

pellard::ustring SettingsFileString(qwl::UINT id) {
  EnsureSettingsFileResources();
  // An id without a row gives an empty string, not an error.
  return pellard::FindString(kSettingsFileResourcesStringModule, id).value_or(pellard::ustring());
}

pellard::ustring SettingsFileText(qwl::UINT id) {
  return pellard::CTranslatorInstance::Ref().Xlate(SettingsFileString(id));
}

}  // namespace tessanlib::settingsfile
