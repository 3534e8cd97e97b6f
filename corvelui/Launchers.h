// The library's launchers: every dialog of the library is reached through one of these. Each
// makes the library's resource module current for the call (the caller's is back when it returns
// or an exception leaves it), builds its dialog on its own stack with the parent and the
// arguments, runs it modally and returns the modal result: 1 success (out-arguments set), 2 the
// user's cancel, 3 a detecting dialog's or the transfer's failure. Arguments by value are the
// dialog's own for its life; references marked "out" are filled by the dialog.
//
// Thread safety: the caller's UI thread; a launcher returns when its dialog has closed.
#pragma once

#include <memory>

#include "corvel/AuxConnectionInfo.h"
#include "corvel/IDeviceDescription.h"
#include "corvel/IPort.h"
#include "corvel/IPortAddr.h"
#include "corvel/IPortLocator.h"
#include "corvel/IPropertySet.h"
#include "corvel/IReceiver.h"
#include "pellard/ustring.h"
#include "rcvlib/zqv/tables.h"

namespace qwl {
class Window;
}
namespace corvel {
class IModem;
}

using PortAddrPtr = std::shared_ptr<const corvel::IPortAddr>;
using DeviceDescriptionPtr = std::shared_ptr<const corvel::IDeviceDescription>;

// Device choice and editing: 1 with the chosen (edited) address, 2 with it emptied (unchanged).
int run_SelectDeviceDlg(qwl::Window* pParent, std::shared_ptr<corvel::IPortLocator> locator, PortAddrPtr& addr,
                        bool showSignal);
int run_SelectNetworkDeviceDlg(qwl::Window* pParent, const AuxConnectionInfo& info, PortAddrPtr& addr,
                               corvel::IPortAddr::EPortType type);
int run_SelectBluetoothDeviceDlg(qwl::Window* pParent, PortAddrPtr& addr);
int run_NetworkConnectionDlg(qwl::Window* pParent, const AuxConnectionInfo& info, PortAddrPtr& addr,
                             corvel::IPortAddr::EPortType type);
int run_BluetoothConnectionDlg(qwl::Window* pParent, PortAddrPtr& addr);

// Detection: 1 detected (out set), 2 cancelled or not identified, 3 error or no answer.
int run_DetectingReceiverDlg(qwl::Window* pParent, const AuxConnectionInfo& info,
                             std::shared_ptr<corvel::IPort> port, DeviceDescriptionPtr& description);
int run_DetectingReceiverDlg(qwl::Window* pParent, const AuxConnectionInfo& info,
                             std::shared_ptr<corvel::IReceiver> receiver, corvel::zqv::EDev receiverPort,
                             DeviceDescriptionPtr& description);
int run_DetectingIntModemDlg(qwl::Window* pParent, const AuxConnectionInfo& info,
                             std::shared_ptr<corvel::IReceiver> receiver, corvel::zqv::EDev receiverPort,
                             std::shared_ptr<const corvel::IModem> primary, DeviceDescriptionPtr& description);
int run_DetectingExtModemDlg(qwl::Window* pParent, const AuxConnectionInfo& info,
                             std::shared_ptr<corvel::IPort> port, std::shared_ptr<const corvel::IModem> primary,
                             DeviceDescriptionPtr& description);
// 1 when a modem was created and opened (out set), 2 after Cancel or an error.
int run_ModemManualSelectionDlg(qwl::Window* pParent, const AuxConnectionInfo& info,
                                std::shared_ptr<corvel::IPort> port, std::shared_ptr<corvel::IReceiver> receiver,
                                corvel::zqv::EDev receiverPort, std::shared_ptr<corvel::IModem>& modem);

// Connecting, in the contexts "Terminal", "Receiver", "Modem" and "Pyrelo": 1 when the port (and
// the receiver or modem) is open.
int run_ConnectDlg(qwl::Window* pParent, AuxConnectionInfo& info, std::shared_ptr<corvel::IPort>& port);
int run_ConnectToReceiverDlg(qwl::Window* pParent, AuxConnectionInfo& info, std::shared_ptr<corvel::IPort>& port,
                             std::shared_ptr<corvel::IReceiver>& receiver);
int run_ConnectToModemDlg(qwl::Window* pParent, AuxConnectionInfo& info, std::shared_ptr<corvel::IPort>& port,
                          std::shared_ptr<corvel::IReceiver>& receiver, std::shared_ptr<corvel::IModem>& modem);
int run_ConnectPyreloDlg(qwl::Window* pParent, AuxConnectionInfo& info, std::shared_ptr<corvel::IPort>& port,
                         std::shared_ptr<corvel::IReceiver>& receiver);

// Tools on an open port or a device.
int run_EscapeDlg(qwl::Window* pParent, std::shared_ptr<corvel::IPort> port);
int run_DeviceInfoDlg(qwl::Window* pParent, PortAddrPtr addr);
// 1 after OK (the edits are in the set), 2 after Cancel (the set is as it was).
int run_PropertiesDlg(qwl::Window* pParent, std::shared_ptr<corvel::IPropertySet> properties,
                      pellard::ustring caption);
// The third argument is reserved (callers pass 0).
int run_TerminalDlg(qwl::Window* pParent, std::shared_ptr<corvel::IPort> port, int reserved = 0);
// 1 after Commit, 2 after Discard, 3 after an error (the target is then as it was).
int run_ImportPropertiesDlg(qwl::Window* pParent, std::shared_ptr<corvel::IPropertySet>& target,
                            std::shared_ptr<corvel::IPropertySet>& imported, bool flag);
// 1 done, 2 cancelled, 3 failed.
int run_XMODEMFileTransferDlg(qwl::Window* pParent, std::shared_ptr<corvel::IPort> port, pellard::ustring path);
