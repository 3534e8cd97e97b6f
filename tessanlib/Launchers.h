// The kernel library's exported launchers: every dialog, sheet and wizard that the program or
// another window opens is reached through one of these, by name. Each runs its window modally in
// the library's module state (LauncherRun.h) and returns the modal result unchanged: 4 asks the
// caller to disconnect and connect again, 3 to disconnect; any other value leaves the connection
// as it is. Exceptions of a window's construction or run reach the caller (after the window is
// gone and the caller's module state is back), except where a launcher says otherwise. Shared
// pointers are copied into the window and released when the launcher returns; the parent may be
// null.
//
// Thread safety: the caller's UI thread; a launcher returns when its window has closed.
#pragma once

#include <map>
#include <memory>
#include <vector>

#include "corvel/IPort.h"
#include "corvel/IReceiver.h"
#include "pellard/ustring.h"
#include "rcvlib/zqv/positions.h"
#include "rcvlib/zqv/schedule.h"
#include "rcvlib/zqv/tables.h"
#include "tavrin/transfer/IFileCopier.h"
#include "tessanlib/explorer/ProgressInfo.h"

struct AdvancedRTKStruct;
namespace qwl {
class Window;
}
namespace corvel {
class IModem;
}
namespace tessanlib {
class CTPLFile;
}

using ReceiverPtr = std::shared_ptr<corvel::IReceiver>;
using CommandLineArguments = std::map<pellard::ustring, pellard::ustring>;
using TerminalRequest = void (*)();

// --- without a receiver ------------------------------------------------------------------------------
int run_ChannelsListDlg(qwl::Window* pParent, const std::vector<double>& channels, std::vector<double>& chosen);
int run_Soren2_CreateCCFDlg(qwl::Window* pParent);
int run_Soren2_CreateDCFDlg(qwl::Window* pParent);
int run_CreateDCLFDlg(qwl::Window* pParent);
int run_CreateRCLFDlg(qwl::Window* pParent);
int run_CreateMCFDlg(qwl::Window* pParent);
int run_CompassCalibrationDlg(qwl::Window* pParent);
int run_BackpackToolsPS(qwl::Window* pParent);
// Reports an error of its sheet (source TessanLib, line 713, over the parent or no owner) and
// returns IDCANCEL.
int run_LumoToolsPS(qwl::Window* pParent);
int run_SetupPS(qwl::Window* pParent);

// Command-line tools: the exit code is written by the tool only.
int run_CLTHelpDlg(qwl::Window* pParent, int& exitCode);
int run_CLTRcvSendScript(qwl::Window* pParent, int& exitCode, const CommandLineArguments& arguments);
int run_CLTPyreloDlg(qwl::Window* pParent, int& exitCode, const CommandLineArguments& arguments);
int run_CLTDCFPyreloDlg(qwl::Window* pParent, int& exitCode, const CommandLineArguments& arguments);
int run_CLTCCFPyreloDlg(qwl::Window* pParent, int& exitCode, const CommandLineArguments& arguments);
int run_CLTNMPyreloDlg(qwl::Window* pParent, int& exitCode, const CommandLineArguments& arguments);
int run_CLTModemInitializerDlg(qwl::Window* pParent, int& exitCode, const CommandLineArguments& arguments);
// The selected template of file installed into its slot: 1 installed, 3 failed, 2 cancelled or the
// receiver's connection ended. The exit code is not touched.
int run_CLTInstallDriverDlg(ReceiverPtr pReceiver, tessanlib::CTPLFile& file, qwl::Window* pParent, int& exitCode);

// --- on a receiver -----------------------------------------------------------------------------------
int run_ReceiverInfoDlg(ReceiverPtr pReceiver, qwl::Window* pParent);
int run_ToolsDlg(ReceiverPtr pReceiver, qwl::Window* pParent);
int run_ReceiverStatusPS(ReceiverPtr pReceiver, qwl::Window* pParent);
int run_SatellitesPS(ReceiverPtr pReceiver, qwl::Window* pParent);
int run_TrackingPositioningPS(ReceiverPtr pReceiver, qwl::Window* pParent);
// The advanced RTK settings of the record; it changes only on IDOK. Sends nothing to the receiver.
int run_PositioningAdvancedRTKDlg(ReceiverPtr pReceiver, qwl::Window* pParent, AdvancedRTKStruct& record);
int run_ReceiverPortsPS(ReceiverPtr pReceiver, qwl::Window* pParent);
int run_ModemsDlg(ReceiverPtr pReceiver, qwl::Window* pParent);
int run_NetworkPS(ReceiverPtr pReceiver, qwl::Window* pParent);
// The number of pages the network sheet would show for the receiver; 0 when its page list fails.
int run_NetworkPS_PageCount(ReceiverPtr pReceiver, qwl::Window* pParent);
int run_NtripPS(ReceiverPtr pReceiver, qwl::Window* pParent);
int run_NotificationsPS(ReceiverPtr pReceiver, qwl::Window* pParent);
int run_ReceiverFileExplorerPS(ReceiverPtr pReceiver, qwl::Window* pParent);
// The progress window over the caller's routines; the window keeps its own copy of info.
int run_ProgressDlg(ReceiverPtr pReceiver, qwl::Window* pParent, PROGRESS_INFO info);
int run_CopyFilesDlg(ReceiverPtr pReceiver, qwl::Window* pParent, const std::vector<pellard::ustring>& files,
                     const wchar_t* folder);
