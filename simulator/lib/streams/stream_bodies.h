// What the simulated receiver reports besides its position and satellites: its correction data
// links (DL text, Bs records of the Bluetooth links), its PPP services and L-band receiver (LB, S1,
// S2), its processor load (CL text), the Bluetooth devices an inquiry finds (BD) and its inertial
// unit (LC). A StreamsModel says what one epoch reports; AddStreams puts its messages into the
// epoch model's extra messages, so the epoch stream sends them between the epoch's markers, each
// only while it is switched on with "em" like every other message.
//
// Bodies exclude id, length field and checksum (the epoch stream frames them). Every composer
// writes what its model holds, so a test can also build bodies that are short, announce more than
// they carry, or break the layout on purpose.
//
// Header-only so that benchmarks, which do not link the simulator, can build the same bodies.
//
// Thread safety: pure functions and values.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "simulator/lib/epochs/epoch_bodies.h"
#include "simulator/lib/epochs/epoch_model.h"

namespace ferrox::sim {

// One entry of the DL text: "letter,decoder,station,delay,received,corrupted,quality[,mark]".
struct DataLinkModel {
  char letter = 'A';
  char decoder = 'R';
  std::string station;
  int delay = 0;
  int received = 0;
  int corrupted = 0;
  std::string quality = "100";
  std::optional<std::string> mark;  // the eighth item
};

// One 10-byte Bs record.
struct BluetoothLinkModel {
  std::int8_t index = 0;  // 0, 1, 2 for the links N, O, P
  std::uint8_t validity = 'a';
  std::array<std::uint8_t, 6> address{};  // most significant first
  std::int8_t rssi = 0;
  std::uint8_t quality = 0;
};

// One S1 entry; `size` payload bytes are sent (the 14 of the layout, cut or padded with 0xEE).
struct ServiceModel {
  std::uint8_t service = 1;
  std::uint32_t status = 0;
  std::uint16_t solutionMode = 0, stationId = 0, goodMessages = 0, badMessages = 0;
  std::int16_t sourceId = 0;
  std::uint8_t size = 14;
};

// One S2 entry.
struct SubscriptionModel {
  std::uint8_t service = 1;
  std::uint16_t flags = 0;
  std::uint32_t expiration = 0;
  std::string identifier, engineVersion;  // UTF-8
};

// One BD report.
struct BluetoothDeviceModel {
  std::uint8_t counter = 1, total = 1;    // equal on the last device of the reply
  std::array<std::uint8_t, 6> address{};  // most significant first
  std::uint32_t classOfDevice = 0;
  std::string name;  // UTF-8
  std::int8_t rssi = 0;
  std::uint8_t quality = 0;
};

// One LC sample: angles in radians as the unit sends them.
struct ImuModel {
  std::uint8_t byte = 0;
  float angleB = 0, angleC = 0, angleA = 0;
  std::int16_t word = 0;
};

struct StreamsModel {
  std::vector<DataLinkModel> links;
  std::optional<int> announcedLinks;  // the DL count field; unset: the number of links
  std::vector<BluetoothLinkModel> bluetooth;
  std::optional<std::array<std::uint8_t, 25>> lband;
  std::vector<ServiceModel> services;
  std::vector<SubscriptionModel> subscriptions;
  std::optional<std::vector<std::pair<std::string, int>>> cpu;  // name and load
  std::vector<BluetoothDeviceModel> devices;                    // one BD message each
  std::optional<ImuModel> imu;
  // Further bodies as they stand (a wrong length, a broken layout), after the composed ones.
  std::vector<std::pair<std::uint16_t, Bytes>> raw;
};

namespace body {

inline Bytes DL(const std::vector<DataLinkModel>& links, int announced) {
  std::string t = "DL,DLINK," + std::to_string(announced);
  for (const DataLinkModel& l : links) {
    t += ",{";
    t += l.letter;
    t += ',';
    t += l.decoder;
    t += ',' + l.station + ',' + std::to_string(l.delay) + ',' + std::to_string(l.received) + ',' +
         std::to_string(l.corrupted) + ',' + l.quality;
    if (l.mark) t += ',' + *l.mark;
    t += '}';
  }
  return Text(t);
}

inline Bytes Bs(const std::vector<BluetoothLinkModel>& links) {
  Bytes b{10};
  for (const BluetoothLinkModel& l : links) {
    U8(b, static_cast<std::uint8_t>(l.index));
    U8(b, l.validity);
    b.insert(b.end(), l.address.begin(), l.address.end());
    U8(b, static_cast<std::uint8_t>(l.rssi));
    U8(b, l.quality);
  }
  return b;
}

inline Bytes S1(const std::vector<ServiceModel>& services, std::size_t announced) {
  Bytes b;
  U8(b, static_cast<unsigned>(announced));
  for (const ServiceModel& s : services) {
    Bytes payload;
    U32(payload, s.status);
    U16(payload, s.solutionMode);
    U16(payload, s.stationId);
    U16(payload, s.goodMessages);
    U16(payload, s.badMessages);
    U16(payload, static_cast<std::uint16_t>(s.sourceId));
    payload.resize(s.size, 0xEE);
    U8(b, s.service);
    U8(b, s.size);
    b.insert(b.end(), payload.begin(), payload.end());
  }
  return b;
}

inline Bytes S2(const std::vector<SubscriptionModel>& subscriptions, std::size_t announced) {
  Bytes b;
  U8(b, static_cast<unsigned>(announced));
  for (const SubscriptionModel& s : subscriptions) {
    U8(b, s.service);
    U8(b, 0);
    U16(b, s.flags);
    U32(b, s.expiration);
    U8(b, static_cast<unsigned>(s.identifier.size()));
    b.insert(b.end(), s.identifier.begin(), s.identifier.end());
    U8(b, static_cast<unsigned>(s.engineVersion.size()));
    b.insert(b.end(), s.engineVersion.begin(), s.engineVersion.end());
  }
  return b;
}

inline Bytes CL(const std::vector<std::pair<std::string, int>>& loads) {
  std::string t;
  for (const auto& [name, value] : loads) {
    if (!t.empty()) t += ',';
    t += name + ':' + std::to_string(value);
  }
  return Text(t);
}

inline Bytes BD(const BluetoothDeviceModel& d) {
  // Reserved whole: growing a two-byte vector inline trips a false bounds warning of the compiler.
  Bytes b;
  b.reserve(2 + d.address.size() + 4 + 1 + d.name.size() + 2);
  b.push_back(d.counter);
  b.push_back(d.total);
  b.insert(b.end(), d.address.begin(), d.address.end());
  U32(b, d.classOfDevice);
  U8(b, static_cast<unsigned>(d.name.size()));
  b.insert(b.end(), d.name.begin(), d.name.end());
  U8(b, static_cast<std::uint8_t>(d.rssi));
  U8(b, d.quality);
  return b;
}

inline Bytes LC(const ImuModel& m) {
  Bytes b{m.byte};
  F32(b, m.angleB);
  F32(b, m.angleC);
  F32(b, m.angleA);
  U16(b, static_cast<std::uint16_t>(m.word));
  b.resize(27, 0);
  return b;
}

}  // namespace body

// Appends the model's messages to the epoch's extra messages in the receiver's order.
inline void AddStreams(EpochModel& epoch, const StreamsModel& m) {
  using body::Id;
  auto& out = epoch.extra;
  if (!m.links.empty() || m.announcedLinks)
    out.emplace_back(Id('D', 'L'),
                     body::DL(m.links, m.announcedLinks.value_or(static_cast<int>(m.links.size()))));
  if (!m.bluetooth.empty()) out.emplace_back(Id('B', 's'), body::Bs(m.bluetooth));
  if (m.lband) out.emplace_back(Id('L', 'B'), Bytes(m.lband->begin(), m.lband->end()));
  if (!m.services.empty()) out.emplace_back(Id('S', '1'), body::S1(m.services, m.services.size()));
  if (!m.subscriptions.empty())
    out.emplace_back(Id('S', '2'), body::S2(m.subscriptions, m.subscriptions.size()));
  if (m.cpu) out.emplace_back(Id('C', 'L'), body::CL(*m.cpu));
  for (const BluetoothDeviceModel& d : m.devices) out.emplace_back(Id('B', 'D'), body::BD(d));
  if (m.imu) out.emplace_back(Id('L', 'C'), body::LC(*m.imu));
  out.insert(out.end(), m.raw.begin(), m.raw.end());
}

}  // namespace ferrox::sim
