#include "tessanlib/bluetooth/BluetoothDlg.h"

#include <qwl/msgbox.h>

#include <pellard/winconst.h>

#include "rcvlib/mate/mate.h"
#include "tessanlib/LauncherRun.h"
#include "tessanlib/bluetooth/BluetoothDetection.h"
#include "tessanlib/bluetooth/BluetoothPS.h"
#include "tessanlib/bluetooth/BluetoothResources.h"
#include "tessanlib/bluetooth/Velsk_BluetoothDlg.h"

namespace {
using namespace tessanlib::bluetooth;
constexpr wchar_t kSource[] = L"BluetoothDlg";
}  // namespace

CBluetoothDlg::CBluetoothDlg(ReceiverPtr receiver, qwl::Window* parent)
    : CTessanDialog((EnsureBluetoothResources(), std::move(receiver)), IDD_BT_CLASSIC, IDD_BT_CLASSIC_WIDE, parent,
                    IDI_BLUETOOTH),
      m_pOwner(parent) {}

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
        return tessanlib::RunNotAvailable(m_pOwner);
    }
  } catch (const pellard::CStdException& e) {
    e.ReportError(m_pOwner ? m_pOwner->m_hWnd : nullptr, pellard::MB_ICONERROR, kSource, kBluetoothDlgLine);
  }
  return qwl::IDCANCEL;
}