int run_CopyFilesUMSDlg(ReceiverPtr pReceiver, qwl::Window* pParent, const std::vector<pellard::ustring>& files);
int run_CopyFileDlg(ReceiverPtr pReceiver, qwl::Window* pParent, const wchar_t* source, const wchar_t* target,
                    corvel::IFileCopier::EDirection direction);
int run_UMSDeviceInfoDlg(ReceiverPtr pReceiver, qwl::Window* pParent);
int run_LoggingMessagesDlg(ReceiverPtr pReceiver, qwl::Window* pParent, const wchar_t* session,
                           const std::vector<pellard::ustring>& messages);
int run_MessageListDlg(ReceiverPtr pReceiver, qwl::Window* pParent, std::vector<corvel::zqv::MSG>& messages);
int run_RcvMessageMulListDlg(ReceiverPtr pReceiver, qwl::Window* pParent, std::vector<corvel::zqv::MSG>& messages);
int run_RcvMessagesDlg(ReceiverPtr pReceiver, qwl::Window* pParent, corvel::zqv::MSG_SCHEDULE& schedule);
int run_RcvMessageDlg(ReceiverPtr pReceiver, qwl::Window* pParent, corvel::zqv::MSG& message);
int run_SiteConfigurationDlg(ReceiverPtr pReceiver, qwl::Window* pParent);
int run_BluetoothDlg(ReceiverPtr pReceiver, qwl::Window* pParent);
int run_BluetoothPS(ReceiverPtr pReceiver, qwl::Window* pParent);
int run_BluetoothSmartPS(ReceiverPtr pReceiver, qwl::Window* pParent, TerminalRequest terminal);
int run_ReceiverPowerDlg(ReceiverPtr pReceiver, qwl::Window* pParent);
int run_ArvexQ4PlusPowerDlg(ReceiverPtr pReceiver, qwl::Window* pParent);
int run_NodeW8_SIMDlg(ReceiverPtr pReceiver, qwl::Window* pParent);
int run_ArvexQ4Plus_SIMDlg(ReceiverPtr pReceiver, qwl::Window* pParent);
int run_VolumeControlDlg(ReceiverPtr pReceiver, qwl::Window* pParent);
int run_Velsk_MasterVolumeDlg(ReceiverPtr pReceiver, qwl::Window* pParent);
int run_ELCDlg(ReceiverPtr pReceiver, qwl::Window* pParent);
int run_AutoSeedDlg(ReceiverPtr pReceiver, qwl::Window* pParent);
int run_AutoSeed_PointListDlg(ReceiverPtr pReceiver, qwl::Window* pParent);
int run_AutoSeed_NewPointDlg(ReceiverPtr pReceiver, qwl::Window* pParent, int pointNumber);
int run_EnhCoordEditDlg(ReceiverPtr pReceiver, qwl::Window* pParent, corvel::zqv::POS_NEH& position);
int run_XyzCoordEditDlg(ReceiverPtr pReceiver, qwl::Window* pParent, corvel::zqv::POS_XYZ& position,
                        const corvel::zqv::POS_NEH& offset, bool flag);
int run_GeoCoordEditDlg(ReceiverPtr pReceiver, qwl::Window* pParent, corvel::zqv::POS_GEO& position,
                        const corvel::zqv::POS_NEH& offset, bool flag);
int run_PPSEventFrqPS(ReceiverPtr pReceiver, qwl::Window* pParent);
int run_ReceiverSettingsExportWizard(ReceiverPtr pReceiver, qwl::Window* pParent);
int run_ReceiverSettingsImportWizard(ReceiverPtr pReceiver, qwl::Window* pParent);

// --- other first arguments ---------------------------------------------------------------------------
int run_UniversalModemPS(std::shared_ptr<corvel::IModem> pModem, qwl::Window* pParent, TerminalRequest terminal);
// The receiver may be empty; receiverPort is the port of the receiver behind which the device sits
// (0: the device is on the handheld's port).
int run_UpdateFirmwareWizard(std::shared_ptr<corvel::IPort> pPort, ReceiverPtr pReceiver,
                             corvel::zqv::EDev receiverPort, qwl::Window* pParent);

// --- communication drivers ---------------------------------------------------------------------------
// The driver update wizard for the receiver's communication slot (0 to 3): ID_WIZFINISH (12325)
// after a completed installation, IDCANCEL otherwise.
int run_ComUpdateDriverWizard(ReceiverPtr pReceiver, qwl::Window* pParent, int slot);
