#include "corvelui/DeviceInfoDlg.h"

#include <qwl/ddx.h>

#include "corvelui/CorvelUIApp.h"
#include "corvelui/DeviceResources.h"
#include "corvelui/Launchers.h"
#include "pellard/exception.h"

namespace {

const quilmet::CContextHelpRegistar kDeviceInfoDlgHelp(typeid(CDeviceInfoDlg));

struct DeviceInfoDlgLayoutRow {
  int id;
  double factors[4];
};
constexpr DeviceInfoDlgLayoutRow kDeviceInfoDlgLayout[] = {
    {IDC_NAMES_GROUP, {0, 0, 1, 0}},  {IDC_FRIENDLY_GROUP, {0, 0, 0, 0}}, {IDC_FRIENDLY_NAME, {0, 0, 1, 0}},
    {IDC_PHYSICAL_LABEL, {0, 0, 0, 0}}, {IDC_PHYSICAL_NAME, {0, 0, 1, 0}}, {IDC_CLASS_GROUP, {0, 0, 1, 1}},
    {IDC_MAJOR_LABEL, {0, 0, 0, 0}},  {IDC_MAJOR, {0, 0, 1, 0}},          {IDC_MINOR_LABEL, {0, 0, 0, 0}},
    {IDC_MINOR, {0, 0, 1, 0}},        {IDC_SERVICES_LABEL, {0, 0, 0, 0}}, {IDC_SERVICES, {0, 0, 1, 1}},
};

// Shown, in this order, for a Bluetooth device.
constexpr int kClassControls[] = {IDC_CLASS_GROUP, IDC_MAJOR_LABEL, IDC_MAJOR,    IDC_MINOR_LABEL,
                                  IDC_MINOR,       IDC_SERVICES_LABEL, IDC_SERVICES};

}  // namespace

CDeviceInfoDlg::CDeviceInfoDlg(qwl::Window* pParent, std::shared_ptr<const corvel::IPortAddr> addr)
    : CResizableDialog(IDD_DEVICE_INFO, pParent, 0, CorvelUIModule()), m_pAddr(std::move(addr)) {
  for (const auto& row : kDeviceInfoDlgLayout) {
    AddControl(row.id, row.factors[0], row.factors[1], row.factors[2], row.factors[3]);
  }
}

CDeviceInfoDlg::~CDeviceInfoDlg() = default;

void CDeviceInfoDlg::DoDataExchange(qwl::DataExchange* pDX) {
  CResizableDialog::DoDataExchange(pDX);
  qwl::DDX_Control(pDX, IDC_DEVICE_ICON, m_icon);
  qwl::DDX_Control(pDX, IDC_PHYSICAL_LABEL, m_physicalLabel);
  qwl::DDX_Control(pDX, IDC_CLASS_GROUP, m_classGroup);
  qwl::DDX_Control(pDX, IDC_FRIENDLY_NAME, m_friendly);
  qwl::DDX_Control(pDX, IDC_PHYSICAL_NAME, m_physical);
  qwl::DDX_Control(pDX, IDC_MAJOR, m_major);
  qwl::DDX_Control(pDX, IDC_MINOR, m_minor);
  qwl::DDX_Control(pDX, IDC_SERVICES, m_services);
}

qwl::BOOL CDeviceInfoDlg::OnInitDialog() {
  CResizableDialog::OnInitDialog();
  try {
    Fill();
  } catch (const pellard::CStdException& e) {
    e.ReportError(m_hWnd, pellard::MB_ICONERROR, L"DeviceInfoDlg", __LINE__);
  }
  return qwl::TRUE;
}

void CDeviceInfoDlg::Fill() {
  if (!m_pAddr) return;
  const corvel::IPortAddr& addr = *m_pAddr;
  m_icon.SetDevice(addr.GetClassOfDevice(), addr.GetType());
  m_friendly.SetWindowText(addr.GetFriendlyName());
  m_physical.SetWindowText(addr.GetPhysicalName());
  if (addr.GetType() != corvel::IPortAddr::Bluetooth) return;
  m_physicalLabel.SetWindowText(CorvelUIModule()->LoadString(IDS_ADDRESS_LABEL));
  for (int id : kClassControls) ShowDlgItem(id, true);
  pellard::ustring major, minor, services;
  corvel::IPortAddr::TranslateCOD(addr.GetClassOfDevice(), major, minor, services);
  m_major.SetWindowText(major);
  m_minor.SetWindowText(minor);
  std::vector<pellard::ustring> parts;
  services.split(L';', parts, false);
  for (const auto& part : parts) {
    if (!part.empty()) m_services.AddString(part);
  }
  m_services.SetFocus();
}

int run_DeviceInfoDlg(qwl::Window* pParent, PortAddrPtr addr) {
  QWL_MANAGE_STATE(CorvelUIModule());
  CDeviceInfoDlg dlg(pParent, std::move(addr));
  return static_cast<int>(dlg.DoModal());
}
