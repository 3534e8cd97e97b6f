#include "corvelui/DeviceResources.h"

#include <qwl/dialogtemplate.h>
#include <qwl/listctrl.h>
#include <qwl/menu.h>
#include <qwl/wintypes.h>

#include <pellard/stringtable.h>

#include "corvelui/CorvelUIApp.h"
#include "quilmet/ResizableWnd.h"

namespace {

using namespace qwl::tmpl;
using qwl::DWORD;

const pellard::StringRow kDeviceResourcesStrings[] = {
    {IDS_SEARCHING, L"Searching"},
    {IDS_FRIENDLY_NAME, L"Friendly Name"},
    {IDS_PHYSICAL_NAME, L"Physical Name"},
    {IDS_RSSI, L"RSSI, dBm"},
    {IDS_SIGNAL_QUALITY, L"Signal Quality, %"},
    {IDS_STORED_DEVICES_TIP,
     L"Previously stored devices are shown. To update the list select Refresh from the popup menu."},
    {IDS_NET_ADDRESS, L"IP Address or Host Name"},
    {IDS_CONFIRM_DELETION, L"Confirm deletion."},
    {IDS_PIN, L"PIN"},
    {IDS_BLUETOOTH_ADDRESS, L"Bluetooth Address"},
    {IDS_SELECT_BLUETOOTH_DEVICE, L"Select Bluetooth Device"},
    {IDS_UDP_PORT, L"UDP Port"},
    {IDS_UDP_PASSWORD, L"UDP Password"},
    {IDS_TCP_PORT, L"TCP Port"},
    {IDS_ADDRESS_LABEL, L"Address:"},
    {IDS_LOCAL_ADAPTER, L"Local Adapter"},
};

// Help keys of the select-device dialog per transport, beside the class keys of the dialogs.
const quilmet::CContextHelpRegistar kSelectDeviceKeys(
    pellard::ustring(L"class CSelectDeviceDlg.Serial,class CSelectDeviceDlg.Bluetooth,class CSelectDeviceDlg.USB,"
                     L"class CSelectDeviceDlg.TCP,class CSelectDeviceDlg.BluetoothSmart,"
                     L"class CSelectDeviceDlg.UDP"));

constexpr int kWidth = 155;
constexpr int kHeight = 180;

qwl::ControlTemplate DeviceList() {
  return Control(L"", IDC_DEVICE_LIST, L"SysListView32",
                 kChild | qwl::WS_BORDER | qwl::WS_TABSTOP | qwl::LVS_REPORT | qwl::LVS_SINGLESEL |
                     qwl::LVS_SHOWSELALWAYS,
                 0, 0, kWidth, kHeight);
}

// A dialog holding only the device list.
qwl::DialogTemplate ListTemplate(unsigned id, const wchar_t* caption) {
  qwl::DialogTemplate t = LibraryDialog(id, caption, kWidth, kHeight);
  t.controls.push_back(DeviceList());
  return t;
}

qwl::ControlTemplate DeviceResourcesHidden(qwl::ControlTemplate c) {
  c.style &= ~qwl::WS_VISIBLE;
  return c;
}

qwl::DialogTemplate DeviceInfoTemplate() {
  qwl::DialogTemplate t = LibraryDialog(IDD_DEVICE_INFO, L"Device Info", kWidth, kHeight);
  constexpr DWORD kReadOnly = qwl::ES_READONLY | qwl::ES_AUTOHSCROLL;
  t.controls = {
      Control(L"", IDC_DEVICE_ICON, L"STATIC", kChild | qwl::SS_ICON, 6, 13, 20, 20),
      GroupBox(L"Device Names", IDC_NAMES_GROUP, 28, 4, 123, 50),
      LText(L"Friendly:", IDC_FRIENDLY_GROUP, 32, 17, 28, 10),
      EditText(IDC_FRIENDLY_NAME, 60, 15, 87, 13, kReadOnly),
      LText(L"Physical:", IDC_PHYSICAL_LABEL, 32, 35, 28, 10),
      EditText(IDC_PHYSICAL_NAME, 60, 33, 87, 13, kReadOnly),
      DeviceResourcesHidden(GroupBox(L"Class of Device", IDC_CLASS_GROUP, 5, 58, 145, 117)),
      DeviceResourcesHidden(LText(L"Major:", IDC_MAJOR_LABEL, 10, 71, 35, 10)),
      DeviceResourcesHidden(EditText(IDC_MAJOR, 48, 69, 97, 13, kReadOnly)),
      DeviceResourcesHidden(LText(L"Minor:", IDC_MINOR_LABEL, 10, 89, 35, 10)),
      DeviceResourcesHidden(EditText(IDC_MINOR, 48, 87, 97, 13, kReadOnly)),
      DeviceResourcesHidden(LText(L"Services:", IDC_SERVICES_LABEL, 10, 106, 40, 10)),
      DeviceResourcesHidden(ListBox(IDC_SERVICES, 10, 117, 135, 53,
                     qwl::LBS_SORT | qwl::LBS_NOTIFY | qwl::WS_BORDER |
                         qwl::WS_VSCROLL | qwl::WS_TABSTOP)),
  };
  return t;
}

// The network device editor: the port and password share a row on a wide screen.
qwl::DialogTemplate NetworkConnectionTemplate(unsigned id, int cx, bool wide) {
  qwl::DialogTemplate t = LibraryDialog(id, L"Network Connection", cx, wide ? 130 : kHeight);
  const int w = cx - 10;
  auto group = [&](const wchar_t* title, int groupId, int editId, int x, int y, int width, DWORD style) {
    t.controls.push_back(GroupBox(title, groupId, x, y, width, 28));
    t.controls.push_back(EditText(editId, x + 5, y + 11, width - 10, 13, style));
  };
  constexpr DWORD kEdit = qwl::ES_AUTOHSCROLL | qwl::WS_TABSTOP;
  group(L"Friendly Name", IDC_FRIENDLY_GROUP, IDC_FRIENDLY_NAME, 5, 2, w, kEdit);
  group(L"IP Address or Host Name", IDC_NET_ADDRESS_GROUP, IDC_NET_ADDRESS, 5, 32, w, kEdit);
  if (wide) {
    group(L"TCP Port", IDC_NET_PORT_GROUP, IDC_NET_PORT, 5, 62, w / 2 - 2, kEdit);
    group(L"TCP Password", IDC_NET_PASSWORD_GROUP, IDC_NET_PASSWORD, 5 + w / 2 + 2, 62, w - w / 2 - 2,
          kEdit | qwl::ES_PASSWORD);
    group(L"Local Adapter's IP Address, Name or MAC", IDC_NET_ADAPTER_GROUP, IDC_NET_ADAPTER, 5, 92, w, kEdit);
  } else {
    group(L"TCP Port", IDC_NET_PORT_GROUP, IDC_NET_PORT, 5, 62, w, kEdit);
    group(L"TCP Password", IDC_NET_PASSWORD_GROUP, IDC_NET_PASSWORD, 5, 92, w, kEdit | qwl::ES_PASSWORD);
    group(L"Local Adapter's IP Address, Name or MAC", IDC_NET_ADAPTER_GROUP, IDC_NET_ADAPTER, 5, 122, w, kEdit);
  }
  return t;
}

qwl::DialogTemplate BluetoothConnectionTemplate() {
  qwl::DialogTemplate t = LibraryDialog(IDD_BLUETOOTH_CONNECTION, L"Bluetooth Connection", kWidth, kHeight);
  constexpr DWORD kReadOnly = qwl::ES_READONLY | qwl::ES_AUTOHSCROLL;
  t.controls = {
      GroupBox(L"Friendly Name", IDC_FRIENDLY_GROUP, 5, 2, 145, 28),
      EditText(IDC_FRIENDLY_NAME, 10, 13, 135, 13, kReadOnly),
      GroupBox(L"Bluetooth Address", IDC_BT_ADDRESS_GROUP, 5, 32, 145, 28),
      EditText(IDC_BT_ADDRESS, 10, 43, 113, 13, kReadOnly),
      PushButton(L"...", IDC_BT_BROWSE, 126, 43, 19, 13),
      GroupBox(L"PIN", IDC_BT_PIN_GROUP, 5, 62, 145, 28),
      EditText(IDC_BT_PIN, 10, 73, 135, 13, qwl::ES_AUTOHSCROLL | qwl::ES_PASSWORD | qwl::WS_TABSTOP),
      LText(L"Leave this field empty if the device doesn't require PIN, or you want the OS to perform "
            L"authentication.",
            IDC_BT_PIN_NOTE, 5, 94, 145, 40),
  };
  return t;
}

std::shared_ptr<qwl::MenuTemplate> Popup(std::vector<qwl::MenuSpec> items) {
  return std::make_shared<qwl::MenuTemplate>(qwl::BuildMenu({{L"Popup", 0, qwl::MF_POPUP, std::move(items)}}));
}

}  // namespace

