// CSimBleModule: the Bluetooth Smart module of a receiver or handheld, at the far end of a port
// (an in-memory serial pair, which garbles at any other setting) or of a pseudo-terminal (input at
// another speed is logged but not understood). It understands 115200 baud, 8N1 only.
//
// In data mode it waits for "+++" framed by 100 ms of silence either side. In command mode it
// answers "ATI" with its identity lines (VID=, PID="BLE", SN=, HW=, SW=, MID= once written) and
// "\r\nOK\r\n", "ATI PID" with the PID line alone, "BT" with its settings lines (FNAME=, PIN=,
// ADDR=, RADIO= unless it has no radio switch), reads and writes its settings with the text
// commands "BT ADDR", "BT FNAME", "BT PIN", "BT RADIO" (written as "BT&F RADIO ON|OFF"), takes its
// identity with "ATI&F VID|MID|SN|HW \"<text>\"" and its personalisation with "ADV&F PERS {<28 hex
// digits>}", each answered with data lines and "OK", or one line "ERROR=<reason>"; a name and a
// PIN are written in double quotes and read back in them. A "+++" or an empty line in command mode
// gets no answer. "BOOT INIT" answers "OK\r\n" and restarts it in data mode with the settings it
// was made with (its factory state). "ATO\r\n" takes it back to data mode. Faults are data: an
// answer given per command in place of its own, and answers sent one byte at a time. "BOOT RESET" answers "OK\r\n" and restarts it in data mode; "BOOT
// UPDATE" answers "OK\r\n" and restarts it in its boot loader, which from then on gets every byte
// (the boot loader peer given at construction; without one the bytes go unanswered).
//
// Thread safety: every member may be called from any thread; the wire runs on the simulated
// modem's threads.
#pragma once

#include <map>
#include <memory>
#include <mutex>
#include <string>

#include "corvel/IPort.h"
#include "simulator/lib/modems/bootloaderpeer.h"
#include "simulator/lib/modems/simmodem.h"

namespace ferrox::sim {

// What the module knows and where it runs.
struct BleModuleState {
  std::string address = "00:1A:7D:DA:71:13";
  std::string name = "Orvanta BLE";
  std::string pin = "123456";
  bool radio = true;
  std::string serial = "BLE0042";
  std::string hardware = "1.2";
  std::string firmware = "2.07";
  bool inBootLoader = false;  // a module that answers only in its boot loader
  std::string vendor = "Orvanta";
  std::string modelId;          // "MID", empty until written
  std::string pid = "\"BLE\"";  // the PID text as it answers it
  std::string personalization;  // the hex digits of "ADV&F PERS", empty until written
  bool radioSwitch = true;      // false: "RADIO" is missing from its settings listing
  // Answers given in place of the module's own, by command without its line end.
  std::map<std::string, std::string> answers;
  unsigned trickleMs = 0;  // answer bytes one at a time, this far apart
};

class CSimBleModule {
 public:
  static constexpr unsigned kRate = 115200;
  static constexpr unsigned kGuardMs = 100;

  using State = BleModuleState;


  // The port must be open.
  CSimBleModule(std::shared_ptr<corvel::IPort> port, State state = State(),
                std::shared_ptr<IBootLoaderPeer> loader = nullptr);
  // On a new pseudo-terminal.
  explicit CSimBleModule(State state = State(), std::shared_ptr<IBootLoaderPeer> loader = nullptr);
  ~CSimBleModule();
  CSimBleModule(const CSimBleModule&) = delete;
  CSimBleModule& operator=(const CSimBleModule&) = delete;

  // The wire: the log of received bytes, the counts, the pty's path and host speed.
  CSimModem& Wire() { return *m_wire; }
  const CSimModem& Wire() const { return *m_wire; }

  State GetState() const;
  // The boot loader restarts the application (a load ended): data mode again.
  void LeaveBootLoader();

 private:
  CSimModem::Options WireOptions();
  bool OnRaw(char c, std::string& answer);
  bool OnLine(const std::string& line, std::string& answer);
  // One command without its line end.
  std::string Answer(const std::string& command);

  mutable std::mutex m_mutex;
  State m_state;
  const State m_factory;
  const std::shared_ptr<IBootLoaderPeer> m_loader;
  std::unique_ptr<CSimModem> m_wire;  // last: its threads end first
};

}  // namespace ferrox::sim
