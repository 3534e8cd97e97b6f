// The simulated modems of a simulated receiver's ports: each cabled to its port through the
// receiver's serial bridge (an in-memory serial pair, so the port's frame and the modem's must
// agree), with the port's communication slot recording the model and rate as a receiver that met
// the modem before does ("/dev/ser/d;Orvanta|CC2541_BLE@115200"), and the receiver model the
// drivers ask for.
//
// The ports: "dev/ser/a" to "dev/ser/d" and the internal modem's "dev/modem/a".
//
// Thread safety: built and destroyed on one thread; the modems are as their wires.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "simulator/lib/bridge/serialbridge.h"
#include "simulator/lib/modems/modemfault.h"
#include "simulator/lib/modems/peertable.h"
#include "simulator/lib/scenario/scenario.h"
#include "simulator/lib/simreceiver.h"

namespace ferrox::sim {

// One modem on a receiver port, as "--modem PORT=MODEL[:SECOND][@RATE]" or the scenario's
// "modems" list give it.
struct ReceiverModemSpec {
  std::wstring port;  // "dev/ser/b"
  const PeerRow* model = nullptr;
  const PeerRow* secondary = nullptr;
  unsigned rate = 0;  // 0: the model's
  std::vector<ModemFault> faults;
};

// "PORT=MODEL[:SECOND][@RATE]"; nullopt with a one-line reason naming what is allowed.
std::optional<ReceiverModemSpec> ParseReceiverModem(std::string_view text, std::string& error);
// A scenario's "modems" entry; nullopt with a one-line reason naming what is allowed.
std::optional<ReceiverModemSpec> MakeReceiverModem(const Scenario::ModemSpec& entry, std::string& error);
// The rate the modem runs at on its port: the one given, else on the internal modem port the
// line's own (115200: the receiver never changes it), else the model's.
unsigned ModemRate(const ReceiverModemSpec& spec);
// Whether the port is one a modem can sit on; the list for an error text.
bool IsModemPort(std::wstring_view port);
std::string ModemPorts();
// Makes the receiver the model (its model text, and the parts that model has, as a PLC6's
// Bluetooth reset switch), with the parameters it needs to host modems.
void SetReceiverModel(CSimReceiver& receiver, const std::wstring& model);

class CReceiverModems {
 public:
  // The receiver and its bridge must outlive this object.
  CReceiverModems(CSimReceiver& receiver, CSimSerialBridge& bridge);
  ~CReceiverModems();
  CReceiverModems(const CReceiverModems&) = delete;
  CReceiverModems& operator=(const CReceiverModems&) = delete;

  // Cables the modem to its port; false with a one-line reason (a port taken, a state or a fault
  // the model cannot take).
  bool Add(const ReceiverModemSpec& spec, std::string& error);
  // The ports taken so far.
  std::vector<std::wstring> Ports() const;
  ISimWire* WireOf(std::wstring_view port);

  struct Placed;

 private:
  CSimReceiver& m_receiver;
  CSimSerialBridge& m_bridge;
  std::vector<std::unique_ptr<Placed>> m_placed;
};

}  // namespace ferrox::sim
