#include "ferrox/ActionTable.h"

#include <algorithm>

namespace ferrox {

namespace {

namespace av = availability;
using A = Activation;

// clang-format off
constexpr ActionRow kRows[] = {
    {kPopupCommand, nullptr, 174, false, nullptr, A::Popup},
    {kFolderImage, nullptr, 217, false, nullptr, A::None},
    {ID_ACTION_BACK, L"Back", 172, false, nullptr, A::Back},
    {ID_ACTION_TERMINAL, L"Terminal", 153, false, nullptr, A::Terminal},
    {32833, L"Information", 163, false, nullptr, A::Receiver, &run_ReceiverInfoDlg},
    {32840, L"Tools", 154, false, nullptr, A::Receiver, &run_ToolsDlg},
    {32845, L"Status", 175, false, nullptr, A::Receiver, &run_ReceiverStatusPS},
    {32870, L"File Explorer", 183, false, &av::FileExplorer, A::Receiver, &run_ReceiverFileExplorerPS},
    {32896, L"Modem Driver", 197, false, &av::ModemDriver, A::Receiver, &run_ModemsDlg},
    {32930, L"Satellites", 177, false, nullptr, A::Receiver, &run_SatellitesPS},
    {32928, L"Tracking & Positioning", 176, false, nullptr, A::Receiver, &run_TrackingPositioningPS},
    {32958, L"Auto Seed", 181, false, nullptr, A::Receiver, &run_AutoSeedDlg},
    {32874, L"Ports", 184, false, nullptr, A::Receiver, &run_ReceiverPortsPS},
    {32885, L"Power", 185, false, &av::Power, A::Receiver, &run_ReceiverPowerDlg},
    {32882, L"Volume Control", 186, false, &av::VolumeControl, A::Receiver, &run_VolumeControlDlg},
    {32884, L"Bluetooth", 180, false, &av::Bluetooth, A::Receiver, &run_BluetoothDlg},
    {32955, L"Bluetooth LE", 221, false, &av::BluetoothLE, A::BluetoothLE},
    {32933, L"Network", 210, false, &av::Network, A::Receiver, &run_NetworkPS},
    {32940, L"Ntrip", 116, true, &av::Ntrip, A::Receiver, &run_NtripPS},
    {32946, L"Notifications", 216, false, &av::Notifications, A::Receiver, &run_NotificationsPS},
    {32923, L"SIM Management", 207, false, &av::SIMManagement, A::SimManagement},
    {32927, L"Level & Compass", 211, false, &av::LevelCompass, A::Receiver, &run_ELCDlg},
    {32953, L"Input & Output Pulses", 154, false, &av::Pulses, A::Receiver, &run_PPSEventFrqPS},
    {32937, L"Export Settings To File", 213, false, nullptr, A::Receiver, &run_ReceiverSettingsExportWizard},
    {32938, L"Import Settings From File", 214, false, nullptr, A::Receiver, &run_ReceiverSettingsImportWizard},
    {32860, L"Settings", 199, false, nullptr, A::ModemSettings},
    {32897, L"Firmware Loading", 166, false, nullptr, A::Firmware},
    {32912, L"Factory Configuration (.ccf)", 219, false, nullptr, A::Parent, nullptr, &run_Soren2_CreateCCFDlg},
    {32913, L"Dealer Configuration (.dcf)", 218, false, nullptr, A::Parent, nullptr, &run_Soren2_CreateDCFDlg},
    {32914, L"Dealer Configuration (.mcf)", 218, false, nullptr, A::Parent, nullptr, &run_CreateMCFDlg},
    {32943, L"Factory Configuration (.rclf)", 219, false, nullptr, A::Parent, nullptr, &run_CreateRCLFDlg},
    {32944, L"Dealer Configuration (.dclf)", 218, false, nullptr, A::Parent, nullptr, &run_CreateDCLFDlg},
};
// clang-format on

constexpr bool CommandsUnique() {
  for (std::size_t i = 0; i < std::size(kRows); ++i) {
    for (std::size_t j = i + 1; j < std::size(kRows); ++j) {
      if (kRows[i].command == kRows[j].command) return false;
    }
  }
  return true;
}
static_assert(CommandsUnique(), "two rows of the action table share a command");
static_assert(kRows[0].command == kPopupCommand && kRows[1].command == kFolderImage,
              "the pop-up and folder images come first");

}  // namespace

std::span<const ActionRow> ActionRows() {
  return kRows;
}

const ActionRow* FindAction(int command) {
  const auto* row = std::find_if(std::begin(kRows), std::end(kRows), [command](const ActionRow& r) { return r.command == command; });
  return row == std::end(kRows) ? nullptr : row;
}

}  // namespace ferrox
