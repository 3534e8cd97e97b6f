#include "tessanlib/ports/ComUpdateDriverResources.h"

#include <QPainter>
#include <qwl/dialogtemplate.h>
#include <qwl/draw.h>
#include <qwl/drawnicon.h>
#include <qwl/listctrl.h>
#include <qwl/menu.h>
#include <qwl/resources.h>
#include <qwl/screen.h>

#include "tessanlib/TessanLibApp.h"
#include "tessanlib/TessanLibStrings.h"
#include "tessanlib/receiver/ToolsDlgResources.h"

namespace tessanlib::driver {

namespace {

using namespace qwl::tmpl;

constexpr qwl::DWORD kComUpdateDriverResourcesPageStyle = qwl::WS_CHILD | qwl::WS_CAPTION | qwl::DS_SETFONT;
constexpr qwl::DWORD kComUpdateDriverResourcesReadOnly = qwl::ES_AUTOHSCROLL | qwl::ES_READONLY;
constexpr qwl::DWORD kComUpdateDriverResourcesReport = qwl::LVS_REPORT | qwl::LVS_SINGLESEL | qwl::LVS_SHOWSELALWAYS | qwl::WS_BORDER |
                               qwl::WS_TABSTOP;
constexpr int kComUpdateDriverResourcesWidth = 157;

qwl::ControlTemplate ReportList(int id, int y, int cy) {
  return Control(L"", id, L"SysListView32", kChild | kComUpdateDriverResourcesReport, 2, y, kComUpdateDriverResourcesWidth - 4, cy);
}

// A label over each edit, top down from y; the edits of editable rows take style.
struct EditRow {
  const wchar_t* label;
  int id;
  qwl::DWORD style;
  int height;
};

void AddEditRows(qwl::DialogTemplate& t, std::initializer_list<EditRow> rows, int& y) {
  for (const EditRow& r : rows) {
    t.controls.push_back(LText(r.label, -1, 4, y, kComUpdateDriverResourcesWidth - 8, 8));
    t.controls.push_back(EditText(r.id, 4, y + 9, kComUpdateDriverResourcesWidth - 8, r.height, r.style));
    y += 12 + r.height;
  }
}

qwl::DialogTemplate CreateVariableTemplate() {
  qwl::DialogTemplate t = Dialog(IDD_COM_CREATE_VARIABLE, kComUpdateDriverResourcesWidth, 112, L"Parameter");
  int y = 3;
  AddEditRows(t,
              {{L"Symbol Name:", IDC_VAR_SYMBOL, kComUpdateDriverResourcesReadOnly, 12},
               {L"Description:", IDC_VAR_DESCRIPTION, kComUpdateDriverResourcesReadOnly | qwl::ES_MULTILINE, 22}},
              y);
  t.controls.push_back(LText(L"Value:", -1, 4, y, kComUpdateDriverResourcesWidth - 8, 8));
  t.controls.push_back(ComboBox(IDC_VAR_CHOICE, 4, y + 9, kComUpdateDriverResourcesWidth - 8, 80));
  t.controls.push_back(EditText(IDC_VAR_VALUE, 4, y + 9, kComUpdateDriverResourcesWidth - 8, 12));
  t.controls.push_back(PushButton(L"Restore Default Value", IDC_VAR_RESTORE, 4, y + 26, kComUpdateDriverResourcesWidth - 8, 14));
  return t;
}

qwl::DialogTemplate EditVariableOverviewTemplate() {
  qwl::DialogTemplate t = Dialog(IDD_COM_EDIT_VARIABLE_OVERVIEW, kComUpdateDriverResourcesWidth, 70, L"Parameter");
  int y = 3;
  AddEditRows(t,
              {{L"Description:", IDC_VAR_DESCRIPTION, kComUpdateDriverResourcesReadOnly | qwl::ES_MULTILINE, 22},
               {L"Value:", IDC_VAR_VALUE, qwl::ES_AUTOHSCROLL | qwl::WS_TABSTOP, 12}},
              y);
  return t;
}

qwl::DialogTemplate EditVariableTemplate() {
  qwl::DialogTemplate t = Dialog(IDD_COM_EDIT_VARIABLE, kComUpdateDriverResourcesWidth, 112, L"Parameter");
  int y = 3;
  AddEditRows(t,
              {{L"Id:", IDC_VAR_ID, kComUpdateDriverResourcesReadOnly, 12},
               {L"Name:", IDC_VAR_NAME, qwl::ES_AUTOHSCROLL | qwl::WS_TABSTOP, 12},
               {L"Description:", IDC_VAR_DESCRIPTION, kComUpdateDriverResourcesReadOnly | qwl::ES_MULTILINE, 22},
               {L"Value:", IDC_VAR_VALUE, qwl::ES_AUTOHSCROLL | qwl::WS_TABSTOP, 12}},
              y);
  return t;
}

qwl::DialogTemplate SourcePageTemplate() {
  qwl::DialogTemplate t = Dialog(IDD_COM_UPDATE_DRIVER_PP1, kComUpdateDriverResourcesWidth, 115, L"Select driver source", kComUpdateDriverResourcesPageStyle);
  t.controls = {
      LText(L"Search for drivers in this file:", IDC_DRV_PATH_LABEL, 3, 3, kComUpdateDriverResourcesWidth - 6, 8),
      EditText(IDC_DRV_PATH, 2, 13, kComUpdateDriverResourcesWidth - 22, 14),
      PushButton(L"...", IDC_DRV_BROWSE, kComUpdateDriverResourcesWidth - 19, 13, 17, 14),
      LText(L"File Version:", -1, 3, 32, kComUpdateDriverResourcesWidth - 6, 8),
      EditText(IDC_DRV_FILE_VERSION, 2, 42, kComUpdateDriverResourcesWidth - 4, 14, kComUpdateDriverResourcesReadOnly),
      AutoCheckBox(L"Use default", IDC_DRV_USE_DEFAULT, 3, 102, kComUpdateDriverResourcesWidth - 6, 10),
  };
  return t;
}

qwl::DialogTemplate TemplatesPageTemplate() {
  qwl::DialogTemplate t = Dialog(IDD_COM_UPDATE_DRIVER_PP2, kComUpdateDriverResourcesWidth, 115, L"Select driver for your modem", kComUpdateDriverResourcesPageStyle);
  t.controls = {
      LText(L"Drivers List:", -1, 3, 3, kComUpdateDriverResourcesWidth - 6, 8),
      ReportList(IDC_DRV_TEMPLATES, 13, 86),
      AutoCheckBox(L"Hide incompatible drivers", IDC_DRV_HIDE_INCOMPATIBLE, 3, 102, kComUpdateDriverResourcesWidth - 6, 10),
  };
  return t;
}

qwl::DialogTemplate VariablesPageTemplate() {
  qwl::DialogTemplate t = Dialog(IDD_COM_UPDATE_DRIVER_PP3, kComUpdateDriverResourcesWidth, 115, L"Variables", kComUpdateDriverResourcesPageStyle);
  t.controls = {
      LText(L"List of variables:", IDC_DRV_VARIABLES_LABEL, 3, 3, kComUpdateDriverResourcesWidth - 6, 8),
      ReportList(IDC_DRV_VARIABLES, 13, 86),
      AutoCheckBox(L"Use default values of variables", IDC_DRV_USE_DEFAULT_VALUES, 3, 102, kComUpdateDriverResourcesWidth - 6, 10),
  };
  return t;
}

qwl::DialogTemplate InstallPageTemplate() {
  qwl::DialogTemplate t = Dialog(IDD_COM_UPDATE_DRIVER_PP4, kComUpdateDriverResourcesWidth, 115, L"Installing the driver", kComUpdateDriverResourcesPageStyle);
  t.controls = {
      LText(L"Status:", -1, 3, 3, kComUpdateDriverResourcesWidth - 6, 8),
      ReportList(IDC_DRV_STEPS, 13, 100),
  };
  return t;
}

// A sheet of paper with a folded corner: a driver template.
void DrawTemplate(QPainter& p, double u) {
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(QColor(70, 80, 100), 1.0 * u));
  p.setBrush(QColor(245, 245, 235));
  const QPointF sheet[] = {{3 * u, 1.5 * u}, {10 * u, 1.5 * u}, {13 * u, 4.5 * u}, {13 * u, 14.5 * u}, {3 * u, 14.5 * u}};
  p.drawPolygon(sheet, 5);
  for (int i = 0; i < 3; ++i) p.drawLine(QPointF(5 * u, (7 + 2.5 * i) * u), QPointF(11 * u, (7 + 2.5 * i) * u));
}

// A dollar sign in a box: a template variable.
void DrawVariable(QPainter& p, double u) {
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(QColor(40, 90, 60), 1.0 * u));
  p.setBrush(QColor(215, 240, 220));
  p.drawRoundedRect(QRectF(2 * u, 2 * u, 12 * u, 12 * u), 2 * u, 2 * u);
  QFont f = p.font();
  f.setPixelSize(static_cast<int>(10 * u));
  f.setBold(true);
  p.setFont(f);
  p.drawText(QRectF(2 * u, 2 * u, 12 * u, 12 * u), Qt::AlignCenter, QStringLiteral("$"));
}

