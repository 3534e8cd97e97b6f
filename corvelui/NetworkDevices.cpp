/*
 * Lets the user pick, add and edit TCP or UDP devices stored under numbered registry subkeys of
 * the current user. The list dialog reads all entries into rows and a map by number, and each row
 * carries its number as item data, which leads back to the address and the registry key. Add and
 * Edit run the editor dialog, write its result with WriteEntry and then rebuild the list from the
 * registry. The transport type, fixed at construction, decides which value names are used.
 */
#include "corvelui/NetworkDevices.h"

#include <qwl/ddx.h>
#include <qwl/screen.h>

#include <pellard/net.h>
#include <pellard/registry.h>

#include <set>

#include "corvelui/CorvelUIApp.h"
#include "corvelui/DeviceResources.h"
#include "corvelui/Launchers.h"

namespace {

using corvel::IPortAddr;
using pellard::HKEY_CURRENT_USER;

const quilmet::CContextHelpRegistar kNetworkDevicesListHelp(typeid(CSelectNetworkDeviceDlg));
const quilmet::CContextHelpRegistar kNetworkDevicesEditorHelp(typeid(CNetworkConnectionDlg));

pellard::ustring NetworkDevicesLoadText(unsigned id) { return CorvelUIModule()->LoadString(id); }

// The values and texts of each transport; the legacy names are read for TCP only.
struct NetworkDevicesTransportRow {
  IPortAddr::EPortType type;
  const wchar_t* port;
  const wchar_t* password;
  const wchar_t* adapter;
  // Null where the transport has no legacy name; ReadEntry tests for it before falling back.
  const wchar_t* legacyPort;
  const wchar_t* legacyPassword;
  unsigned portTitle;
};
// NetworkDevicesRowOf picks rows by position, so TCP must stay first and UDP second.
constexpr NetworkDevicesTransportRow kNetworkDevicesTransports[] = {
    {IPortAddr::TCP, L"TCPPort", L"TCPPassword", L"TCPAdapter", L"Port", L"Password", IDS_TCP_PORT},
    {IPortAddr::UDP, L"UDPPort", L"UDPPassword", L"UDPAdapter", nullptr, nullptr, IDS_UDP_PORT},
};

// Any type other than UDP is treated as TCP, here and in MakeAddress.
const NetworkDevicesTransportRow& NetworkDevicesRowOf(IPortAddr::EPortType type) {
  return type == IPortAddr::UDP ? kNetworkDevicesTransports[1] : kNetworkDevicesTransports[0];
}

// The result can be null, so the editor and the list both test it before use.
std::shared_ptr<const IPortAddr> MakeAddress(IPortAddr::EPortType type, std::wstring_view address,
                                             std::wstring_view port, std::wstring_view friendly,
                                             std::wstring_view password, std::wstring_view adapter) {
  return type == IPortAddr::UDP ? IPortAddr::CreateInstance_UDP(address, port, friendly, password, adapter)
                                : IPortAddr::CreateInstance_TCP(address, port, friendly, password, adapter);
}

// A subkey name as an entry number; a name that is not a decimal number reads as 0.
int EntryNumber(const pellard::ustring& name) {
  // Nine digits reach at most 999999999, which fits an int, so stoi cannot overflow. A longer name
  // reads as 0 like any other unusable one.
  if (name.empty() || name.size() > 9) return 0;
  for (wchar_t c : name) {
    if (c < L'0' || c > L'9') return 0;
  }
  return std::stoi(std::wstring(name));
}

// Empty text is not a number, so ComparePorts places a missing port after the numeric ones.
bool IsDecimal(const pellard::ustring& text) {
  if (text.empty()) return false;
  for (wchar_t c : text) {
    if (c < L'0' || c > L'9') return false;
  }
  return true;
}

// Reduces a difference to -1, 0 or 1, so that a wide value is not cut when it is returned as an
// int.
int NetworkDevicesSign(long long v) { return v < 0 ? -1 : v > 0 ? 1 : 0; }

// IPv4 addresses come first, in their own order; everything else, such as host names, follows by
// text without regard to case.
int CompareAddresses(const pellard::ustring& a, const pellard::ustring& b) {
  const bool v4a = pellard::ValidateIPv4(a) != 0, v4b = pellard::ValidateIPv4(b) != 0;
  if (v4a && v4b) return NetworkDevicesSign(pellard::CompareIPv4(a, b));
  if (v4a) return -1;
  if (v4b) return 1;
  return NetworkDevicesSign(a.compareNoCase(b));
}

// Numeric ports come before other texts and are ordered by value: "0080" and "443" become "80" and
// "443", and the shorter one is the smaller. Between equal lengths, text order is also numeric
// order.
int ComparePorts(const pellard::ustring& a, const pellard::ustring& b) {
  const bool na = IsDecimal(a), nb = IsDecimal(b);
  if (na && nb) {
    // Compared as digit strings of equal length, so no port overflows a number.
    const auto strip = [](const pellard::ustring& s) {
      const auto first = s.find_first_not_of(L'0');
      // A text of zeros only becomes empty, so "0" and "000" compare as equal and lie below every
      // other number.
      return first == pellard::ustring::npos ? pellard::ustring() : pellard::ustring(s.substr(first));
    };
    const pellard::ustring sa = strip(a), sb = strip(b);
    if (sa.size() != sb.size()) return sa.size() < sb.size() ? -1 : 1;
    return NetworkDevicesSign(sa.compare(sb));
  }
  if (na) return -1;
  if (nb) return 1;
  return NetworkDevicesSign(a.compareNoCase(b));
}

// All five fields count, so two entries that differ only in the adapter or password are different
// devices. FillList uses this to find the current device again after a rebuild.
bool SameDevice(const IPortAddr& a, const IPortAddr& b) {
  return a.GetPhysicalName().compareNoCase(b.GetPhysicalName()) == 0 &&
         a.GetFriendlyName().compareNoCase(b.GetFriendlyName()) == 0 &&
         a.GetService().compareNoCase(b.GetService()) == 0 && a.GetPassword().compareNoCase(b.GetPassword()) == 0 &&
         a.GetAdapter().compareNoCase(b.GetAdapter()) == 0;
}

}  // namespace

