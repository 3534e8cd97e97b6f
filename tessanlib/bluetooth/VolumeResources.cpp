/*
 * Builds the volume dialogs' templates, menu, icons and texts in code and registers them with the
 * library's resource module. EnsureVolumeResources drives everything: the template builders and
 * icon painters in the unnamed namespace are called by it or handed over as function pointers. The
 * strings are registered first, then the module is made to exist, then it is looked up and filled.
 * All of this sits in one static initialiser, so repeated calls cost a check.
 */
#include "tessanlib/bluetooth/VolumeResources.h"

#include <qwl/dialogtemplate.h>
#include <qwl/drawnicon.h>
#include <qwl/listctrl.h>
#include <qwl/menu.h>
#include <qwl/resources.h>

#include <pellard/stringtable.h>

#include <QPainter>
#include <QPainterPath>

#include "tessanlib/TessanLibApp.h"
#include "tessanlib/TessanLibStrings.h"

namespace tessanlib::bluetooth {

namespace {

using namespace qwl::tmpl;

// The label ids in kSounds must each have a row here: sound 4, for example, has label 3146 and so
// reads "Power Off". 3364 is also the menu's id, which does not clash because strings and menus
// are registered through separate calls.
const pellard::StringRow kVolumeResourcesStrings[] = {
    {3356, L"Beep"},
    {3357, L"Receiver ready"},
    {3358, L"Receiver shutting down"},
    {3146, L"Power Off"},
    {3354, L"Factory reset"},
    {3355, L"Delete file"},
    {3359, L"Continue operation"},
    {3360, L"Battery low"},
    {3361, L"Memory low"},
    {3362, L"Memory full"},
    {3175, L"RTK Fixed"},
    {3363, L"RTK lost"},
    {3364, L"Bluetooth connected"},
    {3365, L"Bluetooth disconnected"},
    {IDS_SOUND, L"Sound"},
    {IDS_VOLUME, L"Volume"},
};

qwl::DialogTemplate SoundsTemplate() {
  qwl::DialogTemplate t = Dialog(IDD_VOLUME_CONTROL, 155, 180, L"Volume Control");
  // The list covers the whole 155 by 180 client area. LVS_SHOWSELALWAYS keeps the selected row
  // visible when the focus is elsewhere. IDC_SOUNDS has the same value as IDC_VOLUME, so the two
  // controls must stay in different templates.
  t.controls.push_back(Control(L"", int(IDC_SOUNDS), L"SysListView32",
                               kChild | qwl::WS_TABSTOP | qwl::WS_BORDER | qwl::LVS_REPORT | qwl::LVS_SINGLESEL |
                                   qwl::LVS_SHOWSELALWAYS,
                               0, 0, 155, 180));
  return t;
}

// A note.
void DrawSoundIcon(QPainter& p, double u) {
  // Each coordinate is a multiple of u, so the drawing scales with the icon: with u = 2 the note's
  // head spans 6 to 16 across and 20 to 28 down.
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(QColor(0x30, 0x30, 0x30), 1.2 * u));
  p.setBrush(QColor(0x30, 0x30, 0x30));
  p.drawEllipse(QRectF(3 * u, 10 * u, 5 * u, 4 * u));
  p.drawLine(QPointF(7.5 * u, 12 * u), QPointF(7.5 * u, 2 * u));
  p.drawLine(QPointF(7.5 * u, 2 * u), QPointF(12 * u, 4.5 * u));
}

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
  // Qt counts arc angles in sixteenths of a degree, anticlockwise from three o'clock. Both arcs
  // start at -60 degrees and sweep 120, so they open to the right, and both are centred on height
  // 8 * u like the speaker.
  p.drawArc(QRectF(8 * u, 5 * u, 4 * u, 6 * u), -60 * 16, 120 * 16);
  p.drawArc(QRectF(8 * u, 3 * u, 7 * u, 10 * u), -60 * 16, 120 * 16);
}

}  // namespace

void EnsureVolumeResources() {
  // The language runs a local static's initialiser once and makes concurrent callers wait for it.
  // If it throws, the next call starts it again.
  static const bool added = [] {
    pellard::RegisterStringTable(kModuleName, kVolumeResourcesStrings);
    g_TessanLibApp.GetModuleState();  // the module exists from here on
    if (qwl::ResourceModule* module = qwl::ResourceModule::Find(kModuleName)) {
      module->AddTemplate(MasterTemplate());
      module->AddTemplate(SoundsTemplate());
      module->AddIcon(IDI_SOUND, qwl::DrawnIcon(&DrawSoundIcon));
      // The entries sit in a popup below an unnamed top entry, because a context menu is shown
      // from a popup and not from a menu bar.
      module->AddMenu(IDR_VOLUME_MENU, std::make_shared<qwl::MenuTemplate>(qwl::BuildMenu({{L"", 0, qwl::MF_POPUP,
                                                                                   {
                                                                                       {L"Master volume", ID_MASTER_VOLUME},
                                                                                       {L"Play sound", ID_PLAY_SOUND},
                                                                                       {L"", 0, qwl::MF_SEPARATOR},
                                                                                       {L"Refresh", ID_REFRESH_SOUNDS},
                                                                                   }}})));
      module->AddIcon(IDI_VOLUME, qwl::DrawnIcon(&DrawVolumeIcon));
    }
    return true;
  }();
  (void)added;
}

}  // namespace tessanlib::bluetooth
