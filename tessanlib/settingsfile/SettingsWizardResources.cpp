/*
 * Registers what the settings wizards show: dialog templates, the tree's context menu, painted
 * icons and strings. EnsureSettingsWizardResources first runs the registration of the settings
 * file's and the receiver information's resources, then adds its own strings and fills the
 * library's module. SettingsWizardText, like SettingsWizardTemplate in the header, calls it before
 * handing anything out, so callers of these two have no order to keep. The helpers above it build
 * or paint and keep no state.
 */
#include "tessanlib/settingsfile/SettingsWizardResources.h"

#include <qwl/dialogtemplate.h>
#include <qwl/drawnicon.h>
#include <qwl/listctrl.h>
#include <qwl/menu.h>
#include <qwl/resources.h>
#include <qwl/treectrl.h>

#include <pellard/stringtable.h>

#include <QPainter>

#include "tessanlib/TessanLibApp.h"
#include "tessanlib/TessanLibStrings.h"
#include "tessanlib/receiver/ReceiverInfoResources.h"
#include "tessanlib/settingsfile/SettingsFileResources.h"

namespace tessanlib::settingsfile {

namespace {

using namespace qwl::tmpl;

constexpr std::string_view kSettingsWizardResourcesStringModule = "TessanLib.SettingsFile";
constexpr qwl::DWORD kSettingsWizardResourcesPageStyle = qwl::WS_CHILD | qwl::WS_CAPTION | qwl::DS_SETFONT;
constexpr qwl::DWORD kChild = qwl::WS_CHILD | qwl::WS_VISIBLE;
// Buttons, lines, lines at root, check boxes (the tree draws its own three states).
constexpr qwl::DWORD kSettingsWizardResourcesTreeStyle = 0x1 | 0x2 | 0x4 | 0x100;

// The placeholders are a contract with the code that formats these texts: %u takes an unsigned
// number and %ls a wide string, in the order shown.
const pellard::StringRow kSettingsWizardResourcesStrings[] = {
    {IDS_SETTINGS_RESULT, L"Result"},
    {IDS_SETTINGS_PARAMETER, L"Parameter"},
    {IDS_SETTINGS_EXPORT, L"Export"},
    {IDS_SETTINGS_IMPORT, L"Import"},
    {IDS_SETTINGS_IMPORTED, L"Successfully Imported"},
    {IDS_SETTINGS_STOP_QUESTION, L"Stop the import? The settings written so far stay in the receiver."},
    {IDS_SETTINGS_STOPPED_IN_WRITE,
     L"The result of this setting is unknown: the import was stopped while it was being written."},
    {IDS_SETTINGS_WRITTEN_COUNT, L"%u of %u settings were written."},
    {IDS_SETTINGS_NO_ANSWER, L"No answer from the receiver."},
    {IDS_SETTINGS_NOT_READ_GROUPS, L"The receiver did not answer for some settings, which were not read: %ls."},
    {IDS_SETTINGS_STOPPED_ANSWERING, L"The receiver stopped answering. These settings were not read: %ls."},
    {IDS_SETTINGS_SAVE_INCOMPLETE,
     L"These settings were not read: %ls. The file would lack them. Save it anyway?"},
    {IDS_SETTINGS_SAVED_INCOMPLETE, L"The file has been saved without the settings that were not read: %ls."},
    {IDS_SETTINGS_NOT_READ_ITEM, L"%ls (not read)"},
    {IDS_SETTINGS_CANCEL, L"Cancel"},
};

// Both parameter pages share this layout. The heights add up to the page's 116 units: the tree
// takes 0 to 101, one unit stays free, and the bar runs from 102 to 102 + 14 = 116.
qwl::DialogTemplate TreeTemplate(qwl::UINT id, const wchar_t* caption) {
  qwl::DialogTemplate t = Dialog(id, 155, 116, caption, kSettingsWizardResourcesPageStyle);
  t.fontFace = L"Tahoma";
  t.pointSize = 8;
  t.controls.push_back(Control(L"", static_cast<int>(IDC_SETTINGS_TREE), L"SysTreeView32",
                               kChild | qwl::WS_BORDER | qwl::WS_TABSTOP | kSettingsWizardResourcesTreeStyle,
                               0, 0, 155, 101));
  // IDC_SETTINGS_BAR has the same number, 3007, as the progress page's IDC_SETTINGS_RESULTS; that
  // works because no template here holds both controls.
  t.controls.push_back(
      Control(L"", static_cast<int>(IDC_SETTINGS_BAR), L"msctls_progress32", kChild | qwl::WS_BORDER, 0, 102, 155, 14));
  return t;
}

qwl::DialogTemplate SettingsWizardResourcesProgressTemplate() {
  qwl::DialogTemplate t = Dialog(IDD_SETTINGS_IMPORT_PROGRESS, 155, 115, L"Progress", kSettingsWizardResourcesPageStyle);
  t.fontFace = L"Tahoma";
  t.pointSize = 8;
  t.controls.push_back(Control(L"", static_cast<int>(IDC_SETTINGS_RESULTS), L"SysListView32",
                               kChild | qwl::WS_BORDER | qwl::WS_TABSTOP | qwl::LVS_REPORT | qwl::LVS_SINGLESEL,
                               0, 0, 154, 114));
  return t;
}

// The unnamed outer popup is a holder: the commands sit one level down, so a context menu has to
// show the first submenu.
std::shared_ptr<qwl::MenuModel> TreeMenu() {
  return qwl::BuildMenu({{L"", 0, qwl::MF_POPUP,
                          {
                              {L"Show Item Path", ID_SHOW_ITEM_PATH},
                              {L"Show Variable Info", ID_SHOW_VARIABLE_INFO},
                              {L"Show Values", ID_SHOW_VALUES},
                          }}});
}

// Sets the outline and leaves the brush to the caller. Coordinates and widths count in units of u,
// with the shapes laid out within 16 by 16 units; at u = 2 a width of 1 gives a pen of 2.
void SettingsWizardResourcesPen(QPainter& p, double u, QColor colour, double width = 1.0) {
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(colour, width * u));
}

// A hierarchy of blocks: a group.
void DrawObject(QPainter& p, double u) {
  // The connector is drawn before the blocks, which then cover its ends: it starts at y = 6, the
  // upper block's lower edge (2 + 4), and ends at (9, 12), halfway down the lower block's left
  // edge (10 + 4 / 2).
  SettingsWizardResourcesPen(p, u, QColor(0x33, 0x33, 0x33));
  p.drawLine(QPointF(5 * u, 6 * u), QPointF(5 * u, 12 * u));
  p.drawLine(QPointF(5 * u, 12 * u), QPointF(9 * u, 12 * u));
  p.setBrush(QColor(0xE8, 0xB8, 0x4A));
  p.drawRect(QRectF(2 * u, 2 * u, 7 * u, 4 * u));
  p.setBrush(QColor(0x7A, 0xA8, 0xD8));
  p.drawRect(QRectF(9 * u, 10 * u, 5 * u, 4 * u));
}

// A blue crystal: a setting; with a yellow triangle when it holds no value.
void DrawCrystal(QPainter& p, double u) {
  SettingsWizardResourcesPen(p, u, QColor(0x1F, 0x3F, 0x8F));
  p.setBrush(QColor(0x5A, 0x8F, 0xE8));
  const QPointF crystal[] = {{8 * u, 1.5 * u}, {13 * u, 6 * u}, {8 * u, 14.5 * u}, {3 * u, 6 * u}};
  p.drawPolygon(crystal, 4);
  p.drawLine(QPointF(3 * u, 6 * u), QPointF(13 * u, 6 * u));
}
void DrawEmptyCrystal(QPainter& p, double u) {
  DrawCrystal(p, u);
  // DrawCrystal leaves its blue pen and brush set, so both are replaced here; the triangle comes
  // last to lie over the crystal's lower right.
  SettingsWizardResourcesPen(p, u, QColor(0x80, 0x60, 0x00));
  p.setBrush(QColor(0xFF, 0xD0, 0x20));
  const QPointF warning[] = {{11.5 * u, 7.5 * u}, {15.5 * u, 15 * u}, {7.5 * u, 15 * u}};
  p.drawPolygon(warning, 3);
  p.drawLine(QPointF(11.5 * u, 10 * u), QPointF(11.5 * u, 12.5 * u));
}
}  // namespace

