/*
 * Ties each exported run_ function to the window or tool class that it builds on the stack. Most
 * bodies are one call of RunModal, whose template argument picks the class and whose arguments go
 * to that class's constructor in the order written. Shared pointers arrive by value and are moved
 * on, while records that a window may change go by reference, which works because the call does
 * not return before the window is destroyed. The launchers that catch errors, count pages or run a
 * tool without DoModal spell out their bodies.
 */
#include "tessanlib/Launchers.h"

#include "tessanlib/LauncherRun.h"
#include "tessanlib/bluetooth/ArvexQ4PlusPowerDlg.h"
#include "tessanlib/bluetooth/ArvexQ4Plus_SIMDlg.h"
#include "tessanlib/bluetooth/BluetoothDlg.h"
#include "tessanlib/bluetooth/BluetoothPS.h"
#include "tessanlib/bluetooth/BluetoothSmartPS.h"
#include "tessanlib/bluetooth/NodeW8_SIMDlg.h"
#include "tessanlib/bluetooth/ReceiverPowerDlg.h"
#include "tessanlib/bluetooth/Velsk_MasterVolumeDlg.h"
#include "tessanlib/bluetooth/Velsk_VolumeControlDlg.h"
#include "tessanlib/explorer/CopyFileDlg.h"
#include "tessanlib/explorer/CopyFilesDlg.h"
#include "tessanlib/explorer/CopyFilesUMSDlg.h"
#include "tessanlib/explorer/ProgressDlg.h"
#include "tessanlib/explorer/ReceiverFileExplorerPS.h"
#include "tessanlib/explorer/UMSDeviceInfoDlg.h"
#include "tessanlib/logging/LoggingMessagesDlg.h"
#include "tessanlib/logging/MessageListDlg.h"
#include "tessanlib/logging/RcvMessageDlg.h"
#include "tessanlib/logging/RcvMessageMulListDlg.h"
#include "tessanlib/logging/RcvMessagesDlg.h"
#include "tessanlib/logging/SiteConfigurationDlg.h"
#include "tessanlib/receiver/ReceiverInfoDlg.h"
#include "tessanlib/SetupPS.h"
#include "tessanlib/modems/BackpackToolsPS.h"
#include "tessanlib/modems/ModemsDlg.h"
#include "tessanlib/modems/UniversalModemPS.h"
#include "tessanlib/modems/clt/CLTHelpDlg.h"
#include "tessanlib/modems/clt/CLTInstallDriverDlg.h"
#include "tessanlib/modems/clt/CLTModemInitializerDlg.h"
#include "tessanlib/modems/clt/CLTNMPyreloDlg.h"
#include "tessanlib/modems/clt/CLTPyreloDlg.h"
#include "tessanlib/modems/clt/CLTRcvSendScript.h"
#include "tessanlib/modems/clt/CLTSoren2LoaderDlg.h"
#include "tessanlib/modems/frequency/ChannelsListDlg.h"
#include "tessanlib/modems/frequency/CreateMCFDlg.h"
#include "tessanlib/modems/frequency/Soren2_CreateCCFDlg.h"
#include "tessanlib/modems/frequency/Soren2_CreateDCFDlg.h"
#include "tessanlib/modems/frequency/Vimbra_CreateDCLFDlg.h"
#include "tessanlib/modems/frequency/Vimbra_CreateRCLFDlg.h"
#include "tessanlib/network/NetworkPS.h"
#include "tessanlib/receiver/ToolsDlg.h"
#include "tessanlib/receiver/UpdateFirmwareWizard.h"
#include "tessanlib/ntrip/NotificationsPS.h"
#include "tessanlib/ntrip/NtripPS.h"
#include "tessanlib/positions/AutoSeedDlg.h"
#include "tessanlib/positions/AutoSeed_NewPointDlg.h"
#include "tessanlib/positions/AutoSeed_PointListDlg.h"
#include "tessanlib/positions/EnhCoordEditDlg.h"
#include "tessanlib/positions/GeoCoordEditDlg.h"
#include "tessanlib/positions/XyzCoordEditDlg.h"
#include "tessanlib/satellites/SatellitesPS.h"
#include "tessanlib/sensors/PPSEventFrqPS.h"
#include "tessanlib/ports/ComUpdateDriverWizard.h"
#include "tessanlib/sensors/CompassCalibrationDlg.h"
#include "tessanlib/sensors/ELCDlg.h"
#include "tessanlib/sensors/LumoToolsPS.h"
#include "tessanlib/settingsfile/ReceiverSettingsExportWizard.h"
#include "tessanlib/settingsfile/ReceiverSettingsImportWizard.h"
#include "tessanlib/ports/ReceiverPortsPS.h"
#include "tessanlib/status/ReceiverStatusPS.h"
#include "tessanlib/tracking/TrackingPositioningPS.h"
#include "tessanlib/tracking/TrackingPositioning_AdvancedRTKDlg.h"

