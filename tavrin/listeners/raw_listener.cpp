/*
 * Holds raw bytes in one buffer between the session that appends and the consumer that drains it.
 * OnMessage stores what fits, GetData and Read remove from the front, and events tell the consumer
 * whether bytes are left. Returned counts are held within int.
 */
#include "tavrin/listeners/raw_listener.h"

#include <algorithm>
#include <climits>

#include "rcvlib/zqv/schedule.h"

namespace corvel {

std::shared_ptr<IRawListener> IRawListener::CreateInstance(unsigned capacity) {
  return std::make_shared<CRawListener>(capacity);
}

void CRawListener::Reset() {
  pellard::CLocker lock(GetLock());
  m_data.clear();
}

int CRawListener::OnMessage(std::uint16_t id, const unsigned char* data, std::size_t length) {
  if (id != 0 || data == nullptr || length == 0) return -1;
  pellard::CLocker lock(GetLock());
  const std::size_t size = m_data.size();
  // The result is an int: a chunk beyond its range is cut like one that does not fit.
  std::size_t take = std::min<std::size_t>(length, INT_MAX);
  bool dropped = take < length;
  const std::size_t capacity = GetCapacity();
  // With a capacity of 10 and 8 bytes held, a chunk of 5 loses its last 3: 2 are stored and both
  // events are raised.
  if (capacity != 0 && size + take > capacity) {
    take = capacity > size ? capacity - size : 0;
    dropped = true;
  }
  m_data.insert(m_data.end(), data, data + take);
  if (take != 0) Notify(EVENT_RECORDS);
  if (dropped) Notify(EVENT_OVERFLOW);
  return static_cast<int>(take);
}

// Appends to out and does not clear it first.
int CRawListener::GetData(std::deque<std::uint8_t>& out) {
  pellard::CLocker lock(GetLock());
  const std::size_t count = std::min<std::size_t>(m_data.size(), INT_MAX);
  out.insert(out.end(), m_data.begin(), m_data.begin() + static_cast<std::ptrdiff_t>(count));
  m_data.erase(m_data.begin(), m_data.begin() + static_cast<std::ptrdiff_t>(count));
  Notify(m_data.empty() ? EVENT_EMPTY : EVENT_RECORDS);
  return static_cast<int>(count);
}

int CRawListener::Read(void* buffer, unsigned size) {
  pellard::CLocker lock(GetLock());
  // A null buffer or a zero size asks how many bytes are waiting; nothing is removed and no event
  // is raised.
  if (buffer == nullptr || size == 0) return static_cast<int>(std::min<std::size_t>(m_data.size(), INT_MAX));
  const std::size_t n = std::min({std::size_t{size}, m_data.size(), std::size_t{INT_MAX}});
  auto* out = static_cast<std::uint8_t*>(buffer);
  std::copy_n(m_data.begin(), n, out);
  m_data.erase(m_data.begin(), m_data.begin() + static_cast<std::ptrdiff_t>(n));
  Notify(m_data.empty() ? EVENT_EMPTY : EVENT_RECORDS);
  return static_cast<int>(n);
}

}  // namespace corvel