// --- the list ---------------------------------------------------------------------------------------

CSelectNetworkDeviceDlg::CSelectNetworkDeviceDlg(qwl::Window* pParent, const AuxConnectionInfo& info,
                                                 AddrPtr& result, IPortAddr::EPortType type)
    : CStoredDevicesDlg(IDD_NETWORK_DEVICES, pParent, result, L"Connect\\IPRegistry", IDR_NETWORK_DEVICES_MENU, true),
      m_info(info),
      m_type(type) {}

CSelectNetworkDeviceDlg::~CSelectNetworkDeviceDlg() = default;

void CSelectNetworkDeviceDlg::InsertColumns() {
  // The column order here must match the cell texts set in FillList and the cases in
  // CompareColumn.
  const unsigned titles[] = {IDS_FRIENDLY_NAME, IDS_NET_ADDRESS, NetworkDevicesRowOf(m_type).portTitle, IDS_LOCAL_ADAPTER};
  for (int i = 0; i < static_cast<int>(std::size(titles)); ++i)
    m_list.InsertColumn(i, NetworkDevicesLoadText(titles[i]), qwl::LVCFMT_LEFT, 0, i);
}

pellard::ustring CSelectNetworkDeviceDlg::NumberKey(unsigned number) const {
  return pellard::ustring::format(L"%ls\\%u", m_strKey.c_str(), number);
}

// Gives the lowest unused number from 1 up, so gaps are filled: with subkeys "1", "2" and "4" it
// returns 3. Names that are not numbers count as 0, which is never handed out.
unsigned CSelectNetworkDeviceDlg::NextFreeNumber() const {
  std::vector<pellard::ustring> names;
  pellard::RegEnumSubKeys(HKEY_CURRENT_USER, m_strKey, names);
  std::set<int> used;
  for (const auto& name : names) used.insert(EntryNumber(name));
  unsigned n = 1;
  while (used.count(static_cast<int>(n))) ++n;
  return n;
}

