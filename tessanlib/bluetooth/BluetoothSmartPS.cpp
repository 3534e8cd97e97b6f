#include "tessanlib/bluetooth/BluetoothSmartPS.h"

#include <qwl/msgbox.h>

#include <pellard/winconst.h>

#include "rcvlib/mate/mate.h"
#include "tessanlib/ReceiverFlagScope.h"
#include "tessanlib/TessanLibApp.h"
#include "tessanlib/bluetooth/BluetoothResources.h"
#include "tessanlib/bluetooth/ModuleResources.h"
#include "tessanlib/bluetooth/ModuleTask.h"

namespace {

using namespace tessanlib::bluetooth;

const quilmet::CContextHelpRegistar kBluetoothSmartPSHelp(typeid(CBluetoothSmartPS));

pellard::ustring BluetoothSmartPSText(qwl::UINT id) { return g_TessanLibApp.XLoadString(id); }

}  // namespace

CBluetoothSmartPS::CBluetoothSmartPS(ReceiverPtr receiver, qwl::Window* parent, std::function<void()> terminal)
    : CTessanPropertySheet((EnsureModuleResources(), receiver), IDS_BLE_CAPTION, parent, 0, IDI_BLUETOOTH, nullptr),
      m_terminal(std::move(terminal)),
      m_engine(receiver),
      m_general(receiver, &m_engine, &m_identity, m_terminal),
      m_ati(receiver, &m_engine) {
  m_psh.dwFlags |= qwl::PSH_NOAPPLYNOW;
}

qwl::INT_PTR CBluetoothSmartPS::DoModal() {
  while (GetPageCount() != 0) RemovePage(0);
  CReceiverFlagScope flags(m_pReceiver);
  try {
    corvel::CZqvReceiverMate mate(m_pReceiver, 0, corvel::CZqvReceiverMate::kDefaultFactor);
    m_identity = ReadReceiverIdentity(mate);
    RunModuleTask(m_pParentWnd, BluetoothSmartPSText(IDS_DETECTING_BLE), m_engine.Bridge(), [this] { m_engine.Open(); });
    AddPage(&m_general);
    AddPage(&m_ati);
  } catch (const pellard::CStdException&) {
    qwl::AfxMessageBox(BluetoothSmartPSText(IDS_BLE_NOT_FOUND), pellard::MB_ICONERROR);
    TellIfLinkLost(m_engine.Bridge());
    return qwl::IDCANCEL;
  }
  const qwl::INT_PTR result = CTessanPropertySheet::DoModal();
  try {
    RunModuleTask(m_pParentWnd, BluetoothSmartPSText(IDS_BLE_CAPTION), m_engine.Bridge(), [this] { m_engine.Close(); });
  } catch (const pellard::CStdException&) {
    // The session has ended all the same (a cancelled "ATO" still ends the bridge).
    m_engine.Close();
  }
  TellIfLinkLost(m_engine.Bridge());
  return result;
}
