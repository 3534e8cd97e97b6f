#include "tessanlib/bluetooth/VolumeResources.h"

#include <qwl/dialogtemplate.h>
#include <qwl/drawnicon.h>
#include <qwl/resources.h>

#include <QPainter>
#include <QPainterPath>

#include "tessanlib/TessanLibApp.h"
#include "tessanlib/TessanLibStrings.h"

namespace tessanlib::bluetooth {

namespace {

using namespace qwl::tmpl;

qwl::DialogTemplate MasterTemplate() {
  qwl::DialogTemplate t = Dialog(IDD_MASTER_VOLUME, 155, 180, L"Volume Control");
  t.controls.push_back(GroupBox(L"Master Volume", int(IDC_MASTER_GROUP), 4, 2, 147, 34));
  t.controls.push_back(
      Control(L"", int(IDC_VOLUME), L"msctls_trackbar32", kChild | qwl::WS_TABSTOP, 10, 14, 135, 16));
  return t;
}

// A loudspeaker with two sound waves.
void DrawVolumeIcon(QPainter& p, double u) {
  p.setRenderHint(QPainter::Antialiasing);
  QPainterPath speaker;
  speaker.moveTo(2 * u, 6 * u);
  speaker.lineTo(5 * u, 6 * u);
  speaker.lineTo(9 * u, 2.5 * u);
  speaker.lineTo(9 * u, 13.5 * u);
  speaker.lineTo(5 * u, 10 * u);
  speaker.lineTo(2 * u, 10 * u);
  speaker.closeSubpath();
  p.setPen(QPen(QColor(0x30, 0x30, 0x30), 1.0 * u));
  p.setBrush(QColor(0x4A, 0x90, 0xD9));
  p.drawPath(speaker);
  p.setBrush(Qt::NoBrush);
  p.drawArc(QRectF(8 * u, 5 * u, 4 * u, 6 * u), -60 * 16, 120 * 16);
  p.drawArc(QRectF(8 * u, 3 * u, 7 * u, 10 * u), -60 * 16, 120 * 16);
}

}  // namespace

void EnsureVolumeResources() {
  static const bool added = [] {
    g_TessanLibApp.GetModuleState();  // the module exists from here on
    if (qwl::ResourceModule* module = qwl::ResourceModule::Find(kModuleName)) {
      module->AddTemplate(MasterTemplate());
      module->AddIcon(IDI_VOLUME, qwl::DrawnIcon(&DrawVolumeIcon));
    }
    return true;
  }();
  (void)added;
}

}  // namespace tessanlib::bluetooth