void DrawDot(QPainter& p, double u, QColor fill) {
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(fill.darker(160), 1.0 * u));
  p.setBrush(fill);
  p.drawEllipse(QRectF(3 * u, 3 * u, 10 * u, 10 * u));
}

void DrawRunning(QPainter& p, double u) {
  DrawDot(p, u, QColor(240, 190, 60));
}

// A tick in a green disc.
void DrawDone(QPainter& p, double u) {
  DrawDot(p, u, QColor(90, 180, 90));
  p.setPen(QPen(Qt::white, 1.6 * u));
  const QPointF tick[] = {{5.5 * u, 8 * u}, {7.5 * u, 10 * u}, {10.5 * u, 6 * u}};
  p.drawPolyline(tick, 3);
}

void DrawFailed(QPainter& p, double u) {
  DrawDot(p, u, QColor(210, 70, 60));
}

}  // namespace

void EnsureComUpdateDriverResources() {
  static const bool added = [] {
    EnsureToolsDlgResources();  // the program's short name, the wizard's caption
    (void)g_TessanLibApp.GetModuleState();  // the module exists from here on
    qwl::ResourceModule* module = qwl::ResourceModule::Find(kModuleName);
    if (!module) return false;
    module->AddTemplate(CreateVariableTemplate());
    module->AddTemplate(EditVariableOverviewTemplate());
    module->AddTemplate(EditVariableTemplate());
    module->AddTemplate(SourcePageTemplate());
    module->AddTemplate(TemplatesPageTemplate());
    module->AddTemplate(VariablesPageTemplate());
    module->AddTemplate(InstallPageTemplate());
    module->AddMenu(IDR_DRV_VARIABLES_MENU,
                    std::make_shared<qwl::MenuTemplate>(qwl::BuildMenu(
                        {{L"", 0, qwl::MF_POPUP,
                          {{L"Edit Variable", ID_DRV_EDIT_VARIABLE}, {L"Restore Defaults", ID_DRV_RESTORE_DEFAULTS}}}})));
    module->AddIcon(IDI_DRV_TEMPLATE, qwl::DrawnIcon(&DrawTemplate));
    module->AddIcon(IDI_DRV_VARIABLE, qwl::DrawnIcon(&DrawVariable));
    module->AddIcon(IDI_DRV_STEP_RUNNING, qwl::DrawnIcon(&DrawRunning));
    module->AddIcon(IDI_DRV_STEP_DONE, qwl::DrawnIcon(&DrawDone));
    module->AddIcon(IDI_DRV_STEP_FAILED, qwl::DrawnIcon(&DrawFailed));
    return true;
  }();
  (void)added;
}

qwl::UINT DriverTemplate(qwl::UINT id) {
  EnsureComUpdateDriverResources();
  return id;
}

void LoadDriverImages(qwl::ImageList& list, std::initializer_list<qwl::UINT> icons) {
  EnsureComUpdateDriverResources();
  const int cx = pellard::GetSystemMetrics(qwl::SM_CXSMICON);
  const int cy = pellard::GetSystemMetrics(qwl::SM_CYSMICON);
  if (!list.Create(cx, cy, qwl::ILC_COLOR32 | qwl::ILC_MASK, static_cast<int>(icons.size()), 1)) return;
  for (const qwl::UINT id : icons) {
    pellard::CIcon icon;
    if (icon.LoadFromResource(qwl::ResourceModule::Find(kModuleName), id, cx)) list.Add(icon.icon());
  }
}

}  // namespace tessanlib::driver
