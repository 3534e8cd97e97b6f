// The simulated modems a person or a test can start: one row per model, keyed by the model id
// ("Orvanta|CC2541_BLE") or its part after "|" ("CC2541_BLE"), in any case. A row names the
// device's factory, its profile (its default state, a JSON file of data/simulator/radios/; empty:
// the device's built-in defaults), its default rate and how a host makes it answer. A family
// adds its rows here; nothing else changes.
//
// A device starts on a pty of its own or at the far end of a cable (a port: behind a simulated
// receiver's port); StartModem gives it its state, rate and faults, and a device whose row
// carries a second one gets the near end of the second device's cable.
//
// Thread safety: the table is constant; a started device is as its wire (ISimWire).
#pragma once

#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "corvel/IPort.h"
#include "simulator/lib/modems/modemfault.h"
#include "simulator/lib/modems/simwire.h"

namespace ferrox::sim {

// A started simulated modem; destroying it stops it.
class CHostedModem {
 public:
  virtual ~CHostedModem() = default;
  virtual ISimWire& Wire() = 0;
};

struct ModemSetup {
  std::shared_ptr<corvel::IPort> port;  // the device's end of a cable (open); null: a pty of its own
  std::string state;                    // the state as JSON text; empty: the row's profile
  unsigned rate = 0;                    // 0: the row's default rate
  std::vector<ModemFault> faults;
  std::shared_ptr<corvel::IPort> second;  // the near end of the cable to a second device
};

// How a host gets a device of the row to answer: after the escape text framed by guardMs of
// silence (none: it always listens; a TAB in it: a pause of 100 ms), the identify command gets an
// answer that holds `expect`.
struct PeerProbe {
  std::string_view escape;
  unsigned guardMs;
  std::string_view identify;
  std::string_view expect;
};

struct PeerRow {
  std::string_view id;
  std::unique_ptr<CHostedModem> (*make)(const PeerRow& row, const ModemSetup& setup, std::string& error);
  std::string_view profile;  // file name under data/simulator/radios/ (empty: none)
  unsigned rate;             // the default rate
  bool carriesSecond;        // a second device can sit behind it
  bool takesUploads;         // nak:N applies
  // The receiver model its drivers accept it behind (empty: any), which the simulated receiver
  // takes when it is told no model.
  std::string_view receiverModel;
  PeerProbe probe;
};

std::span<const PeerRow> PeerTable();
// The row of the model id or its part after "|", any case; null when there is none.
const PeerRow* FindPeer(std::string_view model);
// "Orvanta|CC2541_BLE, Orvanta|CC2541_BLE_S, ..." for an error text or a help text.
std::string KnownModels();
// Whether rate is one a modem's line can have; the list for an error text.
bool IsModemRate(unsigned rate);
std::string ModemRates();
// The folder of the profiles.
std::string ProfileDir();

// Starts the row's device; null with a one-line reason in error (a state file that is not the
// row's, a fault the model cannot show, a second device it cannot carry, a pty that cannot be made).
std::unique_ptr<CHostedModem> StartModem(const PeerRow& row, const ModemSetup& setup, std::string& error);
// Starts the row's device behind another, on farEnd of the cable between them; nearEnd (the first
// device's side, its ModemSetup::second) takes the device's line rate, as the radio's port to the
// module inside it runs at the module's rate: ends at different rates garble every byte.
std::unique_ptr<CHostedModem> StartBehind(const PeerRow& row, const std::shared_ptr<corvel::IPort>& farEnd,
                                          const std::shared_ptr<corvel::IPort>& nearEnd, std::string& error);
// "MODEL[:SECOND]" as the programs take it: the rows (second null without one); false with a
// one-line reason naming the known models.
bool ParseModemPair(std::string_view text, const PeerRow*& first, const PeerRow*& second, std::string& error);

}  // namespace ferrox::sim
