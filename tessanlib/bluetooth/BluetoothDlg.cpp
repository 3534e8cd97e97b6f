#include "tessanlib/bluetooth/BluetoothDlg.h"

#include <qwl/msgbox.h>

#include <pellard/winconst.h>

#include "qwl/ddx.h"
#include "qwl/screen.h"
#include "rcvlib/mate/mate.h"
#include "tessanlib/TessanLibApp.h"
#include "tessanlib/bluetooth/BluetoothDetection.h"
#include "tessanlib/bluetooth/BluetoothPS.h"
#include "tessanlib/bluetooth/BluetoothResources.h"
#include "tessanlib/bluetooth/ModuleResources.h"
#include "tessanlib/bluetooth/ModuleTask.h"
#include "tessanlib/bluetooth/Velsk_BluetoothDlg.h"

namespace {
using namespace tessanlib::bluetooth;
constexpr wchar_t kBluetoothDlgSource[] = L"BluetoothDlg";

const quilmet::CContextHelpRegistar kBluetoothDlgHelp(typeid(CBluetoothDlg));

pellard::ustring BluetoothDlgText(qwl::UINT id) { return g_TessanLibApp.XLoadString(id); }

}  // namespace

CBluetoothDlg::CBluetoothDlg(ReceiverPtr receiver, qwl::Window* parent)
    : CTessanDialog((EnsureModuleResources(), receiver), IDD_BT_CLASSIC, IDD_BT_CLASSIC_WIDE, parent, IDI_BLUETOOTH),
      m_pOwner(parent),
      m_link(std::move(receiver)) {
  m_dwFlags |= 0x4;
  for (const qwl::UINT id : {IDC_BT_PARAMS_GROUP, IDC_BT_NAME, IDC_BT_PIN}) AddControl(int(id), 0, 0, 1, 0);
  for (const qwl::UINT id : {IDC_BT_ENCRYPTION, IDC_BT_AUTHENTICATION}) {
    if (pellard::IsWideScreen()) {
      AddControl(int(id), 1, 0, 0, 0);
    } else {
      AddControl(int(id), 0, 0, 1, 0);
    }
  }
  for (const qwl::UINT id : {IDC_BT_IDENT_GROUP, IDC_BT_IDENTIFICATION}) AddControl(int(id), 0, 0, 1, 1);
}

qwl::INT_PTR CBluetoothDlg::DoModal() {
  try {
    if (m_pReceiver) {
      // A receiver without a command session fails here, before anything is asked.
      corvel::CZqvReceiverMate mate(m_pReceiver, 0, corvel::CZqvReceiverMate::kDefaultFactor);
    }
    corvel::zqv::EDev port = corvel::zqv::DEV_NULL;
    pellard::ustring text;
    switch (BluetoothDetection::GetTypeOfDevice(m_pReceiver, port, text)) {
      case BluetoothDetection::DT_NONE:
        if (!text.empty()) qwl::AfxMessageBox(text, pellard::MB_ICONERROR);
        return qwl::IDCANCEL;
      case BluetoothDetection::DT_EXT_BOARD: {
        CVelsk_BluetoothDlg dialog(m_pReceiver, m_pOwner);
        return dialog.DoModal();
      }
      case BluetoothDetection::DT_PARAMETER_TREE: {
        CBluetoothPS sheet(m_pReceiver, m_pOwner);
        return sheet.DoModal();
      }
      case BluetoothDetection::DT_SERIAL_MODULE:
        return RunClassic(port);
    }
  } catch (const pellard::CStdException& e) {
    e.ReportError(m_pOwner ? m_pOwner->m_hWnd : nullptr, pellard::MB_ICONERROR, kBluetoothDlgSource, kBluetoothDlgLine);
  }
  return qwl::IDCANCEL;
}

qwl::INT_PTR CBluetoothDlg::RunClassic(corvel::zqv::EDev port) {
  // The bridge ends here on every way out, so the ports never stay linked past the dialog.
  struct Ending {
    CBluetoothModuleLink& link;
    ~Ending() {
      link.Close();
      TellIfLinkLost(link.Bridge());
    }
  } ending{m_link};
  bool found = false;
  RunModuleTask(m_pOwner, BluetoothDlgText(IDS_DETECTING_BT), m_link.Bridge(), [&] { found = m_link.Open(port); });
  if (!found) {
    qwl::AfxMessageBox(BluetoothDlgText(IDS_BT_NOT_FOUND), pellard::MB_ICONERROR);
    return qwl::IDCANCEL;
  }
  return CTessanDialog::DoModal();
}

void CBluetoothDlg::Talk(const std::function<void()>& work) {
  RunModuleTask(this, BluetoothDlgText(IDS_DETECTING_BT), m_link.Bridge(), work);
}

void CBluetoothDlg::DoDataExchange(qwl::DataExchange* pDX) {
  CTessanDialog::DoDataExchange(pDX);
  qwl::DDX_Control(pDX, int(IDC_BT_NAME), m_edName);
  qwl::DDX_Control(pDX, int(IDC_BT_PIN), m_edPin);
  qwl::DDX_Text(pDX, int(IDC_BT_NAME), m_name);
  qwl::DDX_Text(pDX, int(IDC_BT_PIN), m_pin);
  qwl::DDX_Check(pDX, int(IDC_BT_ENCRYPTION), m_encryption);
  qwl::DDX_Check(pDX, int(IDC_BT_AUTHENTICATION), m_authentication);
  qwl::DDX_Text(pDX, int(IDC_BT_IDENTIFICATION), m_identification);
}

qwl::BOOL CBluetoothDlg::OnInitDialog() {
  CTessanDialog::OnInitDialog();
  try {
    Talk([this] {
      m_identification = m_link.GetIdentification();
      m_name = m_link.GetName();
      m_pin = m_link.GetPin();
      m_authentication = m_link.GetAuthentication() ? 1 : 0;
      m_encryption = m_link.GetEncryption() ? 1 : 0;
    });
  } catch (const pellard::CStdException& e) {
    e.ReportError(m_hWnd, pellard::MB_ICONERROR, kBluetoothDlgSource, kClassicInitLine);
    EndDialog(qwl::IDCANCEL);
    return qwl::TRUE;
  }
  UpdateData(qwl::FALSE);
  return qwl::TRUE;
}

void CBluetoothDlg::OnOK() {
  if (!UpdateData(qwl::TRUE)) return;
  if (m_name.empty()) {
    qwl::AfxMessageBox(BluetoothDlgText(IDS_WRONG_NAME), pellard::MB_ICONERROR);
    return;
  }
  for (const auto& [text, edit] : {std::pair{&m_name, IDC_BT_NAME}, std::pair{&m_pin, IDC_BT_PIN}}) {
    if (CModuleBridge::IsSafeText(*text)) continue;
    qwl::AfxMessageBox(BluetoothDlgText(IDS_MODULE_BAD_TEXT), pellard::MB_ICONERROR);
    if (qwl::Window* control = GetDlgItem(int(edit))) control->SetFocus();
    return;
  }
  try {
    Talk([this] {
      m_link.SetName(m_name);
      m_link.SetPin(m_pin);
      m_link.SetAuthentication(m_authentication != 0);
      m_link.SetEncryption(m_encryption != 0);
    });
  } catch (const pellard::CStdException& e) {
    e.ReportError(m_hWnd, pellard::MB_ICONERROR, kBluetoothDlgSource, kClassicOkLine);
    EndDialog(qwl::IDCANCEL);
    return;
  }
  EndDialog(qwl::IDOK);
}
