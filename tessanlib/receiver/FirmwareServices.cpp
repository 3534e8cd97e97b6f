#include "tessanlib/receiver/FirmwareServices.h"

#include <qwl/wintypes.h>

#include "tessanlib/TessanLibApp.h"
#include "tessanlib/bluetooth/BluetoothSmartEngine.h"
#include "tessanlib/bluetooth/BluetoothSmartGeneralPP.h"
#include "tessanlib/bluetooth/ModuleResources.h"
#include "tessanlib/bluetooth/ModuleTask.h"
#include "tessanlib/bluetooth/ReceiverIdentity.h"
#include "tessanlib/modems/ModemSettingsXchgDlg.h"

namespace tessanlib::firmware {

int ExchangeModemSettings(qwl::Window* parent, const std::shared_ptr<corvel::IModem>& modem,
                          std::shared_ptr<corvel::IPropertySet>& parameters, bool write) {
  std::shared_ptr<corvel::IModem> held = modem;
  CModemSettingsXchgDlg dialog(parent, &held, &parameters, write);
  return static_cast<int>(dialog.DoModal());
}

bool PersonalizeBleModule(qwl::Window* parent, const std::shared_ptr<corvel::IReceiver>& receiver) {
  using namespace tessanlib::bluetooth;
  CBluetoothSmartEngine engine(receiver);
  const ReceiverIdentity identity = ReadReceiverIdentity(*engine.Bridge().GetMate());
  EnsureModuleResources();
  RunModuleTask(parent, g_TessanLibApp.XLoadString(IDS_DETECTING_BLE), engine.Bridge(), [&] { engine.Open(); });
  const bool written = CBluetoothSmartGeneralPP::PersonalizeModule(parent, engine, identity);
  engine.Close();
  TellIfLinkLost(engine.Bridge());
  return written;
}

}  // namespace tessanlib::firmware
