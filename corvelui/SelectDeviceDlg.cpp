#include "corvelui/SelectDeviceDlg.h"

#include <qwl/ddx.h>
#include <qwl/screen.h>
#include <qwl/waitcursor.h>

#include <QPainter>

#include "corvelui/CorvelUIApp.h"
#include "corvelui/DeviceResources.h"
#include "corvelui/Launchers.h"
#include "quilmet/ListCtrlEx.h"

namespace {

using corvel::IPortAddr;

const quilmet::CContextHelpRegistar kSelectDeviceDlgHelp(typeid(CSelectDeviceDlg));

constexpr wchar_t kSelectDeviceDlgSource[] = L"SelectDeviceDlg";
constexpr qwl::UINT WM_SELECT_DEVICE_PORT_NOTICE = qwl::WM_APP + 2;
constexpr unsigned kSelectDeviceDlgEvents[] = {corvel::IPortLocator::EVENT_FOUND, corvel::IPortLocator::EVENT_ENDED, 9};

pellard::ustring SelectDeviceDlgLoadText(unsigned id) { return CorvelUIModule()->LoadString(id); }

// The help key's suffix per locator type.
constexpr const wchar_t* kHelpSuffix[] = {L".Serial", L".Bluetooth", L".USB", L".TCP", L".BluetoothSmart", L".UDP"};

bool IsBluetoothType(int type) { return type == IPortAddr::Bluetooth || type == IPortAddr::BluetoothSmart; }

}  // namespace

QWL_BEGIN_MESSAGE_MAP(CSelectDeviceDlg, quilmet::CResizableDialog)
m.Command(ID_REFRESH, &CSelectDeviceDlg::OnRefresh);
m.Command(ID_DEVICE_INFO, &CSelectDeviceDlg::OnDeviceInfo);
m.Command(ID_ADD, &CSelectDeviceDlg::OnAddDevice);
m.Command(qwl::ID_HELP, &CSelectDeviceDlg::OnHelpCommand);
m.UpdateCommand(ID_DEVICE_INFO, &CSelectDeviceDlg::OnUpdateDeviceInfo);
m.UpdateCommand(ID_REFRESH, &CSelectDeviceDlg::OnUpdateRefresh);
m.UpdateCommand(ID_SELECT_DEVICE, &CSelectDeviceDlg::OnUpdateSelect);
m.Notify(qwl::LVN_ITEMACTIVATE, IDC_DEVICE_LIST, &CSelectDeviceDlg::OnItemActivate);
m.Notify(qwl::LVN_ITEMCHANGED, IDC_DEVICE_LIST, &CSelectDeviceDlg::OnItemChanged);
m.Message(WM_SELECT_DEVICE_PORT_NOTICE, &CSelectDeviceDlg::OnNotice);
m.Message(qwl::WM_HELP, &CSelectDeviceDlg::OnHelpKey);
m.Message(qwl::WM_CONTEXT_HELP, &CSelectDeviceDlg::OnHelpKey);
m.OnTimer(&CSelectDeviceDlg::OnTimer);
m.Message(qwl::WM_DESTROY, &CSelectDeviceDlg::OnDestroy);
QWL_END_MESSAGE_MAP()

CSelectDeviceDlg::CSelectDeviceDlg(qwl::Window* pParent, std::shared_ptr<corvel::IPortLocator> locator,
                                   AddrPtr& result, bool showSignal)
    : CResizableDialog(IDD_SELECT_DEVICE, pParent, IDI_DEVICE_LIST, CorvelUIModule()),
      m_list(this),
      m_locator(std::move(locator)),
      m_pResult(result),
      m_bShowSignal(showSignal),
      m_icons(pellard::GetSystemMetrics(qwl::SM_CXSMICON), pellard::GetSystemMetrics(qwl::SM_CYSMICON),
              qwl::GetSysColor(qwl::COLOR_WINDOW)) {
  m_dwFlags |= 0x1 | 0x4;
  AddControl(IDC_DEVICE_LIST, 0, 0, 1, 1);
}

CSelectDeviceDlg::~CSelectDeviceDlg() { Unsubscribe(); }

void CSelectDeviceDlg::DoDataExchange(qwl::DataExchange* pDX) {
  CResizableDialog::DoDataExchange(pDX);
  qwl::DDX_Control(pDX, IDC_DEVICE_LIST, m_list);
}