// The launchers, each on its window.

int run_ToolsDlg(ReceiverPtr pReceiver, qwl::Window* pParent) {
  // The parameter is already the launcher's own copy, so it is moved; pReceiver must not be read
  // after this expression.
  return tessanlib::RunModal<CToolsDlg>(std::move(pReceiver), pParent);
}

int run_LumoToolsPS(qwl::Window* pParent) {
  // With three arguments the shorter RunReporting overload is chosen; it adds kLauncherSource and
  // calls the four-argument one, where the module state is entered once.
  return tessanlib::RunReporting(pParent, tessanlib::kLumoToolsLine,
                                 [pParent] {
                                   // Built inside the callable and not before it, so that an error
                                   // of the constructor falls into RunReporting's try block just
                                   // as one of DoModal does. Unwinding destroys the sheet before
                                   // the error is reported.
                                   CLumoToolsPS sheet(pParent, 0u);
                                   return static_cast<int>(sheet.DoModal());
                                 });
}

// Asks a sheet that is never run for its pages: CollectPages fills the empty vector and its size
// is the result, so five collected pointers give 5. A 0 means an empty list or a
// pellard::CStdException, and the caller cannot tell which. Other exception types pass through.
int run_NetworkPS_PageCount(ReceiverPtr pReceiver, qwl::Window* pParent) {
  return tessanlib::CountReporting([&] {
    // The callable moves from a captured reference, so the receiver is there for one run only;
    // CountReporting calls it once.
    CNetworkPS sheet(std::move(pReceiver), pParent);
    std::vector<qwl::PropertyPage*> pages;
    sheet.CollectPages(pages);
    return static_cast<int>(pages.size());
  });
}

// Both lists reach the constructor as references to the caller's vectors, channels const and
// chosen open to writing; RunModal itself copies neither.
int run_ChannelsListDlg(qwl::Window* pParent, const std::vector<double>& channels, std::vector<double>& chosen) {
  return tessanlib::RunModal<CChannelsListDlg>(pParent, channels, chosen);
}

int run_Soren2_CreateCCFDlg(qwl::Window* pParent) {
  return tessanlib::RunModal<CSoren2_CreateCCFDlg>(pParent);
}

int run_Soren2_CreateDCFDlg(qwl::Window* pParent) {
  return tessanlib::RunModal<CSoren2_CreateDCFDlg>(pParent);
}

int run_CreateDCLFDlg(qwl::Window* pParent) {
  return tessanlib::RunModal<CVimbra_CreateDCLFDlg>(pParent);
}

int run_CreateRCLFDlg(qwl::Window* pParent) {
  return tessanlib::RunModal<CVimbra_CreateRCLFDlg>(pParent);
}

int run_CreateMCFDlg(qwl::Window* pParent) {
  return tessanlib::RunModal<CCreateMCFDlg>(pParent);
}

int run_CompassCalibrationDlg(qwl::Window* pParent) {
  return tessanlib::RunModal<CCompassCalibrationDlg>(pParent);
}

