#include "tessanlib/receiver/UpdateFirmwareResources.h"

#include <qwl/dialogtemplate.h>
#include <qwl/drawnicon.h>
#include <qwl/resources.h>

#include <pellard/stringtable.h>
#include <pellard/translator.h>

#include "tessanlib/TessanLibApp.h"
#include "tessanlib/TessanLibStrings.h"

namespace tessanlib::firmware {

namespace {

const pellard::StringRow kUpdateFirmwareResourcesStrings[] = {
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
    {IDS_FW_RAM_IMAGE, L"Firmware RAM Image"},
    {IDS_FW_FLASH_IMAGE, L"Firmware Flash Image"},
    {IDS_FW_EXT_TFI, L".tfi"},
    {IDS_FW_FILTER_TFI, L"Flash Image Files (*.tfi;*.tar)|*.tfi;*.tar||"},
    {IDS_FW_EXT_LDP, L".ldp"},
    {IDS_FW_FILTER_LDP_TFI, L"Flash Image Files (*.ldp;*.tfi;*.tar)|*.ldp;*.tfi;*.tar||"},
    {IDS_FW_EXT_LDR, L".ldr"},
    {IDS_FW_FILTER_LDR, L"RAM Image Files (*.ldr)|*.ldr||"},
    {IDS_FW_FILTER_LDP, L"Flash Image Files (*.ldp)|*.ldp||"},
    {IDS_FW_EXT_U18, L".u18"},
    {IDS_FW_FILTER_U18, L"Quessa FW (*.u18)|*.u18|All Files (*.*)|*.*||"},
    {IDS_FW_EXT_XMD, L".xmd"},
    {IDS_FW_FILTER_XMD, L"XMD Files (*.xmd)|*.xmd|All Files (*.*)|*.*||"},
    {IDS_FW_FILTER_SOREN_LDR, L"LDR Files (*.ldr)|*.ldr|All Files (*.*)|*.*||"},
    {IDS_FW_EXT_BLEUPD, L".bleupd"},
    {IDS_FW_FILTER_BLEUPD, L"BLEUPD Files (*.bleupd)|*.bleupd|BIN Files (*.bin)|*.bin|All Files (*.*)|*.*||"},
    {IDS_FW_FILE_NOT_FOUND, L"File not found."},
    {IDS_FW_TARGET_DEVICE, L"Target Device"},
    {IDS_FW_PERIPHERAL, L"Peripheral Device"},
    {IDS_FW_MODEM, L"Modem"},
    {IDS_FW_MANUFACTURER, L"Manufacturer"},
    {IDS_FW_STAGE_IDLE, L"Idle"},
    {IDS_FW_STAGE_CAPTURE, L"Capturing the Device"},
    {IDS_FW_STAGE_RAM, L"Updating RAM Image"},
    {IDS_FW_STAGE_FLASH, L"Updating Flash Image"},
    {IDS_FW_STAGE_UPLOAD, L"Uploading Flash Image"},
    {IDS_FW_STAGE_RESPONSE, L"Waiting for the Response"},
    {IDS_FW_STAGE_INITIATED, L"Update is being initiated"},
    {IDS_FW_STAGE_ERASE, L"Erasing flash"},
    {IDS_FW_STAGE_DONE, L"Done"},
    {IDS_FW_UPDATED, L"The firmware has successfully been updated."},
    {IDS_FW_RECEIVER_UPDATING,
     L"The receiver is updating its firmware. Do not turn off the receiver until the firmware has been updated."},
    {IDS_FW_NOT_SUPPORTED, L"The selected configuration isn't supported."},
    {IDS_FW_SERIAL_ONLY,
     L"The firmware of this GNSS board can only be updated through a serial cable connection, using Firmware Image "
     L"Format - Two files."},
    {IDS_FW_POWER_CYCLE, L"Please power cycle your device now to allow loader to capture it."},
    {IDS_FW_CANCEL_QUESTION,
     L"WARNING: Firmware updating termination can make the hardware inoperative. Do you really want to terminate "
     L"the firmware updating process?"},
    {IDS_FW_FAILED, L"The firmware update failed."},
    {IDS_FW_BLE_NOT_PERSONALISED,
     L"The Bluetooth LE module's name and identity were not written: set them on the module's settings page."},
    {IDS_FW_CONNECTION_LOST,
     L"The connection was lost during the firmware update. The device must be loaded again before it is used."},
    {IDS_FW_FILE_EMPTY, L"The file is empty: it holds no firmware."},
    {IDS_FW_FILE_UNREADABLE, L"The file cannot be read."},
    {IDS_FW_FILE_WRONG_KIND, L"The file is not of a kind the selected firmware image format takes (%ls)."},
    // Mounting takes an exported drive away from the computer it is exported to.
    {IDS_FW_MOUNT_DRIVES,
     L"The receiver has no free flash memory on its internal drive. Mount its other drives to look for space? "
     L"A drive exported to a computer is taken from it until the update wizard closes."},
};

constexpr qwl::DWORD kUpdateFirmwareResourcesPageStyle = qwl::WS_CHILD | qwl::WS_CAPTION | qwl::DS_SETFONT;

qwl::DialogTemplate SelectDeviceTemplate() {
  using namespace qwl::tmpl;
  qwl::DialogTemplate t = Dialog(IDD_FW_SELECT_DEVICE, 157, 115, L"Select Target", kUpdateFirmwareResourcesPageStyle);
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
  qwl::DialogTemplate t = Dialog(IDD_FW_SELECT_SETTINGS, 157, 115, L"Select Settings", kUpdateFirmwareResourcesPageStyle);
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

qwl::DialogTemplate SelectFilesTemplate() {
  using namespace qwl::tmpl;
  qwl::DialogTemplate t = Dialog(IDD_FW_SELECT_FILES, 157, 115, L"Select Files", kUpdateFirmwareResourcesPageStyle);
  t.controls = {
      LText(L"Static", IDC_FW_FILE1_LABEL, 3, 2, 134, 8),
      EditText(IDC_FW_FILE1, 2, 12, 135, 14),
      PushButton(L"...", IDC_FW_BROWSE1, 137, 12, 16, 14),
      LText(L"Static", IDC_FW_FILE2_LABEL, 3, 31, 134, 8),
      EditText(IDC_FW_FILE2, 2, 41, 135, 14),
      PushButton(L"...", IDC_FW_BROWSE2, 137, 41, 16, 14),
  };
  return t;
}

qwl::DialogTemplate InformationTemplate() {
  using namespace qwl::tmpl;
  qwl::DialogTemplate t = Dialog(IDD_FW_INFORMATION, 157, 115, L"Information", kUpdateFirmwareResourcesPageStyle);
  t.controls = {Control(L"", IDC_FW_INFO_LIST, L"SysListView32", kChild | 0x9C0D, 0, 0, 155, 114)};
  return t;
}

qwl::DialogTemplate InstallationTemplate() {
  using namespace qwl::tmpl;
  qwl::DialogTemplate t = Dialog(IDD_FW_INSTALLATION, 157, 115, L"Installation", kUpdateFirmwareResourcesPageStyle);
  t.controls = {
      LText(L"Current Status:", -1, 3, 2, 149, 8),
      LText(L"", IDC_FW_STATUS, 2, 12, 151, 11),
      Control(L"", IDC_FW_PROGRESS, L"msctls_progress32", kChild | qwl::WS_BORDER, 2, 24, 151, 11),
  };
  return t;
}

// An open folder: choose a file.
void DrawBrowse(QPainter& p, double u) {
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(QColor(120, 90, 20), 1.0 * u));
  p.setBrush(QColor(240, 200, 90));
  p.drawRect(QRectF(2 * u, 5 * u, 12 * u, 8 * u));
  p.drawRect(QRectF(2 * u, 3.5 * u, 5 * u, 1.5 * u));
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
    pellard::RegisterStringTable(kModuleName, kUpdateFirmwareResourcesStrings);
    g_TessanLibApp.GetModuleState();  // the module exists from here on
    if (qwl::ResourceModule* module = qwl::ResourceModule::Find(kModuleName)) {
      module->AddTemplate(SelectDeviceTemplate());
      module->AddTemplate(SelectSettingsTemplate());
      module->AddTemplate(SelectFilesTemplate());
      module->AddTemplate(InstallationTemplate());
      module->AddTemplate(InformationTemplate());
      module->AddIcon(IDI_FW_BROWSE, qwl::DrawnIcon(&DrawBrowse));
      module->AddIcon(IDI_FW_SERIAL_NOTE, qwl::DrawnIcon(&DrawSerialNote));
      module->AddIcon(IDI_FW_FLASH_NOTE, qwl::DrawnIcon(&DrawFlashNote));
    }
    return true;
  }();
  (void)added;
}

qwl::UINT FirmwareTemplate(qwl::UINT id) {
  EnsureUpdateFirmwareResources();
  return id;
}

pellard::ustring FirmwareText(qwl::UINT id) {
  EnsureUpdateFirmwareResources();
  return g_TessanLibApp.XLoadString(id);
}

pellard::ustring Xlate(std::wstring_view text) {
  return pellard::CTranslatorInstance::Ref().Xlate(text);
}

pellard::ustring XlateEx(std::wstring_view text) {
  std::wstring s(text);
  pellard::CTranslatorInstance::Ref().XlateEx(s);
  return s;
}

}  // namespace tessanlib::firmware
