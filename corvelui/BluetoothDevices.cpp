#include "corvelui/BluetoothDevices.h"

#include <qwl/ddx.h>
#include <qwl/screen.h>

#include <pellard/registry.h>

#include "corvel/IPortLocator.h"
#include "corvelui/CorvelUIApp.h"
#include "corvelui/DeviceResources.h"
#include "corvelui/Launchers.h"

namespace {

using corvel::CBluetoothPortAddr;
using corvel::IPortAddr;
using pellard::HKEY_CURRENT_USER;

const quilmet::CContextHelpRegistar kBluetoothDevicesListHelp(typeid(CSelectBluetoothDeviceDlg));
const quilmet::CContextHelpRegistar kBluetoothDevicesEditorHelp(typeid(CBluetoothConnectionDlg));

pellard::ustring BluetoothDevicesLoadText(unsigned id) { return CorvelUIModule()->LoadString(id); }

int BluetoothDevicesSign(int v) { return v < 0 ? -1 : v > 0 ? 1 : 0; }

// The numeric value of an address text; a text that does not read sorts as 0.
std::uint64_t BluetoothDevicesAddressValue(const pellard::ustring& text) {
  try {
    return CBluetoothPortAddr::Str2BluetoothAddr(text);
  } catch (const pellard::CStdException&) {
    return 0;
  }
}

}  // namespace

// --- the list ---------------------------------------------------------------------------------------

CSelectBluetoothDeviceDlg::CSelectBluetoothDeviceDlg(qwl::Window* pParent, AddrPtr& result)
    : CStoredDevicesDlg(IDD_BLUETOOTH_DEVICES, pParent, result, L"Connect\\BtRegistry", IDR_BLUETOOTH_DEVICES_MENU,
                        false) {}

CSelectBluetoothDeviceDlg::~CSelectBluetoothDeviceDlg() = default;

void CSelectBluetoothDeviceDlg::InsertColumns() {
  qwl::CRect client;
  m_list.GetClientRect(&client);
  const int w = client.Width() - pellard::GetSystemMetrics(qwl::SM_CXVSCROLL);
  struct Column {
    unsigned title;
    int percent;
  };
  constexpr Column kColumns[] = {{IDS_FRIENDLY_NAME, 40}, {IDS_BLUETOOTH_ADDRESS, 40}, {IDS_PIN, 20}};
  for (int i = 0; i < static_cast<int>(std::size(kColumns)); ++i)
    m_list.InsertColumn(i, BluetoothDevicesLoadText(kColumns[i].title), qwl::LVCFMT_LEFT, w * kColumns[i].percent / 100, i);
}

pellard::ustring CSelectBluetoothDeviceDlg::DeviceKey(const pellard::ustring& address) const {
  return pellard::ustring::format(L"%ls\\%ls", m_strKey.c_str(), address.c_str());
}

void CSelectBluetoothDeviceDlg::WriteEntry(const IPortAddr& addr) const {
  const pellard::ustring key = DeviceKey(addr.GetPhysicalName());
  pellard::RegWriteValue(HKEY_CURRENT_USER, key, L"FriendlyName", addr.GetFriendlyName());
  pellard::RegWriteProtectedValue(HKEY_CURRENT_USER, key, L"PIN", addr.GetPassword());
  pellard::RegWriteValue(HKEY_CURRENT_USER, key, L"COD", static_cast<std::uint32_t>(addr.GetClassOfDevice()));
}

void CSelectBluetoothDeviceDlg::FillList() {
  m_list.DeleteAllItems();
  m_byAddress.clear();
  m_numbers.clear();
  std::vector<pellard::ustring> names;
  pellard::RegEnumSubKeys(HKEY_CURRENT_USER, m_strKey, names);
  if (names.empty() && m_pResult) {
    WriteEntry(*m_pResult);
    names.push_back(m_pResult->GetPhysicalName());
  }
  int number = 0;
  for (const auto& name : names) {
    const pellard::ustring key = DeviceKey(name);
    pellard::ustring friendly, pin;
    std::uint32_t cod = 0xFFFFFFFFu;
    pellard::RegGetValue(HKEY_CURRENT_USER, key, L"FriendlyName", friendly);
    pellard::RegGetProtectedValue(HKEY_CURRENT_USER, key, L"PIN", pin);
    pellard::RegGetValue(HKEY_CURRENT_USER, key, L"COD", cod, 0xFFFFFFFFu);
    AddrPtr addr;
    try {
      addr = IPortAddr::CreateInstance_BluetoothClassic(name, cod, friendly, pin.empty() ? nullptr : pin.c_str(), 0, 0);
    } catch (const pellard::CStdException&) {
      // A key whose name is no Bluetooth address names no device; it is left out of the list.
      continue;
    }
    m_byAddress[name] = addr;
    const int row = m_list.GetItemCount();
    m_list.InsertItem(row, friendly, m_icons.GetImageIndex(cod, IPortAddr::Bluetooth));
    m_list.SetItemText(row, 1, name);
    m_list.SetItemText(row, 2, pin.empty() ? L"" : kPinMask);
    m_list.SetItemData(row, static_cast<std::uintptr_t>(number));
    m_numbers[number] = name;
    ++number;
    if (m_current && m_current->GetPhysicalName() == name) SelectRow(row);
  }
  FinishFill();
}