qwl::BOOL CSelectDeviceDlg::OnInitDialog() {
  CResizableDialog::OnInitDialog();
  m_strCaption = GetWindowText();
  const int type = LocatorType();
  SetContextMenu(CorvelUIModule(), quilmet::MAKEINTRESOURCE(IDR_SELECT_DEVICE_MENU));
  m_list.SetExtendedStyle(qwl::LVS_EX_FULLROWSELECT | qwl::LVS_EX_SUBITEMIMAGES);
  m_list.SetImageList(&m_icons.GetImageList(), qwl::LVSIL_SMALL);
  struct ColumnRow {
    EColumn kind;
    unsigned title;
    bool shown;
  };
  const ColumnRow columns[] = {
      {COL_FRIENDLY, IDS_FRIENDLY_NAME, true},
      {COL_PHYSICAL, IsBluetoothType(type) ? IDS_BLUETOOTH_ADDRESS : IDS_PHYSICAL_NAME, true},
      {COL_RSSI, IDS_RSSI, m_bShowSignal},
      {COL_QUALITY, IDS_SIGNAL_QUALITY, m_bShowSignal},
  };
  int next = 0;
  for (const ColumnRow& c : columns) {
    if (!c.shown) continue;
    m_columns[c.kind] = m_list.InsertColumn(next, SelectDeviceDlgLoadText(c.title), qwl::LVCFMT_LEFT, 0, next);
    ++next;
  }
  m_nTimer = SetTimer(kCaptionTimer, kCaptionStepMs);
  m_bFirstSearch = true;
  if (type == IPortAddr::Bluetooth) {
    m_tip.Create(this, qwl::SIZE{0, 0}, 50000, quilmet::kToolTipBottom);
    m_strCaption = SelectDeviceDlgLoadText(IDS_SELECT_BLUETOOTH_DEVICE);
    SetWindowText(m_strCaption);
  }
  if (type == IPortAddr::BluetoothSmart) {
    // This platform has one Bluetooth LE locator kind, so every one may offer the second locator.
    try {
      m_addLocator = corvel::IPortLocator::CreateInstance(IPortAddr::BluetoothSmart, 3);
      if (m_addLocator && !m_addLocator->IsAvailable()) m_addLocator.reset();
    } catch (const pellard::CStdException&) {
      m_addLocator.reset();
    }
  }
  UpdateOkButton();
  PostMessage(qwl::WM_COMMAND, ID_REFRESH, 0);
  return qwl::TRUE;
}

void CSelectDeviceDlg::OnCustomizeContextMenuPreTranslate(qwl::HMENU menu) {
  if (!m_addLocator && menu) menu->RemoveMenu(ID_ADD, qwl::MF_BYCOMMAND);
}

CSelectDeviceDlg::AddrPtr CSelectDeviceDlg::GetDevice(int row) const {
  // The selected row of the single-selection list: its change is announced before the focus
  // follows, so the focus is not asked for.
  if (row == -1) row = m_list.GetNextItem(-1, qwl::LVNI_SELECTED);
  if (row < 0 || static_cast<std::size_t>(row) >= m_devices.size()) return {};
  return m_devices[static_cast<std::size_t>(row)];
}

void CSelectDeviceDlg::UpdateOkButton() {
  GetCaptionCtrl().EnableButton(pellard::CCaptionCtrl::kButtonOK, GetDevice(-1) ? qwl::TRUE : qwl::FALSE);
}

void CSelectDeviceDlg::OnItemChanged(qwl::NMHDR*, qwl::LRESULT* result) {
  UpdateOkButton();
  if (result) *result = 0;
}

void CSelectDeviceDlg::OnItemActivate(qwl::NMHDR*, qwl::LRESULT* result) {
  OnOK();
  if (result) *result = 0;
}

void CSelectDeviceDlg::OnUpdateDeviceInfo(qwl::CCmdUI* ui) { ui->Enable(GetDevice(-1) != nullptr); }
void CSelectDeviceDlg::OnUpdateRefresh(qwl::CCmdUI* ui) { ui->Enable(!m_locator || !m_locator->IsRunning()); }
void CSelectDeviceDlg::OnUpdateSelect(qwl::CCmdUI* ui) { ui->Enable(qwl::TRUE); }

