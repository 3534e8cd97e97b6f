#include "tessanlib/receiver/UpdateFirmwareResources.h"

#include <qwl/dialogtemplate.h>
#include <qwl/drawnicon.h>
#include <qwl/resources.h>

#include <pellard/stringtable.h>

#include "tessanlib/TessanLibApp.h"
#include "tessanlib/TessanLibStrings.h"

namespace tessanlib::firmware {

namespace {

const pellard::StringRow kStrings[] = {
    {IDS_FW_TARGET_RECEIVER, L"Receiver"},
    {IDS_FW_TARGET_PERIPHERY, L"Peripheral Device (Modem, Bluetooth, etc.)"},
    {IDS_FW_TARGET_POWER_BOARD, L"Power Board"},
    {IDS_FW_TARGET_MC_CB, L"MC Controller Board"},
    {IDS_FW_TARGET_MC_IMU, L"MC IMU"},
    {IDS_FW_SOFT_BREAK, L"Soft Break"},
    {IDS_FW_POWER_ON, L"Power On"},
    {IDS_FW_NO_FLASH_SPACE,
     L"Not enough flash memory is available. To update the firmware using selected firmware image format, "
     L"there must be a properly formatted flash card in the receiver, which has enough free space to allocate "
     L"the firmware file."},
    {IDS_FW_PORT_SETTINGS, L"Port Settings"},
    // Mounting takes an exported drive away from the computer it is exported to.
    {IDS_FW_MOUNT_DRIVES,
     L"The receiver has no free flash memory on its internal drive. Mount its other drives to look for space? "
     L"A drive exported to a computer is taken from it until the update wizard closes."},
};

constexpr qwl::DWORD kPageStyle = qwl::WS_CHILD | qwl::WS_CAPTION | qwl::DS_SETFONT;

qwl::DialogTemplate SelectDeviceTemplate() {
  using namespace qwl::tmpl;
  qwl::DialogTemplate t = Dialog(IDD_FW_SELECT_DEVICE, 157, 115, L"Select Target", kPageStyle);
  t.controls = {
      GroupBox(L"Target", IDC_FW_TARGET_GROUP, 2, 0, 151, 30),
      ComboBox(IDC_FW_TARGET, 6, 11, 143, 100),
      GroupBox(L"Firmware Image Format", IDC_FW_FORMAT_GROUP, 2, 33, 151, 41),
      ComboBox(IDC_FW_FORMAT, 6, 44, 143, 100),
      LText(L"Static", IDC_FW_FORMAT_NOTE, 6, 59, 143, 10),
      GroupBox(L"Capture Method", IDC_FW_CAPTURE_GROUP, 2, 77, 151, 30),
      ComboBox(IDC_FW_CAPTURE, 6, 88, 143, 50),
      GroupBox(L"Periphery Connection", IDC_FW_PERIPHERY_GROUP, 2, 77, 151, 30),
      ComboBox(IDC_FW_PERIPHERY, 6, 88, 143, 100),
  };
  return t;
}

qwl::DialogTemplate SelectSettingsTemplate() {
  using namespace qwl::tmpl;
  qwl::DialogTemplate t = Dialog(IDD_FW_SELECT_SETTINGS, 157, 115, L"Select Settings", kPageStyle);
  t.controls = {
      GroupBox(L"Data Packet Size, bytes", IDC_FW_PACKET_GROUP, 2, 0, 152, 31),
      ComboBox(IDC_FW_PACKET_SIZE, 7, 12, 142, 100, qwl::CBS_DROPDOWN | qwl::WS_TABSTOP),
      GroupBox(L"Serial Port Settings of Primary Receiver", IDC_FW_PRIMARY_GROUP, 2, 33, 152, 40),
      ComboBox(IDC_FW_PRIMARY_RATE, 7, 45, 126, 75),
      PushButton(L"...", IDC_FW_PRIMARY_MORE, 133, 44, 17, 14),
      Control(L"RTS/CTS", IDC_FW_PRIMARY_RTSCTS, L"BUTTON", qwl::BS_AUTO3STATE | qwl::WS_TABSTOP | kChild, 7, 59,
              126, 10),
      GroupBox(L"Serial Port Settings of Secondary Receiver", IDC_FW_SECONDARY_GROUP, 2, 75, 152, 40),
      ComboBox(IDC_FW_SECONDARY_RATE, 7, 87, 126, 75),
      PushButton(L"...", IDC_FW_SECONDARY_MORE, 133, 86, 17, 14),
      AutoCheckBox(L"RTS/CTS", IDC_FW_SECONDARY_RTSCTS, 7, 101, 126, 10),
  };
  return t;
}

// A cable plug: the image travels over a serial line.
void DrawSerialNote(QPainter& p, double u) {
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(QColor(40, 60, 90), 1.2 * u));
  p.setBrush(QColor(200, 210, 230));
  p.drawRoundedRect(QRectF(2 * u, 5 * u, 12 * u, 6 * u), 1.5 * u, 1.5 * u);
  for (int i = 0; i < 3; ++i) p.drawPoint(QPointF((5 + 3 * i) * u, 8 * u));
}

// A memory card with a cut corner.
void DrawFlashNote(QPainter& p, double u) {
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(QColor(60, 60, 70), 1.2 * u));
  p.setBrush(QColor(90, 140, 210));
  const QPointF card[] = {{4 * u, 2 * u}, {10 * u, 2 * u}, {12 * u, 4 * u}, {12 * u, 14 * u}, {4 * u, 14 * u}};
  p.drawPolygon(card, 5);
}

}  // namespace

void EnsureUpdateFirmwareResources() {
  static const bool added = [] {
    pellard::RegisterStringTable(kModuleName, kStrings);
    g_TessanLibApp.GetModuleState();  // the module exists from here on
    if (qwl::ResourceModule* module = qwl::ResourceModule::Find(kModuleName)) {
      module->AddTemplate(SelectDeviceTemplate());
      module->AddTemplate(SelectSettingsTemplate());
      module->AddIcon(IDI_FW_SERIAL_NOTE, qwl::DrawnIcon(&DrawSerialNote));
      module->AddIcon(IDI_FW_FLASH_NOTE, qwl::DrawnIcon(&DrawFlashNote));
    }
    return true;
  }();
  (void)added;
}

}  // namespace tessanlib::firmware
