#include "tessanlib/bluetooth/SimResources.h"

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

const pellard::StringRow kSimResourcesStrings[] = {
    {IDS_NOT_SUPPORTED, L"The functionality is not supported by the connected hardware."},
    {IDS_LENGTH_MUST_BE, L"Length of \"%ls\" must be equal to %u symbols."},
    {IDS_PIN, L"PIN"},
    {IDS_YES, L"Yes"},
    {IDS_NO, L"No"},
};

constexpr wchar_t kCaption[] = L"SIM Management";

qwl::DialogTemplate PinTemplate() {
  qwl::DialogTemplate t = Dialog(IDD_PIN_SIM, 155, 180, kCaption);
  t.controls.push_back(LText(L"PIN:", int(IDC_PIN_LABEL), 4, 4, 147, 8));
  t.controls.push_back(EditText(int(IDC_PIN), 4, 14, 147, 14, qwl::ES_AUTOHSCROLL | qwl::ES_PASSWORD | qwl::WS_TABSTOP));
  return t;
}

qwl::DialogTemplate SlotsTemplate() {
  qwl::DialogTemplate t = Dialog(IDD_SLOTS_SIM, 155, 180, kCaption);
  t.controls.push_back(GroupBox(L"Active SIM Card", int(IDC_ACTIVE_GROUP), 4, 2, 147, 40));
  t.controls.push_back(AutoRadioButton(L"SIM 1", int(IDC_SIM1), 10, 13, 135, 10, qwl::WS_GROUP | qwl::WS_TABSTOP));
  t.controls.push_back(AutoRadioButton(L"SIM 2", int(IDC_SIM2), 10, 26, 135, 10));
  t.controls.push_back(GroupBox(L"SIM Cards Presence", int(IDC_PRESENCE_GROUP), 4, 46, 147, 40, qwl::WS_GROUP));
  t.controls.push_back(LText(L"Slot #1:", int(IDC_SLOT1_LABEL), 10, 58, 40, 8));
  t.controls.push_back(CText(L"", int(IDC_SLOT1), 52, 58, 93, 8));
  t.controls.push_back(LText(L"Slot #2:", int(IDC_SLOT2_LABEL), 10, 71, 40, 8));
  t.controls.push_back(CText(L"", int(IDC_SLOT2), 52, 71, 93, 8));
  return t;
}

// A SIM card: a card with a cut corner and its contact pad.
void DrawSimIcon(QPainter& p, double u) {
  p.setRenderHint(QPainter::Antialiasing);
  QPainterPath card;
  card.moveTo(3 * u, 1 * u);
  card.lineTo(10 * u, 1 * u);
  card.lineTo(13 * u, 4 * u);
  card.lineTo(13 * u, 15 * u);
  card.lineTo(3 * u, 15 * u);
  card.closeSubpath();
  p.setPen(QPen(QColor(0x30, 0x30, 0x30), 1.0 * u));
  p.setBrush(QColor(0x4A, 0x90, 0xD9));
  p.drawPath(card);
  p.setBrush(QColor(0xE0, 0xB0, 0x30));
  p.drawRoundedRect(QRectF(5 * u, 7 * u, 6 * u, 5 * u), 1 * u, 1 * u);
}

}  // namespace

void EnsureSimResources() {
  static const bool added = [] {
    pellard::RegisterStringTable(kModuleName, kSimResourcesStrings);
    g_TessanLibApp.GetModuleState();  // the module exists from here on
    if (qwl::ResourceModule* module = qwl::ResourceModule::Find(kModuleName)) {
      module->AddTemplate(PinTemplate());
      module->AddTemplate(SlotsTemplate());
      module->AddIcon(IDI_SIM, qwl::DrawnIcon(&DrawSimIcon));
    }
    return true;
  }();
  (void)added;
}

}  // namespace tessanlib::bluetooth