int run_BackpackToolsPS(qwl::Window* pParent) {
  // RunModal deduces the literal's type, so 0u arrives as an unsigned int where a plain 0 would
  // arrive as an int.
  return tessanlib::RunModal<CBackpackToolsPS>(pParent, 0u);
}

int run_SetupPS(qwl::Window* pParent) {
  return tessanlib::RunModal<CSetupPS>(pParent, 0u);
}

// exitCode stays a reference to the caller's variable all the way through the forwarding. Nothing
// here sets it, so the caller gives it a starting value.
int run_CLTHelpDlg(qwl::Window* pParent, int& exitCode) {
  return tessanlib::RunModal<CCLTHelpDlg>(pParent, exitCode);
}

int run_CLTRcvSendScript(qwl::Window* pParent, int& exitCode, const CommandLineArguments& arguments) {
  // The tool is driven by Run and not DoModal, so RunModal does not fit and its order is repeated
  // by hand. This line must stand before tool: locals are destroyed in reverse order, so the
  // tool's destructor still runs with the library's module current.
  QWL_MANAGE_STATE(g_TessanLibApp.GetModuleState());
  CLTRcvSendScript tool(pParent, exitCode, arguments);
  return tool.Run();
}

// The last parameter has no name, so the body cannot write the caller's exit code.
int run_CLTInstallDriverDlg(ReceiverPtr pReceiver, tessanlib::CTPLFile& file, qwl::Window* pParent, int&) {
  return tessanlib::RunModal<CCLTInstallDriverDlg>(std::move(pReceiver), file, pParent);
}

int run_CLTPyreloDlg(qwl::Window* pParent, int& exitCode, const CommandLineArguments& arguments) {
  return tessanlib::RunModal<CCLTPyreloDlg>(pParent, exitCode, arguments);
}

// Shares its window class with run_CLTCCFPyreloDlg; the last argument, FILE_DCF here and FILE_CCF
// there, is the only difference between the two calls.
int run_CLTDCFPyreloDlg(qwl::Window* pParent, int& exitCode, const CommandLineArguments& arguments) {
  return tessanlib::RunModal<CCLTSoren2LoaderDlg>(pParent, exitCode, arguments, CCLTSoren2LoaderDlg::FILE_DCF);
}

int run_CLTCCFPyreloDlg(qwl::Window* pParent, int& exitCode, const CommandLineArguments& arguments) {
  return tessanlib::RunModal<CCLTSoren2LoaderDlg>(pParent, exitCode, arguments, CCLTSoren2LoaderDlg::FILE_CCF);
}

int run_CLTNMPyreloDlg(qwl::Window* pParent, int& exitCode, const CommandLineArguments& arguments) {
  return tessanlib::RunModal<CCLTNMPyreloDlg>(pParent, exitCode, arguments);
}

int run_CLTModemInitializerDlg(qwl::Window* pParent, int& exitCode, const CommandLineArguments& arguments) {
  return tessanlib::RunModal<CCLTModemInitializerDlg>(pParent, exitCode, arguments);
}

int run_ReceiverInfoDlg(ReceiverPtr pReceiver, qwl::Window* pParent) {
  return tessanlib::RunModal<CReceiverInfoDlg>(std::move(pReceiver), pParent);
}

int run_ReceiverStatusPS(ReceiverPtr pReceiver, qwl::Window* pParent) {
  return tessanlib::RunModal<CReceiverStatusPS>(std::move(pReceiver), pParent);
}

int run_SatellitesPS(ReceiverPtr pReceiver, qwl::Window* pParent) {
  return tessanlib::RunModal<CSatellitesPS>(std::move(pReceiver), pParent);
}

int run_TrackingPositioningPS(ReceiverPtr pReceiver, qwl::Window* pParent) {
  return tessanlib::RunModal<CTrackingPositioningPS>(std::move(pReceiver), pParent);
}

// record goes on as a non-const reference; taken by value, it would leave the window's changes in
// a copy that dies with the launcher.
int run_PositioningAdvancedRTKDlg(ReceiverPtr pReceiver, qwl::Window* pParent, AdvancedRTKStruct& record) {
  return tessanlib::RunModal<CTrackingPositioning_AdvancedRTKDlg>(std::move(pReceiver), pParent, record);
}

