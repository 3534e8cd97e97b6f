#include "tessanlib/bluetooth/BluetoothResources.h"

#include <qwl/dialogtemplate.h>
#include <qwl/drawnicon.h>
#include <qwl/resources.h>

#include <pellard/stringtable.h>

#include <QPainter>
#include <QPainterPath>

#include "tessanlib/TessanLibApp.h"
#include "tessanlib/TessanLibStrings.h"

namespace tessanlib::bluetooth {

namespace {

using namespace qwl::tmpl;

const pellard::StringRow kStrings[] = {
    {IDS_POWER_UNREADABLE,
     L"The transmit power could not be read from the receiver, so it cannot be changed here."},
};

qwl::DialogTemplate PowerTemplate() {
  qwl::DialogTemplate t = Dialog(IDD_BT_POWER, 155, 180, L"Bluetooth Transmit Power");
  t.controls.push_back(LText(L"Maximum transmit power, dBm:", int(IDC_MAX_POWER_LABEL), 4, 4, 147, 8));
  t.controls.push_back(EditText(int(IDC_MAX_POWER), 4, 14, 147, 14));
  t.controls.push_back(LText(L"Default transmit power, dBm:", int(IDC_DEF_POWER_LABEL), 4, 34, 147, 8));
  t.controls.push_back(EditText(int(IDC_DEF_POWER), 4, 44, 147, 14));
  t.controls.push_back(LText(L"", int(IDC_POWER_NOTE), 4, 64, 147, 32));
  return t;
}

// The Bluetooth rune on a blue oval.
void DrawBluetoothIcon(QPainter& p, double u) {
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(0x1E, 0x6F, 0xD0));
  p.drawRoundedRect(QRectF(3 * u, 1 * u, 10 * u, 14 * u), 5 * u, 5 * u);
  QPainterPath rune;
  rune.moveTo(5 * u, 5 * u);
  rune.lineTo(11 * u, 10.5 * u);
  rune.lineTo(8 * u, 13 * u);
  rune.lineTo(8 * u, 3 * u);
  rune.lineTo(11 * u, 5.5 * u);
  rune.lineTo(5 * u, 11 * u);
  p.setPen(QPen(Qt::white, 1.2 * u, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  p.setBrush(Qt::NoBrush);
  p.drawPath(rune);
}

}  // namespace

void EnsureBluetoothResources() {
  static const bool added = [] {
    pellard::RegisterStringTable(kModuleName, kStrings);
    g_TessanLibApp.GetModuleState();  // the module exists from here on
    if (qwl::ResourceModule* module = qwl::ResourceModule::Find(kModuleName)) {
      module->AddTemplate(PowerTemplate());
      module->AddIcon(IDI_BLUETOOTH, qwl::DrawnIcon(&DrawBluetoothIcon));
    }
    return true;
  }();
  (void)added;
}

}  // namespace tessanlib::bluetooth
