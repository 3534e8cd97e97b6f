// CBluetoothInquiry: the devices the simulated receiver's own Bluetooth search finds. A test
// names them; each "set,bt/inquiry/run,y" reports them, one BD message each, with its place in
// the reply and the reply's total (equal on the last). No devices: a silent search, which the
// client can only leave to its own time-out.
//
// Thread safety: every member may be called from any thread.
#pragma once

#include <mutex>
#include <string>
#include <vector>

#include "simulator/lib/streams/stream_bodies.h"

namespace ferrox::sim {

class CBluetoothInquiry {
 public:
  // In report order; the counters and the total are set from the places.
  void SetDevices(std::vector<BluetoothDeviceModel> devices);
  // The framed BD messages of one search; empty for a silent one.
  std::string Frames() const;

 private:
  mutable std::mutex m_mutex;
  std::vector<BluetoothDeviceModel> m_devices;
};

}  // namespace ferrox::sim