int run_ReceiverPortsPS(ReceiverPtr pReceiver, qwl::Window* pParent) {
  return tessanlib::RunModal<CReceiverPortsPS>(std::move(pReceiver), pParent);
}

int run_ModemsDlg(ReceiverPtr pReceiver, qwl::Window* pParent) {
  return tessanlib::RunModal<CModemsDlg>(std::move(pReceiver), pParent);
}

// Builds the sheet from the same two arguments as run_NetworkPS_PageCount, so a change to the
// constructor's parameters concerns both.
int run_NetworkPS(ReceiverPtr pReceiver, qwl::Window* pParent) {
  return tessanlib::RunModal<CNetworkPS>(std::move(pReceiver), pParent);
}

int run_NtripPS(ReceiverPtr pReceiver, qwl::Window* pParent) {
  return tessanlib::RunModal<CNtripPS>(std::move(pReceiver), pParent);
}

int run_NotificationsPS(ReceiverPtr pReceiver, qwl::Window* pParent) {
  return tessanlib::RunModal<CNotificationsPS>(std::move(pReceiver), pParent);
}

// A receiver that does not answer while the explorer probes it is reported, not thrown at the
// shell.
int run_ReceiverFileExplorerPS(ReceiverPtr pReceiver, qwl::Window* pParent) {
  // The four-argument overload lets the report carry this sheet's own source name and line instead
  // of kLauncherSource. The IDCANCEL that follows an error looks to the caller like the user's
  // cancel.
  return tessanlib::RunReporting(pParent, L"ReceiverFileExplorerPS", 60, [&] {
    CReceiverFileExplorerPS sheet(std::move(pReceiver), pParent, 0);
    return static_cast<int>(sheet.DoModal());
  });
}

int run_ProgressDlg(ReceiverPtr pReceiver, qwl::Window* pParent, PROGRESS_INFO info) {
  // info is the launcher's own copy, so moving it on leaves the caller's object as it was.
  return tessanlib::RunModal<CProgressDlg>(std::move(pReceiver), pParent, std::move(info));
}

// files goes on as a reference and folder as a bare pointer, with no copy on the way; both must
// stay valid until the launcher returns.
int run_CopyFilesDlg(ReceiverPtr pReceiver, qwl::Window* pParent, const std::vector<pellard::ustring>& files,
                     const wchar_t* folder) {
  return tessanlib::RunModal<CCopyFilesDlg>(std::move(pReceiver), pParent, files, folder);
}

int run_CopyFilesUMSDlg(ReceiverPtr pReceiver, qwl::Window* pParent, const std::vector<pellard::ustring>& files) {
  return tessanlib::RunModal<CCopyFilesUMSDlg>(std::move(pReceiver), pParent, files);
}

// source and target have the same type, so swapped arguments still compile. direction is passed
// separately and is not derived from the two paths here.
int run_CopyFileDlg(ReceiverPtr pReceiver, qwl::Window* pParent, const wchar_t* source, const wchar_t* target,
                    corvel::IFileCopier::EDirection direction) {
  return tessanlib::RunModal<CCopyFileDlg>(std::move(pReceiver), pParent, source, target, direction);
}

int run_UMSDeviceInfoDlg(ReceiverPtr pReceiver, qwl::Window* pParent) {
  return tessanlib::RunModal<CUMSDeviceInfoDlg>(std::move(pReceiver), pParent);
}

int run_LoggingMessagesDlg(ReceiverPtr pReceiver, qwl::Window* pParent, const wchar_t* session,
                           const std::vector<pellard::ustring>& sets) {
  return tessanlib::RunModal<CLoggingMessagesDlg>(std::move(pReceiver), pParent, session, sets);
}