CStoredDevicesDlg::AddrPtr CSelectBluetoothDeviceDlg::DeviceOfData(std::uintptr_t data) const {
  const auto number = m_numbers.find(static_cast<int>(data));
  if (number == m_numbers.end()) return nullptr;
  const auto device = m_byAddress.find(number->second);
  return device == m_byAddress.end() ? nullptr : device->second;
}

CStoredDevicesDlg::AddrPtr CSelectBluetoothDeviceDlg::DeviceOfRow(int row) const {
  const auto device = m_byAddress.find(m_list.GetItemText(row, 1));
  return device == m_byAddress.end() ? nullptr : device->second;
}

CStoredDevicesDlg::AddrPtr CSelectBluetoothDeviceDlg::Choosable(int row) const { return DeviceOfRow(row); }

std::optional<pellard::ustring> CSelectBluetoothDeviceDlg::EntryKey(int row) const {
  if (!DeviceOfRow(row)) return std::nullopt;
  return DeviceKey(m_list.GetItemText(row, 1));
}

int CSelectBluetoothDeviceDlg::CompareColumn(std::uintptr_t data1, std::uintptr_t data2, int column) const {
  const AddrPtr a = DeviceOfData(data1), b = DeviceOfData(data2);
  if (!a || !b) return 0;
  switch (column) {
    case 0:
      return BluetoothDevicesSign(a->GetFriendlyName().compareNoCase(b->GetFriendlyName()));
    case 1: {
      const std::uint64_t va = BluetoothDevicesAddressValue(a->GetPhysicalName()), vb = BluetoothDevicesAddressValue(b->GetPhysicalName());
      return va < vb ? -1 : va > vb ? 1 : 0;
    }
    case 2: {
      const bool pa = !a->GetPassword().empty(), pb = !b->GetPassword().empty();
      return pa == pb ? 0 : pa ? 1 : -1;
    }
    default:
      return 0;
  }
}

void CSelectBluetoothDeviceDlg::OnAdd() {
  AddrPtr added;
  if (run_BluetoothConnectionDlg(this, added) != qwl::IDOK || !added) return;
  WriteEntry(*added);
  m_current = added;
  FillList();
}

void CSelectBluetoothDeviceDlg::OnEdit() {
  const int row = SelectedRow();
  if (row < 0) return;
  const pellard::ustring oldName = m_list.GetItemText(row, 1);
  const AddrPtr device = DeviceOfRow(row);
  if (!device) return;
  AddrPtr edited = device;
  if (run_BluetoothConnectionDlg(this, edited) != qwl::IDOK || !edited) return;
  // The new entry first: should anything fail after it, the device is still stored once.
  WriteEntry(*edited);
  if (edited->GetPhysicalName() != device->GetPhysicalName())
    pellard::RegDeleteKeyW(HKEY_CURRENT_USER, DeviceKey(device->GetPhysicalName()));
  m_byAddress.erase(oldName);
  m_byAddress[edited->GetPhysicalName()] = edited;
  m_current = edited;
  FillList();
}

int run_SelectBluetoothDeviceDlg(qwl::Window* pParent, PortAddrPtr& addr) {
  QWL_MANAGE_STATE(CorvelUIModule());
  CSelectBluetoothDeviceDlg dlg(pParent, addr);
  return static_cast<int>(dlg.DoModal());
}

// --- the editor -------------------------------------------------------------------------------------

