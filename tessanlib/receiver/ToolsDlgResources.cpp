#include "tessanlib/receiver/ToolsDlgResources.h"

#include <qwl/dialogtemplate.h>
#include <qwl/drawnicon.h>
#include <qwl/resources.h>

#include <pellard/stringtable.h>

#include <array>
#include <string>

#include "rcvlib/mate/mate.h"
#include "tessanlib/TessanLibApp.h"
#include "tessanlib/TessanLibStrings.h"

namespace tessanlib {

namespace {

using corvel::CZqvReceiverMate;

constexpr std::array<ToolButton, 7> kToolsDlgResourcesButtons = {{
    {IDC_RESET_RECEIVER, L"Reset Receiver", 27, 6, 3, 7, 0, IDS_CONFIRM_RESET, 0,
     [](CZqvReceiverMate& m) { m.ResetReceiver(); }},
    {IDC_FACTORY_RESET, L"Factory Reset", 27, 31, 3, 37, 0, IDS_CONFIRM_FACTORY_RESET, 0,
     [](CZqvReceiverMate& m) { m.ClearNvram(); }},
    {IDC_RESET_PARAMETERS, L"Reset Parameters", 27, 56, 3, 68, 0, IDS_CONFIRM_RESET_PARAMETERS, 0,
     [](CZqvReceiverMate& m) { m.ResetParameters(); }},
    {IDC_RESET_RTK, L"Reset RTK", 27, 81, 3, 99, 0, 0, IDS_RTK_RESET_DONE, [](CZqvReceiverMate& m) { m.ResetRtk(); }},
    {IDC_POWER_OFF, L"Power Off", 27, 105, 107, 7, 1, IDS_CONFIRM_DISCONNECT, 0,
     [](CZqvReceiverMate& m) { m.PowerOff(); }},
    {IDC_SLEEP, L"Sleep", 27, 130, 107, 37, 1, IDS_CONFIRM_DISCONNECT, 0, [](CZqvReceiverMate& m) { m.Sleep(); }},
    {IDC_RESET_KELDA, L"Reset Kelda", 27, 154, 107, 68, 1, 0, IDS_KELDA_RESET_DONE,
     [](CZqvReceiverMate& m) { m.ResetHeading(); }},
}};

// Each question says what is lost; the factory and parameter resets no longer borrow the plain
// reset's text, which does not say that settings go.
const pellard::StringRow kToolsDlgResourcesStrings[] = {
    {IDS_CONFIRM_RESET,
     L"After resetting, the receiver will require some time to re-collect data needed to track satellites. "
     L"Continue?"},
    {IDS_CONFIRM_FACTORY_RESET, L"All receiver settings will be erased and the factory defaults restored. Continue?"},
    {IDS_CONFIRM_RESET_PARAMETERS, L"All receiver parameters will be reset to their default values. Continue?"},
    {IDS_CONFIRM_DISCONNECT, L"This operation will cause disconnection from the receiver. Continue?"},
    {IDS_RTK_RESET_DONE, L"The RTK engine has been reset."},
    {IDS_COMMAND_NOT_SUPPORTED, L"The connected receiver does not support the selected command."},
    {IDS_KELDA_RESET_DONE, L"Kelda has been reset."},
    {IDS_PROGRAM_NAME, L"Ferrox"},
};

qwl::DialogTemplate ToolsTemplate(qwl::UINT id, bool wide) {
  qwl::DialogTemplate t;
  t.id = id;
  t.cx = wide ? 210 : 155;
  t.cy = wide ? 130 : 180;
  t.caption = L"Tools";
  t.fontFace = L"Tahoma";
  t.pointSize = 8;
  for (const ToolButton& b : kToolsDlgResourcesButtons) {
    t.controls.push_back(wide ? qwl::tmpl::PushButton(b.text, static_cast<int>(b.id), b.wideX, b.wideY, 99, 25)
                              : qwl::tmpl::PushButton(b.text, static_cast<int>(b.id), b.portraitX, b.portraitY,
                                                      99, 21));
  }
  return t;
}

// A wrench over a gear wheel.
void DrawToolsIcon(QPainter& p, double u) {
  const QColor ink(0x33, 0x33, 0x33);
  p.setPen(QPen(ink, 1.0 * u));
  p.setBrush(QColor(0xDD, 0xE6, 0xF2));
  p.drawEllipse(QPointF(5.5 * u, 10.5 * u), 4 * u, 4 * u);
  p.setBrush(Qt::white);
  p.drawEllipse(QPointF(5.5 * u, 10.5 * u), 1.5 * u, 1.5 * u);
  p.setPen(QPen(QColor(0x00, 0x55, 0xCC), 2.2 * u, Qt::SolidLine, Qt::RoundCap));
  p.drawLine(QPointF(7.5 * u, 8.5 * u), QPointF(12.5 * u, 3.5 * u));
  p.setPen(QPen(QColor(0x00, 0x55, 0xCC), 1.2 * u, Qt::SolidLine, Qt::RoundCap));
  p.setBrush(Qt::NoBrush);
  p.drawArc(QRectF(10.5 * u, 0.8 * u, 4.5 * u, 4.5 * u), -30 * 16, 240 * 16);
}

}  // namespace

std::span<const ToolButton> ToolButtons() {
  return kToolsDlgResourcesButtons;
}

const ToolButton* FindToolButton(qwl::UINT id) {
  for (const ToolButton& b : kToolsDlgResourcesButtons) {
    if (b.id == id) return &b;
  }
  return nullptr;
}

void EnsureToolsDlgResources() {
  static const bool added = [] {
    pellard::RegisterStringTable(kModuleName, kToolsDlgResourcesStrings);
    g_TessanLibApp.GetModuleState();  // the module exists from here on
    qwl::ResourceModule* module = qwl::ResourceModule::Find(kModuleName);
    if (module) {
      module->AddTemplate(ToolsTemplate(IDD_TOOLS, false));
      module->AddTemplate(ToolsTemplate(IDD_TOOLS_WIDE, true));
      module->AddIcon(IDI_TOOLS, qwl::DrawnIcon(&DrawToolsIcon));
    }
    return true;
  }();
  (void)added;
}

}  // namespace tessanlib