// messages is not const, so the window can edit the caller's vector in place;
// run_RcvMessageMulListDlg takes its list the same way.
int run_MessageListDlg(ReceiverPtr pReceiver, qwl::Window* pParent, std::vector<corvel::zqv::MSG>& messages) {
  return tessanlib::RunModal<CMessageListDlg>(std::move(pReceiver), pParent, messages);
}

int run_RcvMessageMulListDlg(ReceiverPtr pReceiver, qwl::Window* pParent, std::vector<corvel::zqv::MSG>& messages) {
  return tessanlib::RunModal<CRcvMessageMulListDlg>(std::move(pReceiver), pParent, messages);
}

int run_RcvMessagesDlg(ReceiverPtr pReceiver, qwl::Window* pParent, corvel::zqv::MSG_SCHEDULE& schedule) {
  return tessanlib::RunModal<CRcvMessagesDlg>(std::move(pReceiver), pParent, schedule);
}

int run_RcvMessageDlg(ReceiverPtr pReceiver, qwl::Window* pParent, corvel::zqv::MSG& message) {
  return tessanlib::RunModal<CRcvMessageDlg>(std::move(pReceiver), pParent, message);
}

int run_SiteConfigurationDlg(ReceiverPtr pReceiver, qwl::Window* pParent) {
  return tessanlib::RunModal<CSiteConfigurationDlg>(std::move(pReceiver), pParent);
}

int run_BluetoothDlg(ReceiverPtr pReceiver, qwl::Window* pParent) {
  return tessanlib::RunModal<CBluetoothDlg>(std::move(pReceiver), pParent);
}

int run_BluetoothPS(ReceiverPtr pReceiver, qwl::Window* pParent) {
  return tessanlib::RunModal<CBluetoothPS>(std::move(pReceiver), pParent);
}

int run_BluetoothSmartPS(ReceiverPtr pReceiver, qwl::Window* pParent, TerminalRequest terminal) {
  // A receiver without a module makes the sheet's constructor fail: reported, IDCANCEL.
  return tessanlib::RunReporting(pParent, L"BluetoothSmartPS", CBluetoothSmartPS::kLineConstruct, [&] {
    // Stays empty for a null terminal, so the sheet can test it before a call; calling an empty
    // std::function throws std::bad_function_call.
    std::function<void()> request;
    if (terminal) request = terminal;
    CBluetoothSmartPS sheet(std::move(pReceiver), pParent, std::move(request));
    return static_cast<int>(sheet.DoModal());
  });
}

int run_ReceiverPowerDlg(ReceiverPtr pReceiver, qwl::Window* pParent) {
  return tessanlib::RunModal<CReceiverPowerDlg>(std::move(pReceiver), pParent);
}

int run_ArvexQ4PlusPowerDlg(ReceiverPtr pReceiver, qwl::Window* pParent) {
  return tessanlib::RunModal<CArvexQ4PlusPowerDlg>(std::move(pReceiver), pParent);
}

int run_NodeW8_SIMDlg(ReceiverPtr pReceiver, qwl::Window* pParent) {
  return tessanlib::RunModal<CNodeW8_SIMDlg>(std::move(pReceiver), pParent);
}

int run_ArvexQ4Plus_SIMDlg(ReceiverPtr pReceiver, qwl::Window* pParent) {
  return tessanlib::RunModal<CArvexQ4Plus_SIMDlg>(std::move(pReceiver), pParent);
}

int run_VolumeControlDlg(ReceiverPtr pReceiver, qwl::Window* pParent) {
  return tessanlib::RunModal<CVelsk_VolumeControlDlg>(std::move(pReceiver), pParent);
}

int run_Velsk_MasterVolumeDlg(ReceiverPtr pReceiver, qwl::Window* pParent) {
  return tessanlib::RunModal<CVelsk_MasterVolumeDlg>(std::move(pReceiver), pParent);
}

int run_ELCDlg(ReceiverPtr pReceiver, qwl::Window* pParent) {
  return tessanlib::RunModal<CELCDlg>(std::move(pReceiver), pParent);
}

int run_AutoSeedDlg(ReceiverPtr pReceiver, qwl::Window* pParent) {
  return tessanlib::RunModal<CAutoSeedDlg>(std::move(pReceiver), pParent);
}