void CSelectDeviceDlg::OnRefresh() {
  qwl::CWaitCursor wait;
  m_list.SetItemCountEx(0, quilmet::LVSICF_NOINVALIDATEALL);
  m_devices.clear();
  m_rowByName.clear();
  UpdateWindow();
  UpdateOkButton();
  try {
    unsigned options = 0;
    if (m_bFirstSearch) {
      options = corvel::IPortLocator::START_FIRST_SEARCH;
      m_bFirstSearch = false;
      m_bRetryWhenEmpty = true;
    } else {
      m_bRetryWhenEmpty = false;
      m_tip.DestroyWindow();
    }
    StartSearch(options);
    UpdateCaption();
  } catch (const pellard::CStdException& e) {
    ShowError(e, __LINE__);
  }
}

void CSelectDeviceDlg::Unsubscribe() {
  for (auto& notice : m_notices) {
    if (notice && m_locator) m_locator->Unsubscribe(notice, 0);
    notice.reset();
  }
}

void CSelectDeviceDlg::StartSearch(unsigned options) {
  qwl::CWaitCursor wait;
  StopSearch();
  // The notices of the last search must not deliver its late events twice.
  Unsubscribe();
  for (auto& notice : m_notices) notice = corvel::INoticeMsg::CreateInstance(m_hWnd, WM_SELECT_DEVICE_PORT_NOTICE, 0);
  if (!m_locator) return;
  for (std::size_t i = 0; i < std::size(kSelectDeviceDlgEvents); ++i) m_locator->Subscribe(m_notices[i], kSelectDeviceDlgEvents[i]);
  m_locator->Start(-1, options);
}

void CSelectDeviceDlg::StopSearch() {
  qwl::CWaitCursor wait;
  if (m_locator && m_locator->IsRunning()) m_locator->Stop();
}

qwl::LRESULT CSelectDeviceDlg::OnNotice(qwl::WPARAM wParam, qwl::LPARAM) {
  const unsigned event = static_cast<unsigned>(wParam & 0xFFFF);
  const std::size_t before = m_devices.size();
  try {
    AddrPtr next;
    while (m_locator && m_locator->GetNext(next) && next) {
      const pellard::ustring key = GetDeviceKey(*next);
      const auto found = m_rowByName.find(key);
      if (found == m_rowByName.end()) {
        m_rowByName.emplace(key, static_cast<int>(m_devices.size()));
        m_devices.push_back(next);
      } else {
        m_devices[static_cast<std::size_t>(found->second)] = next;
        m_list.RowChanged(found->second);
      }
    }
    if (m_devices.size() != before)
      m_list.SetItemCountEx(static_cast<int>(m_devices.size()), quilmet::LVSICF_NOINVALIDATEALL);
    if (event != corvel::IPortLocator::EVENT_ENDED) return 0;
    ++m_nEndedSearches;
    UpdateCaption();
    if (m_pResult) {
      const auto row = m_rowByName.find(GetDeviceKey(*m_pResult));
      if (row != m_rowByName.end()) {
        m_list.SetItemState(row->second, qwl::LVIS_SELECTED | qwl::LVIS_FOCUSED,
                            qwl::LVIS_SELECTED | qwl::LVIS_FOCUSED);
        m_list.EnsureVisible(row->second, qwl::FALSE);
        UpdateOkButton();
      }
    }
    quilmet::CListCtrlEx::AutosizeColumns(m_list, true);
    if (m_devices.empty() && LocatorType() == IPortAddr::Bluetooth && m_bRetryWhenEmpty) {
      // Only the first search may end in a second one: with no device near, one retry is enough.
      m_bRetryWhenEmpty = false;
      PostMessage(qwl::WM_COMMAND, ID_REFRESH, 0);
      m_tip.DestroyWindow();
    }
  } catch (const pellard::CStdException& e) {
    ShowError(e, __LINE__);
  }
  return 0;
}

void CSelectDeviceDlg::UpdateCaption() {
  pellard::ustring text;
  if (m_locator && m_locator->IsRunning()) {
    text = SelectDeviceDlgLoadText(IDS_SEARCHING) + pellard::ustring(static_cast<std::size_t>(m_nDots % 5), L'.');
    ++m_nDots;
  } else {
    text = m_strCaption;
    m_nDots = 0;
  }
  if (GetWindowText() != text) SetWindowText(text);
}

void CSelectDeviceDlg::OnTimer(std::uintptr_t id) {
  if (id == m_nTimer && m_nTimer != 0) {
    if (!m_bReporting) UpdateCaption();
    return;
  }
  Default();
}