namespace {

struct BluetoothDevicesEditorLayoutRow {
  int id;
  double factors[4];
};
constexpr BluetoothDevicesEditorLayoutRow kBluetoothDevicesEditorLayout[] = {
    {IDC_FRIENDLY_GROUP, {0, 0, 1, 0}}, {IDC_FRIENDLY_NAME, {0, 0, 1, 0}}, {IDC_BT_ADDRESS_GROUP, {0, 0, 1, 0}},
    {IDC_BT_ADDRESS, {0, 0, 1, 0}},     {IDC_BT_PIN_GROUP, {0, 0, 1, 0}},  {IDC_BT_PIN, {0, 0, 1, 0}},
    {IDC_BT_PIN_NOTE, {0, 0, 1, 0}},    {IDC_BT_BROWSE, {1, 0, 0, 0}},
};

}  // namespace

QWL_BEGIN_MESSAGE_MAP(CBluetoothConnectionDlg, quilmet::CResizableDialog)
m.Control(qwl::BN_CLICKED, IDC_BT_BROWSE, &CBluetoothConnectionDlg::OnBrowse);
QWL_END_MESSAGE_MAP()

CBluetoothConnectionDlg::CBluetoothConnectionDlg(qwl::Window* pParent, std::shared_ptr<const IPortAddr>& result)
    : CResizableDialog(IDD_BLUETOOTH_CONNECTION, pParent, IDI_BLUETOOTH_CONNECTION, CorvelUIModule()),
      m_pResult(result) {
  m_dwFlags |= 0x1 | 0x4;
  for (const auto& row : kBluetoothDevicesEditorLayout) {
    AddControl(row.id, row.factors[0], row.factors[1], row.factors[2], row.factors[3]);
  }
}

CBluetoothConnectionDlg::~CBluetoothConnectionDlg() = default;

void CBluetoothConnectionDlg::DoDataExchange(qwl::DataExchange* pDX) {
  CResizableDialog::DoDataExchange(pDX);
  qwl::DDX_Control(pDX, IDC_FRIENDLY_NAME, m_friendly);
  qwl::DDX_Control(pDX, IDC_BT_ADDRESS, m_address);
  qwl::DDX_Control(pDX, IDC_BT_PIN, m_pin);
}

void CBluetoothConnectionDlg::ShowDevice() {
  GetCaptionCtrl().EnableButton(pellard::CCaptionCtrl::kButtonOK, m_addr ? qwl::TRUE : qwl::FALSE);
  if (!m_addr) return;
  m_friendly.SetWindowText(m_addr->GetFriendlyName());
  m_address.SetWindowText(m_addr->GetPhysicalName());
}

qwl::BOOL CBluetoothConnectionDlg::OnInitDialog() {
  CResizableDialog::OnInitDialog();
  m_addr = m_pResult;
  if (m_addr) m_pin.SetWindowText(m_addr->GetPassword());
  ShowDevice();
  return qwl::TRUE;
}

void CBluetoothConnectionDlg::OnBrowse() {
  try {
    std::shared_ptr<const IPortAddr> chosen;
    const auto locator = corvel::IPortLocator::CreateInstance(IPortAddr::Bluetooth, 1);
    if (run_SelectDeviceDlg(this, locator, chosen, false) != qwl::IDOK) return;
    m_addr = chosen;
    ShowDevice();
  } catch (const pellard::CStdException& e) {
    e.ReportError(m_hWnd, pellard::MB_ICONERROR, L"BluetoothConnectionDlg", __LINE__);
  }
}

void CBluetoothConnectionDlg::OnOK() {
  if (!UpdateData(qwl::TRUE) || !m_addr) return;
  const pellard::ustring pin = m_pin.GetWindowText();
  try {
    m_pResult = IPortAddr::CreateInstance_BluetoothClassic(m_addr->GetPhysicalName(), m_addr->GetClassOfDevice(),
                                                           m_addr->GetFriendlyName(),
                                                           pin.empty() ? nullptr : pin.c_str(), 0, 0);
  } catch (const pellard::CStdException& e) {
    e.ReportError(m_hWnd, pellard::MB_ICONERROR, L"BluetoothConnectionDlg", __LINE__);
    return;
  }
  EndDialog(qwl::IDOK);
}

int run_BluetoothConnectionDlg(qwl::Window* pParent, PortAddrPtr& addr) {
  QWL_MANAGE_STATE(CorvelUIModule());
  CBluetoothConnectionDlg dlg(pParent, addr);
  return static_cast<int>(dlg.DoModal());
}
