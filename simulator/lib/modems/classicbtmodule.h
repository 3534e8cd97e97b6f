// CSimClassicBtModule: a classic Bluetooth module at the far end of a receiver's serial port (the
// peer end of an in-memory serial pair, 115200 baud 8N1). It takes plain text lines ended by CR
// LF: "ati" answers CR LF, its identification, CR LF LF; "print,<key>" answers CR LF, the stored
// text, CR LF (keys btname, btpin, btauthentic, btencrypt; an unknown key gets "ERROR"); and
// "set,<key>,<value>" stores the value as sent (the rest of the line after the second comma) and
// answers CR LF "OK" CR LF. Faults are data: a silent module answers nothing, and a trickle sends
// its answers one byte at a time, so replies arrive split over many reads.
//
// Thread safety: every member may be called from any thread; the wire runs on the modem's threads.
#pragma once

#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "corvel/IPort.h"
#include "simulator/lib/modems/simmodem.h"

namespace ferrox::sim {

struct ClassicBtModuleState {
  std::string identification = "BTM-411 Classic\r\nFirmware 3.20";
  std::map<std::string, std::string> values = {
      {"btname", "Field Unit"}, {"btpin", "1234"}, {"btauthentic", "OFF"}, {"btencrypt", "OFF"}};
  bool silent = false;     // answers nothing at all
  unsigned trickleMs = 0;  // answer bytes one at a time, this far apart
};

class CSimClassicBtModule {
 public:
  static constexpr unsigned kRate = 115200;
  using State = ClassicBtModuleState;

  // The port must be open; its rate is set to kRate.
  explicit CSimClassicBtModule(std::shared_ptr<corvel::IPort> port, State state = State());
  ~CSimClassicBtModule();
  CSimClassicBtModule(const CSimClassicBtModule&) = delete;
  CSimClassicBtModule& operator=(const CSimClassicBtModule&) = delete;

  State GetState() const;
  // Every line received, without its line end, in order.
  std::vector<std::string> Lines() const;
  CSimModem& Wire() { return *m_wire; }

 private:
  bool OnLine(const std::string& line, std::string& answer);

  mutable std::mutex m_mutex;
  State m_state;
  std::vector<std::string> m_lines;
  std::unique_ptr<CSimModem> m_wire;  // last: its threads end first
};

}  // namespace ferrox::sim