bool CSelectDeviceDlg::CMyListCtrl::GetItem(int row, unsigned, ITEM& item) const {
  item.Clear();
  const AddrPtr addr = m_pDlg->GetDevice(row);
  if (!addr) return false;
  const int* col = m_pDlg->m_columns;
  if (col[COL_FRIENDLY] >= 0) {
    item.SetItem(static_cast<unsigned char>(col[COL_FRIENDLY]), addr->GetFriendlyName(),
                 m_pDlg->m_icons.GetImageIndex(addr->GetClassOfDevice(), addr->GetType()));
  }
  if (col[COL_PHYSICAL] >= 0) item.SetItem(static_cast<unsigned char>(col[COL_PHYSICAL]), addr->GetPhysicalName());
  if (col[COL_RSSI] >= 0)
    item.SetItem(static_cast<unsigned char>(col[COL_RSSI]), pellard::ustring::i64toa(addr->GetRSSI()));
  if (col[COL_QUALITY] >= 0) {
    item.SetItem(static_cast<unsigned char>(col[COL_QUALITY]), pellard::ustring::ui64toa(addr->GetSignalQuality()));
  }
  return true;
}

bool CSelectDeviceDlg::CSelectDeviceDlgToolTip::DrawContent(QPainter& dc, qwl::SIZE& size) {
  qwl::Window* parent = GetParent();
  if (!parent) return false;
  const pellard::ustring text = SelectDeviceDlgLoadText(IDS_STORED_DEVICES_TIP);
  qwl::CRect client;
  parent->GetClientRect(&client);
  qwl::RECT rect{0, 0, client.Width() - 2, client.Height()};
  qwl::DrawTextWin(dc, text, rect, qwl::DT_CALCRECT | qwl::DT_WORDBREAK);
  qwl::DrawTextWin(dc, text, rect, qwl::DT_WORDBREAK);
  size = {rect.right - rect.left, rect.bottom - rect.top};
  return true;
}

void CSelectDeviceDlg::OnOK() {
  qwl::CWaitCursor wait;
  try {
    StopSearch();
    if (const AddrPtr addr = GetDevice(-1)) {
      m_pResult = addr;
      EndDialog(qwl::IDOK);
    }
  } catch (const pellard::CStdException& e) {
    ShowError(e, __LINE__);
  }
}

void CSelectDeviceDlg::OnCancel() {
  m_pResult.reset();
  try {
    StopSearch();
  } catch (const pellard::CStdException&) {
    // Leaving matters more than a locator that will not stop; it stops when it is destroyed.
  }
  EndDialog(qwl::IDCANCEL);
}

void CSelectDeviceDlg::OnDeviceInfo() {
  if (const AddrPtr addr = GetDevice(-1)) run_DeviceInfoDlg(this, addr);
}

void CSelectDeviceDlg::OnAddDevice() {
  try {
    AddrPtr chosen;
    run_SelectDeviceDlg(this, corvel::IPortLocator::CreateInstance(IPortAddr::BluetoothSmart, 3), chosen, false);
  } catch (const pellard::CStdException& e) {
    ShowError(e, __LINE__);
  }
}

qwl::LRESULT CSelectDeviceDlg::OnHelpKey(qwl::WPARAM, qwl::LPARAM) {
  pellard::ustring key = L"class CSelectDeviceDlg";
  const int type = LocatorType();
  if (type >= 0 && type < static_cast<int>(std::size(kHelpSuffix))) key += kHelpSuffix[type];
  OpenHelp(this, key.c_str());
  return qwl::TRUE;
}

void CSelectDeviceDlg::OnHelpCommand() { OnHelpKey(0, 0); }

void CSelectDeviceDlg::OnDestroy() {
  try {
    StopSearch();
  } catch (const pellard::CStdException&) {
    // The window goes anyway; the locator stops when it is destroyed.
  }
  Unsubscribe();
  if (m_nTimer) {
    KillTimer(m_nTimer);
    m_nTimer = 0;
  }
  m_tip.DestroyWindow();
  CResizableDialog::OnDestroy();
}

void CSelectDeviceDlg::ShowError(const pellard::CStdException& e, int line) {
  if (m_bReporting) return;
  m_bReporting = true;
  e.ReportError(m_hWnd, pellard::MB_ICONERROR, kSelectDeviceDlgSource, line);
  m_bReporting = false;
}

int run_SelectDeviceDlg(qwl::Window* pParent, std::shared_ptr<corvel::IPortLocator> locator, PortAddrPtr& addr,
                        bool showSignal) {
  QWL_MANAGE_STATE(CorvelUIModule());
  CSelectDeviceDlg dlg(pParent, std::move(locator), addr, showSignal);
  return static_cast<int>(dlg.DoModal());
}
