#include "tessanlib/receiver/ReceiverInfoStrings.h"

#include <pellard/stringtable.h>

#include "tessanlib/TessanLibStrings.h"

namespace tessanlib::info {

namespace {

const pellard::StringRow kReceiverInfoStringsStrings[] = {
    {IDS_INFO_CAPTION, L"Receiver Info"},
    {IDS_NAME, L"Name"},
    {IDS_VALUE, L"Value"},
    {IDS_MODEL, L"Model"},
    {IDS_ID, L"Id"},
    {IDS_SERIAL_NUMBER, L"Serial Number"},
    {IDS_VENDOR, L"Vendor"},
    {IDS_FIRMWARE_VERSION, L"Firmware Version"},
    {IDS_HARDWARE_VERSION, L"Hardware Version"},
    {IDS_RAM_SIZE, L"RAM Size, KB"},
    {IDS_BATTERY_A, L"Battery A, V"},
    {IDS_BATTERY_B, L"Battery B, V"},
    {IDS_POWER_BOARD_V, L"Power Board, V"},
    {IDS_DEFAULT_FILE, L"info.txt"},
    {IDS_TXT, L".txt"},
    {IDS_TEXT_FILTER, L"Text Files (*.txt)|*.txt|All Files (*.*)|*.*||"},
    {IDS_POWER_BOARD, L"Power Board"},
    {IDS_VERSION, L"Version"},
    {IDS_SAVING, L"Saving Receiver Settings"},
    {IDS_CREATED_BY, L"Created by"},
    {IDS_POWER_SUPPLY, L"Power Supply, V"},
    {IDS_RECEIVER, L"Receiver"},
    {IDS_KB, L"KB"},
    {IDS_MB, L"MB"},
    {IDS_FREQUENCY, L"Frequency, MHz"},
    {IDS_NA, L"N/A"},
    {IDS_GB, L"GB"},
    {IDS_DATE_TIME, L"Date & Time"},
    {IDS_EXT_BATTERY, L"External Battery Pack, V"},
    {IDS_DCDC, L"DC-DC Converter, V"},
    {IDS_DEVICE_STORAGE, L"Device Storage"},
    {IDS_PHYSICAL_SIZE, L"Physical Size, %ls"},
    {IDS_AVAILABLE_SIZE, L"Available Size, %ls"},
    {IDS_FREE_SIZE, L"Free Size, %ls"},
    {IDS_ORIGINAL_VALUE, L"Original Value"},
    {IDS_GNSS_BOARD, L"GNSS Board"},
    {IDS_TEMPERATURE, L"Temperature, \u00B0C"},
    {IDS_UPTIME, L"Uptime"},
    {IDS_LINUX, L"Linux"},
    {IDS_CPU, L"CPU"},
    {IDS_LOAD, L"Load, %"},
    {IDS_IMU, L"IMU"},
    {IDS_AUX_BOARD, L"Aux Board"},
    {IDS_HIMU, L"HIMU (Level & Compass)"},
    {IDS_STATE, L"State"},
    {IDS_NOT_READY, L"Not Ready"},
    {IDS_PCB_REVISION, L"PCB Revision"},
    {IDS_BLADE, L"Blade"},
    {IDS_BODY, L"Body"},
    {IDS_FRAME, L"Frame"},
    {IDS_CELL_MODEM, L"Cell Modem"},
    {IDS_IMEI, L"IMEI"},
    {IDS_BUILD_NUMBER, L"Build Number"},
    {IDS_PAC, L"PAC"},
    {IDS_PAC_HINT, L"Go to \"Satellites -> L-Band\""},
    {IDS_CORE, L"Core %u"},
    {IDS_BOOT_HASH, L"Boot Hash"},
    {IDS_MODE, L"Mode"},
    {IDS_BOOT_TIMESTAMP, L"Boot Timestamp"},
    {IDS_UTC, L"UTC"},
    {IDS_RTC, L"RTC"},
    {IDS_COPY_TO_CLIPBOARD, L"Copy to clipboard"},
    {IDS_ALL_ITEMS, L"All Items"},
    {IDS_SELECTED_ITEMS, L"Selected Items"},
    {IDS_INCLUDE_HEADER, L"Include Header"},
};

}  // namespace

void EnsureInfoStrings() {
  static const bool registered = (pellard::RegisterStringTable(tessanlib::kModuleName, kReceiverInfoStringsStrings), true);
  (void)registered;
}

pellard::ustring Text(unsigned id) {
  EnsureInfoStrings();
  return pellard::ustring::xload(tessanlib::kModuleName, id);
}

pellard::ustring PlainText(unsigned id) {
  EnsureInfoStrings();
  return pellard::ustring::load(tessanlib::kModuleName, id);
}

}  // namespace tessanlib::info