// Only the friendly name, the address and this transport's own three values are written. The port,
// password and adapter of the other transport, and the legacy values, stay in the key untouched.
void CSelectNetworkDeviceDlg::WriteEntry(unsigned number, const IPortAddr& addr) const {
  const pellard::ustring key = NumberKey(number);
  const NetworkDevicesTransportRow& row = NetworkDevicesRowOf(m_type);
  pellard::RegWriteValue(HKEY_CURRENT_USER, key, L"FriendlyName", addr.GetFriendlyName());
  pellard::RegWriteValue(HKEY_CURRENT_USER, key, L"Address", addr.GetPhysicalName());
  pellard::RegWriteValue(HKEY_CURRENT_USER, key, row.port, addr.GetService());
  // The password goes through the protected write and must be read back with the matching
  // protected read, as ReadEntry does.
  pellard::RegWriteProtectedValue(HKEY_CURRENT_USER, key, row.password, addr.GetPassword());
  pellard::RegWriteValue(HKEY_CURRENT_USER, key, row.adapter, addr.GetAdapter());
}

// The key is built from the subkey's name as it was enumerated, not from its number, so a name
// such as "007" still opens its own key.
CStoredDevicesDlg::AddrPtr CSelectNetworkDeviceDlg::ReadEntry(const pellard::ustring& name) const {
  const pellard::ustring key = pellard::ustring::format(L"%ls\\%ls", m_strKey.c_str(), name.c_str());
  const NetworkDevicesTransportRow& row = NetworkDevicesRowOf(m_type);
  pellard::ustring friendly, address, port, password, adapter;
  pellard::RegGetValue(HKEY_CURRENT_USER, key, L"FriendlyName", friendly);
  pellard::RegGetValue(HKEY_CURRENT_USER, key, L"Address", address);
  pellard::RegGetValue(HKEY_CURRENT_USER, key, row.port, port);
  pellard::RegGetProtectedValue(HKEY_CURRENT_USER, key, row.password, password);
  pellard::RegGetValue(HKEY_CURRENT_USER, key, row.adapter, adapter);
  // The legacy value is used only while the current one is empty. For TCP, an entry without
  // TCPPort but with Port "5017" gets port 5017; once WriteEntry has stored a port under TCPPort,
  // that one takes precedence.
  if (port.empty() && row.legacyPort) pellard::RegGetValue(HKEY_CURRENT_USER, key, row.legacyPort, port);
  if (password.empty() && row.legacyPassword)
    pellard::RegGetProtectedValue(HKEY_CURRENT_USER, key, row.legacyPassword, password);
  return MakeAddress(m_type, address, port, friendly, password, adapter);
}

void CSelectNetworkDeviceDlg::FillList() {
  m_list.DeleteAllItems();
  m_byNumber.clear();
  std::vector<pellard::ustring> names;
  pellard::RegEnumSubKeys(HKEY_CURRENT_USER, m_strKey, names);
  // With nothing stored yet, the address the caller came with becomes the first entry, so the list
  // does not open empty. It gets number 1, as no subkey is in use.
  if (names.empty() && m_pResult) {
    const unsigned number = NextFreeNumber();
    WriteEntry(number, *m_pResult);
    names.push_back(pellard::ustring::format(L"%u", number));
  }
  for (const auto& name : names) {
    const AddrPtr addr = ReadEntry(name);
    const int number = EntryNumber(name);
    m_byNumber[number] = addr;
    const int row = m_list.GetItemCount();
    pellard::ustring friendly, address, port, adapter;
    // An entry that gives no address still gets a row, with blank cells; Choosable and EntryKey
    // then refuse it.
    if (addr) {
      friendly = addr->GetFriendlyName();
      address = addr->GetPhysicalName();
      port = addr->GetService();
      adapter = addr->GetAdapter();
    }
    m_list.InsertItem(row, friendly, m_icons.GetImageIndex(0, IPortAddr::TCP));
    m_list.SetItemText(row, 1, address);
    m_list.SetItemText(row, 2, port);
    m_list.SetItemText(row, 3, adapter);
    // The number, unlike the row index, stays with the entry when the list is sorted.
    m_list.SetItemData(row, static_cast<std::uintptr_t>(number));
    if (m_current && addr && SameDevice(*m_current, *addr)) SelectRow(row);
  }
  FinishFill();
}

// Null covers two cases: no entry of that number, and an entry whose address could not be built.
CStoredDevicesDlg::AddrPtr CSelectNetworkDeviceDlg::Entry(std::uintptr_t number) const {
  const auto found = m_byNumber.find(static_cast<int>(number));
  return found == m_byNumber.end() ? nullptr : found->second;
}

