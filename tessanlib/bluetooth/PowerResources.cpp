#include "tessanlib/bluetooth/PowerResources.h"

#include <qwl/dialogtemplate.h>
#include <qwl/drawnicon.h>
#include <qwl/resources.h>

#include <QPainter>

#include "tessanlib/TessanLibApp.h"
#include "tessanlib/TessanLibStrings.h"
#include "tessanlib/bluetooth/SimResources.h"

namespace tessanlib::bluetooth {

namespace {

using namespace qwl::tmpl;

constexpr int kCx = 155;
constexpr int kCy = 180;

qwl::DialogTemplate SwitchTemplate() {
  qwl::DialogTemplate t = Dialog(IDD_RECEIVER_POWER, kCx, kCy, L"Power");
  t.controls.push_back(GroupBox(L"Slots", int(IDC_SLOTS_GROUP), 4, 2, 147, 58));
  for (int i = 0; i < 3; ++i) {
    const int y = 14 + 15 * i;
    t.controls.push_back(LText(L"", int(IDC_SLOT_LABELS[i]), 10, y + 2, 40, 8));
    t.controls.push_back(ComboBox(int(IDC_SLOT_LISTS[i]), 52, y, 93, 60, qwl::CBS_DROPDOWNLIST | qwl::WS_TABSTOP));
    t.controls.back().style &= ~qwl::WS_VISIBLE;
    t.controls[t.controls.size() - 2].style &= ~qwl::WS_VISIBLE;
  }
  t.controls.push_back(GroupBox(L"Miscellaneous", int(IDC_MISC_GROUP), 4, 64, 147, 28));
  t.controls.push_back(AutoCheckBox(L"Enable power up script", int(IDC_POWERUP_SCRIPT), 10, 76, 135, 10, qwl::WS_TABSTOP));
  return t;
}

qwl::DialogTemplate RadioCellTemplate() {
  qwl::DialogTemplate t = Dialog(IDD_RADIO_CELL_POWER, kCx, kCy, L"Power");
  t.controls.push_back(GroupBox(L"Radio Modem Power", int(IDC_RADIO_GROUP), 4, 2, 147, 40));
  t.controls.push_back(AutoRadioButton(L"On", int(IDC_RADIO_ON), 10, 13, 135, 10, qwl::WS_GROUP | qwl::WS_TABSTOP));
  t.controls.push_back(AutoRadioButton(L"Off", int(IDC_RADIO_OFF), 10, 26, 135, 10));
  t.controls.push_back(GroupBox(L"Cell Modem Power", int(IDC_CELL_GROUP), 4, 46, 147, 40, qwl::WS_GROUP));
  t.controls.push_back(AutoRadioButton(L"On", int(IDC_CELL_ON), 10, 57, 135, 10, qwl::WS_GROUP | qwl::WS_TABSTOP));
  t.controls.push_back(AutoRadioButton(L"Off", int(IDC_CELL_OFF), 10, 70, 135, 10));
  return t;
}

qwl::DialogTemplate BoardTemplate() {
  qwl::DialogTemplate t = Dialog(IDD_BOARD_POWER, kCx, kCy, L"Power");
  t.controls.push_back(LText(L"Battery Charge Mode:", int(IDC_CHARGE_LABEL), 4, 4, 147, 8));
  t.controls.push_back(ComboBox(int(IDC_CHARGE_MODE), 4, 14, 147, 70));
  t.controls.push_back(AutoCheckBox(L"Radio Modem", int(IDC_PB_RADIO), 4, 32, 147, 10, qwl::WS_TABSTOP));
  const std::pair<const wchar_t*, qwl::UINT> kHidden[] = {
      {L"Cellular Modem", IDC_PB_CELL}, {L"Wi-Fi", IDC_PB_WIFI}, {L"Bluetooth", IDC_PB_BT}};
  int y = 45;
  for (const auto& [text, id] : kHidden) {
    t.controls.push_back(AutoCheckBox(text, int(id), 4, y, 147, 10, qwl::WS_TABSTOP));
    t.controls.back().style &= ~qwl::WS_VISIBLE;
    y += 13;
  }
  return t;
}

// A power button: a ring open at the top with a bar through the gap.
void DrawPowerIcon(QPainter& p, double u) {
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(QColor(0x2A, 0x90, 0x40), 1.8 * u, Qt::SolidLine, Qt::RoundCap));
  p.drawArc(QRectF(2.5 * u, 3 * u, 11 * u, 11 * u), 120 * 16, -240 * 16);
  p.drawLine(QPointF(8 * u, 1.5 * u), QPointF(8 * u, 8 * u));
}

}  // namespace

void EnsurePowerResources() {
  static const bool added = [] {
    EnsureSimResources();  // the "not supported" text
    g_TessanLibApp.GetModuleState();  // the module exists from here on
    if (qwl::ResourceModule* module = qwl::ResourceModule::Find(kModuleName)) {
      module->AddTemplate(SwitchTemplate());
      module->AddTemplate(RadioCellTemplate());
      module->AddTemplate(BoardTemplate());
      module->AddIcon(IDI_POWER, qwl::DrawnIcon(&DrawPowerIcon));
    }
    return true;
  }();
  (void)added;
}

}  // namespace tessanlib::bluetooth
