/*
 * Queues inertial bodies undecoded under the lock and turns each into its five values only when
 * GetNextHIMU pulls it, so decoding costs nothing for records that are never read.
 */
#include "tavrin/listeners/himu_listener.h"

#include <algorithm>

#include "rcvlib/zqv/schedule.h"
#include "tavrin/listeners/status_bodies.h"

namespace corvel {

namespace {
constexpr std::uint16_t kLC = bodies::Id('L', 'C');
}

std::shared_ptr<IHIMUListener> IHIMUListener::CreateInstance(unsigned capacity) {
  return std::make_shared<CHIMUListener>(capacity);
}

void CHIMUListener::Reset() {
  pellard::CLocker lock(GetLock());
  m_queue.clear();
}

bool CHIMUListener::GetMessage(unsigned index, zqv::MSG_REQUEST& out) const {
  if (index != 0) return false;
  out = zqv::MSG_REQUEST(L"wyn/LC", {});
  return true;
}

int CHIMUListener::OnMessage(std::uint16_t id, const unsigned char* body, std::size_t length) {
  if (body == nullptr) return -1;
  pellard::CLocker lock(GetLock());
  // The exact length check guards the fixed 27-byte copy; an LC body of another size is passed
  // over, yet its length is still returned.
  if (id == kLC && length == bodies::kLCLength) {
    bodies::LCBody copy;
    std::copy_n(body, bodies::kLCLength, copy.begin());
    QueueRecord(m_queue, copy);
  }
  return static_cast<int>(length);
}

bool CHIMUListener::GetNextHIMU(float& heading, float& tilt1, float& tilt2, std::int16_t& word,
                                std::uint8_t& byte) {
  bodies::LCBody body;
  // With no record waiting, the five outputs keep the values the caller had.
  if (!PullRecord(m_queue, body)) return false;
  const bodies::HIMU_SAMPLE s = bodies::DecodeLC(body);
  heading = s.heading;
  tilt1 = s.tilt1;
  tilt2 = s.tilt2;
  word = s.word;
  byte = s.byte;
  return true;
}

}  // namespace corvel