void EnsureSettingsWizardResources() {
  // The static's initialiser runs once even when threads call together, and the others wait for
  // it. As it is not repeated, the module has to be findable at the first call for its templates,
  // menu and icons to be added.
  static const bool added = [] {
    EnsureSettingsFileResources();
    // The receiver information's green tick and red cross are the results' icons too.
    tessanlib::info::EnsureReceiverInfoResources();
    pellard::RegisterStringTable(kSettingsWizardResourcesStringModule, kSettingsWizardResourcesStrings);
    if (qwl::ResourceModule* module = qwl::ResourceModule::Find(kModuleName)) {
      module->AddTemplate(TreeTemplate(IDD_SETTINGS_EXPORT_PARAMETERS, L"Select Parameters To Export"));
      module->AddTemplate(TreeTemplate(IDD_SETTINGS_IMPORT_PARAMETERS, L"Select Parameters To Import"));
      module->AddTemplate(SettingsWizardResourcesProgressTemplate());
      module->AddMenu(IDR_SETTINGS_TREE_MENU, std::make_shared<qwl::MenuTemplate>(TreeMenu()));
      // The library's other windows may draw the shared roles (a setting, a result) already.
      const struct {
        qwl::UINT id;
        void (*draw)(QPainter&, double);
      } icons[] = {{IDI_SETTINGS_OBJECT, &DrawObject},         {IDI_SETTINGS_VARIABLE, &DrawCrystal},
                   {IDI_SETTINGS_VARIABLE_EMPTY, &DrawEmptyCrystal}};
      for (const auto& icon : icons) {
        // An id that already has an icon keeps it, so whoever registers first decides the drawing.
        if (!module->FindIcon(icon.id)) module->AddIcon(icon.id, qwl::DrawnIcon(icon.draw));
      }
    }
    return true;
  }();
  (void)added;
}

pellard::ustring SettingsWizardText(qwl::UINT id) {
  EnsureSettingsWizardResources();
  return SettingsFileText(id);
}

}  // namespace tessanlib::settingsfile
