/*
 * Keeps a numbered device list behind a mutex and renders it as consecutive frames, so a search
 * reports one whole list even while another replaces it.
 */
#include "simulator/lib/streams/inquiry.h"

#include "simulator/lib/frames.h"

namespace ferrox::sim {

void CBluetoothInquiry::SetDevices(std::vector<BluetoothDeviceModel> devices) {
  const auto total = static_cast<std::uint8_t>(devices.size());
  for (std::size_t i = 0; i < devices.size(); ++i) {
    // Overwrites the caller's values: three devices become 1/3, 2/3 and 3/3.
    devices[i].counter = static_cast<std::uint8_t>(i + 1);
    devices[i].total = total;
  }
  // Numbering worked on the by-value parameter, so the lock need only cover the move.
  std::lock_guard lock(m_mutex);
  m_devices = std::move(devices);
}

std::string CBluetoothInquiry::Frames() const {
  std::lock_guard lock(m_mutex);
  std::string out;
  for (const BluetoothDeviceModel& device : m_devices) {
    const Bytes body = body::BD(device);
    out += Frame("BD", std::string_view(reinterpret_cast<const char*>(body.data()), body.size()));
  }
  return out;
}

}  // namespace ferrox::sim
