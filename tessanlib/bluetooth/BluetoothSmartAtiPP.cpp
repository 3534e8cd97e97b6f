#include "tessanlib/bluetooth/BluetoothSmartAtiPP.h"

#include <cmath>

#include <pellard/winconst.h>

#include "qwl/ddx.h"
#include "qwl/screen.h"
#include "tessanlib/TessanLibApp.h"
#include "tessanlib/bluetooth/ModuleResources.h"
#include "tessanlib/bluetooth/ModuleTask.h"

namespace {

using namespace tessanlib::bluetooth;

constexpr wchar_t kBluetoothSmartAtiPPSource[] = L"BluetoothSmartAtiPP";
constexpr qwl::DWORD kFullRowSelect = 0x20;

const quilmet::CContextHelpRegistar kBluetoothSmartAtiPPHelp(typeid(CBluetoothSmartAtiPP));

}  // namespace

CBluetoothSmartAtiPP::CBluetoothSmartAtiPP(ReceiverPtr receiver, CBluetoothSmartEngine* engine)
    : CTessanPropertyPage((EnsureModuleResources(), std::move(receiver)), IDD_BLE_INFORMATION), m_pEngine(engine) {
  AddControl(int(IDC_BLE_LIST), 0, 0, 1, 1);
}

void CBluetoothSmartAtiPP::DoDataExchange(qwl::DataExchange* pDX) {
  CTessanPropertyPage::DoDataExchange(pDX);
  qwl::DDX_Control(pDX, int(IDC_BLE_LIST), m_list);
}

qwl::BOOL CBluetoothSmartAtiPP::OnInitDialog() {
  CTessanPropertyPage::OnInitDialog();
  m_list.SetExtendedStyle(kFullRowSelect);
  const int width = static_cast<int>(std::lround(kColumnWidth * pellard::GetScaleFactor()));
  m_list.InsertColumn(0, g_TessanLibApp.XLoadString(IDS_PROPERTY), qwl::LVCFMT_LEFT, width);
  m_list.InsertColumn(1, g_TessanLibApp.XLoadString(IDS_VALUE_COLUMN), qwl::LVCFMT_LEFT, width);
  return qwl::TRUE;
}

qwl::BOOL CBluetoothSmartAtiPP::OnSetActive() {
  m_list.DeleteAllItems();
  try {
    std::vector<ModuleSetting> listing;
    RunModuleTask(this, g_TessanLibApp.XLoadString(IDS_BLE_CAPTION), m_pEngine->Bridge(),
                  [&] { m_pEngine->GetIdentification(listing); });
    for (const ModuleSetting& s : listing) {
      const int row = m_list.InsertItem(m_list.GetItemCount(), s.key);
      m_list.SetItemText(row, 1, s.value);
    }
    for (int column = 0; column < 2; ++column) m_list.SetColumnWidth(column, qwl::LVSCW_AUTOSIZE_USEHEADER);
  } catch (const pellard::CStdException& e) {
    e.ReportError(m_hWnd, pellard::MB_ICONERROR, kBluetoothSmartAtiPPSource);
    TellIfLinkLost(m_pEngine->Bridge());
    EndWindow(qwl::IDCANCEL);
  }
  return CTessanPropertyPage::OnSetActive();
}