int run_AutoSeed_PointListDlg(ReceiverPtr pReceiver, qwl::Window* pParent) {
  return tessanlib::RunModal<CAutoSeed_PointListDlg>(std::move(pReceiver), pParent);
}

int run_AutoSeed_NewPointDlg(ReceiverPtr pReceiver, qwl::Window* pParent, int pointNumber) {
  return tessanlib::RunModal<CAutoSeed_NewPointDlg>(std::move(pReceiver), pParent, pointNumber);
}

int run_EnhCoordEditDlg(ReceiverPtr pReceiver, qwl::Window* pParent, corvel::zqv::POS_NEH& position) {
  return tessanlib::RunModal<CEnhCoordEditDlg>(std::move(pReceiver), pParent, position);
}

// position is open to change while offset goes through as const. run_GeoCoordEditDlg differs only
// in the window class and the type of position, so a change to the argument order here usually
// concerns it too.
int run_XyzCoordEditDlg(ReceiverPtr pReceiver, qwl::Window* pParent, corvel::zqv::POS_XYZ& position,
                        const corvel::zqv::POS_NEH& offset, bool subtractOffset) {
  return tessanlib::RunModal<CXyzCoordEditDlg>(std::move(pReceiver), pParent, position, offset, subtractOffset);
}

int run_GeoCoordEditDlg(ReceiverPtr pReceiver, qwl::Window* pParent, corvel::zqv::POS_GEO& position,
                        const corvel::zqv::POS_NEH& offset, bool subtractOffset) {
  return tessanlib::RunModal<CGeoCoordEditDlg>(std::move(pReceiver), pParent, position, offset, subtractOffset);
}

int run_PPSEventFrqPS(ReceiverPtr pReceiver, qwl::Window* pParent) {
  return tessanlib::RunModal<CPPSEventFrqPS>(std::move(pReceiver), pParent);
}

// The test comes before RunModal and before the move, so an empty pointer builds no window and
// does not switch the module state; the caller gets the same value as after a cancel.
int run_ReceiverSettingsExportWizard(ReceiverPtr pReceiver, qwl::Window* pParent) {
  // Without a receiver there is nothing to read.
  if (!pReceiver) return qwl::IDCANCEL;
  return tessanlib::RunModal<CReceiverSettingsExportWizard>(std::move(pReceiver), pParent);
}

int run_ReceiverSettingsImportWizard(ReceiverPtr pReceiver, qwl::Window* pParent) {
  // The same guard as in the export launcher: with no receiver the wizard is not constructed at
  // all.
  if (!pReceiver) return qwl::IDCANCEL;
  return tessanlib::RunModal<CReceiverSettingsImportWizard>(std::move(pReceiver), pParent);
}

// terminal goes on as the plain pointer, null included, where run_BluetoothSmartPS wraps it in a
// std::function. Nothing is caught here, so an error of the constructor reaches the caller.
int run_UniversalModemPS(std::shared_ptr<corvel::IModem> pModem, qwl::Window* pParent, TerminalRequest terminal) {
  return tessanlib::RunModal<CUniversalModemPS>(std::move(pModem), pParent, terminal);
}

// pReceiver is not tested as it is in the settings wizards, because an empty one is allowed here
// and is handed on like any other.
int run_UpdateFirmwareWizard(std::shared_ptr<corvel::IPort> pPort, ReceiverPtr pReceiver, corvel::zqv::EDev eReceiverPort,
                             qwl::Window* pParent) {
  return tessanlib::RunModal<CUpdateFirmwareWizard>(std::move(pPort), std::move(pReceiver), eReceiverPort, pParent);
}

// slot is passed on as given, so keeping it within 0 to 3 is the caller's part.
int run_ComUpdateDriverWizard(ReceiverPtr pReceiver, qwl::Window* pParent, int slot) {
  return tessanlib::RunModal<CComUpdateDriverWizard>(std::move(pReceiver), pParent, slot);
}