// An entry without a port is listed and can be edited, but not chosen for a connection.
CStoredDevicesDlg::AddrPtr CSelectNetworkDeviceDlg::Choosable(int row) const {
  AddrPtr addr = Entry(m_list.GetItemData(row));
  return addr && !addr->GetService().empty() ? addr : nullptr;
}

// No key is given for a row without a readable address, so the caller must be ready for an empty
// optional.
std::optional<pellard::ustring> CSelectNetworkDeviceDlg::EntryKey(int row) const {
  const std::uintptr_t number = m_list.GetItemData(row);
  if (!Entry(number)) return std::nullopt;
  return NumberKey(static_cast<unsigned>(number));
}

int CSelectNetworkDeviceDlg::CompareColumn(std::uintptr_t data1, std::uintptr_t data2, int column) const {
  const AddrPtr a = Entry(data1), b = Entry(data2);
  // Rows without an address compare as equal to every other row.
  if (!a || !b) return 0;
  switch (column) {
    case 0:
      return NetworkDevicesSign(a->GetFriendlyName().compareNoCase(b->GetFriendlyName()));
    case 1:
      return CompareAddresses(a->GetPhysicalName(), b->GetPhysicalName());
    case 2:
      return ComparePorts(a->GetService(), b->GetService());
    case 3:
      return NetworkDevicesSign(a->GetAdapter().compareNoCase(b->GetAdapter()));
    default:
      return 0;
  }
}

// The editor starts with a null address, which leaves its fields blank. Nothing is written if it
// is cancelled.
void CSelectNetworkDeviceDlg::OnAdd() {
  AddrPtr added;
  if (run_NetworkConnectionDlg(this, m_info, added, m_type) != qwl::IDOK || !added) return;
  WriteEntry(NextFreeNumber(), *added);
  // Set before the rebuild, because FillList selects the row that matches m_current.
  m_current = added;
  FillList();
}

void CSelectNetworkDeviceDlg::OnEdit() {
  const int row = SelectedRow();
  if (row < 0) return;
  // The number is taken before the editor opens, and the result is written back under it, so an
  // edit keeps its entry's key.
  const std::uintptr_t number = m_list.GetItemData(row);
  // This is a second pointer to a const address. The editor replaces the pointer and does not
  // change the object, so after a cancel the list's own entry is still as it was.
  AddrPtr edited = Entry(number);
  if (!edited) return;
  if (run_NetworkConnectionDlg(this, m_info, edited, m_type) != qwl::IDOK || !edited) return;
  WriteEntry(static_cast<unsigned>(number), *edited);
  m_byNumber[static_cast<int>(number)] = edited;
  m_current = edited;
  FillList();
}

int run_SelectNetworkDeviceDlg(qwl::Window* pParent, const AuxConnectionInfo& info, PortAddrPtr& addr,
                               corvel::IPortAddr::EPortType type) {
  QWL_MANAGE_STATE(CorvelUIModule());
  CSelectNetworkDeviceDlg dlg(pParent, info, addr, type);
  return static_cast<int>(dlg.DoModal());
}

// --- the editor -------------------------------------------------------------------------------------

namespace {

struct NetworkDevicesEditorLayoutRow {
  int id;
  double portrait[4];
  double wide[4];
};
// The two layouts differ only in the port and password rows: each takes the full 1 in portrait,
// while in the wide form they share it, 0.5 each, with the password starting at 0.5.
constexpr NetworkDevicesEditorLayoutRow kNetworkDevicesEditorLayout[] = {
    {IDC_FRIENDLY_GROUP, {0, 0, 1, 0}, {0, 0, 1, 0}},
    {IDC_FRIENDLY_NAME, {0, 0, 1, 0}, {0, 0, 1, 0}},
    {IDC_NET_ADDRESS_GROUP, {0, 0, 1, 0}, {0, 0, 1, 0}},
    {IDC_NET_ADDRESS, {0, 0, 1, 0}, {0, 0, 1, 0}},
    {IDC_NET_PORT_GROUP, {0, 0, 1, 0}, {0, 0, 0.5, 0}},
    {IDC_NET_PORT, {0, 0, 1, 0}, {0, 0, 0.5, 0}},
    {IDC_NET_PASSWORD_GROUP, {0, 0, 1, 0}, {0.5, 0, 0.5, 0}},
    {IDC_NET_PASSWORD, {0, 0, 1, 0}, {0.5, 0, 0.5, 0}},
    {IDC_NET_ADAPTER_GROUP, {0, 0, 1, 0}, {0, 0, 1, 0}},
    {IDC_NET_ADAPTER, {0, 0, 1, 0}, {0, 0, 1, 0}},
};

}  // namespace