void RegisterDeviceResources(qwl::ResourceModule& module) {
  pellard::RegisterStringTable(kCorvelUIModuleName, kDeviceResourcesStrings);
  module.AddTemplate(ListTemplate(IDD_SELECT_DEVICE, L"Select Device"));
  module.AddTemplate(ListTemplate(IDD_NETWORK_DEVICES, L"My Network Devices"));
  module.AddTemplate(ListTemplate(IDD_BLUETOOTH_DEVICES, L"My Bluetooth Devices"));
  module.AddTemplate(DeviceInfoTemplate());
  module.AddTemplate(NetworkConnectionTemplate(IDD_NETWORK_CONNECTION_PORTRAIT, kWidth, false));
  module.AddTemplate(NetworkConnectionTemplate(IDD_NETWORK_CONNECTION_WIDE, 210, true));
  module.AddTemplate(BluetoothConnectionTemplate());
  // "Add Device" joins the select-device popup only where a second Bluetooth LE locator exists.
  module.AddMenu(IDR_SELECT_DEVICE_MENU, Popup({{L"Add Device", ID_ADD},
                                                {L"Select Device", ID_SELECT_DEVICE},
                                                {L"Device Info", ID_DEVICE_INFO},
                                                {L"Refresh", ID_REFRESH}}));
  module.AddMenu(IDR_NETWORK_DEVICES_MENU, Popup({{L"Add", ID_ADD},
                                                  {L"Edit", ID_EDIT},
                                                  {L"Delete", ID_DELETE},
                                                  {L"", 0, qwl::MF_SEPARATOR},
                                                  {L"Refresh", ID_REFRESH}}));
  module.AddMenu(IDR_BLUETOOTH_DEVICES_MENU, Popup({{L"Add", ID_ADD}, {L"Edit", ID_EDIT}, {L"Delete", ID_DELETE}}));
}

qwl::DialogTemplate LibraryDialog(unsigned id, const wchar_t* caption, int cx, int cy) {
  return qwl::tmpl::Dialog(id, cx, cy, caption);
}