CNetworkConnectionDlg::CNetworkConnectionDlg(qwl::Window* pParent, const AuxConnectionInfo& /*info*/,
                                             std::shared_ptr<const IPortAddr>& result, IPortAddr::EPortType type)
    : CResizableDialog(IDD_NETWORK_CONNECTION_PORTRAIT, IDD_NETWORK_CONNECTION_WIDE, pParent, IDI_NETWORK_CONNECTION,
                       CorvelUIModule()),
      m_pResult(result),
      m_type(type) {
  m_dwFlags |= 0x4;
  // The screen's shape is read once, at construction, and selects one set of factors for all
  // controls.
  const bool wide = pellard::IsWideScreen();
  for (const auto& row : kNetworkDevicesEditorLayout) {
    const double* f = wide ? row.wide : row.portrait;
    AddControl(row.id, f[0], f[1], f[2], f[3]);
  }
}

CNetworkConnectionDlg::~CNetworkConnectionDlg() = default;

void CNetworkConnectionDlg::DoDataExchange(qwl::DataExchange* pDX) {
  CResizableDialog::DoDataExchange(pDX);
  qwl::DDX_Control(pDX, IDC_FRIENDLY_NAME, m_friendly);
  qwl::DDX_Control(pDX, IDC_NET_ADDRESS, m_address);
  qwl::DDX_Control(pDX, IDC_NET_PORT, m_port);
  qwl::DDX_Control(pDX, IDC_NET_PASSWORD, m_password);
  qwl::DDX_Control(pDX, IDC_NET_ADAPTER, m_adapter);
}

qwl::BOOL CNetworkConnectionDlg::OnInitDialog() {
  CResizableDialog::OnInitDialog();
  // For UDP the password field is disabled but is still filled below and read again in OnOK, so a
  // password already stored with the device survives an edit.
  if (m_type == IPortAddr::UDP) {
    SetDlgItemText(IDC_NET_PORT_GROUP, NetworkDevicesLoadText(IDS_UDP_PORT));
    SetDlgItemText(IDC_NET_PASSWORD_GROUP, NetworkDevicesLoadText(IDS_UDP_PASSWORD));
    EnableDlgItem(IDC_NET_PASSWORD_GROUP, false);
    m_password.EnableWindow(qwl::FALSE);
  }
  // A null address means a new device; the fields then stay as the dialog template has them.
  if (m_pResult) {
    m_friendly.SetWindowText(m_pResult->GetFriendlyName());
    m_address.SetWindowText(m_pResult->GetPhysicalName());
    m_port.SetWindowText(m_pResult->GetService());
    m_password.SetWindowText(m_pResult->GetPassword());
    m_adapter.SetWindowText(m_pResult->GetAdapter());
  }
  return qwl::TRUE;
}

void CNetworkConnectionDlg::OnOK() {
  // If the data exchange fails, the dialog stays open and the result is unchanged.
  if (!UpdateData(qwl::TRUE)) return;
  if (m_type == IPortAddr::TCP || m_type == IPortAddr::UDP) {
    auto made = MakeAddress(m_type, m_address.GetWindowText(), m_port.GetWindowText(), m_friendly.GetWindowText(),
                            m_password.GetWindowText(), m_adapter.GetWindowText());
    // A device without an address cannot be stored or reached: the user completes it first.
    if (!made) {
      m_address.SetFocus();
      return;
    }
    // Replaced only once the new address exists, so neither Cancel nor an incomplete entry alters
    // the address the dialog was given.
    m_pResult = std::move(made);
  }
  EndDialog(qwl::IDOK);
}

int run_NetworkConnectionDlg(qwl::Window* pParent, const AuxConnectionInfo& info, PortAddrPtr& addr,
                             corvel::IPortAddr::EPortType type) {
  // Comes before the dialog is built, because its constructor already refers to resources of this
  // module.
  QWL_MANAGE_STATE(CorvelUIModule());
  CNetworkConnectionDlg dlg(pParent, info, addr, type);
  return static_cast<int>(dlg.DoModal());
}
