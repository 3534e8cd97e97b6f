#include "tavrin/wyn/stream.h"

#include <algorithm>
#include <cmath>
#include <iterator>

#include "pellard/coarseclock.h"

namespace corvel {

using pellard::CLocker;

// ---------------------------------------------------------------------------------------------
// simple_const_iterator

std::uint8_t CDGRAM2STREAM::simple_const_iterator::operator*() const {
  if (!m_stream) return 0;
  const std::size_t held = m_stream->m_buffer.size() - m_stream->m_head;
  return m_offset < held ? m_stream->m_buffer[m_stream->m_head + m_offset] : 0;
}

bool CDGRAM2STREAM::simple_const_iterator::AtEnd() const {
  return !m_stream || m_offset >= m_stream->m_buffer.size() - m_stream->m_head;
}

CDGRAM2STREAM::simple_const_iterator& CDGRAM2STREAM::simple_const_iterator::operator++() {
  return *this += 1;
}

CDGRAM2STREAM::simple_const_iterator& CDGRAM2STREAM::simple_const_iterator::operator+=(unsigned n) {
  if (!m_stream) return *this;
  const std::size_t held = m_stream->m_buffer.size() - m_stream->m_head;
  m_offset = static_cast<unsigned>(std::min<std::size_t>(held, static_cast<std::size_t>(m_offset) + n));
  return *this;
}

// ---------------------------------------------------------------------------------------------
// CDGRAM2STREAM

CDGRAM2STREAM::CDGRAM2STREAM(unsigned maxDataBytes, unsigned long ttlMs)
    : m_maxDataBytes(maxDataBytes), m_ttl(ttlMs), m_clock(pellard::GetClock()), m_startMs(m_clock->NowMs()) {}

CDGRAM2STREAM::~CDGRAM2STREAM() = default;

std::int64_t CDGRAM2STREAM::ElapsedMs() const {
  return static_cast<std::int64_t>(m_clock->NowMs() - m_startMs);
}

void CDGRAM2STREAM::Clear() {
  CLocker lock(this);
  m_frontAbs += m_buffer.size() - m_head;
  m_buffer.clear();
  m_head = 0;
  m_datagrams.clear();
  TrimCapacity();
}

void CDGRAM2STREAM::TrimCapacity() {
  if (m_buffer.capacity() <= kWorkingBytes) return;
  const std::size_t held = m_buffer.size() - m_head;
  if (held > kWorkingBytes / 2) return;
  Bytes kept;
  kept.reserve(kWorkingBytes);
  kept.assign(m_buffer.begin() + static_cast<std::ptrdiff_t>(m_head), m_buffer.end());
  m_buffer.swap(kept);
  m_head = 0;
}

void CDGRAM2STREAM::DropFront(std::size_t n) {
  if (n == 0) return;
  m_head += n;
  m_frontAbs += n;
  if (m_head >= m_buffer.size()) {
    m_buffer.clear();
    m_head = 0;
    TrimCapacity();
  } else if (m_head >= 4096 && m_head * 2 >= m_buffer.size()) {
    // Compacting only once the consumed part is at least half the buffer keeps it amortised O(1).
    m_buffer.erase(m_buffer.begin(), m_buffer.begin() + static_cast<std::ptrdiff_t>(m_head));
    m_head = 0;
    TrimCapacity();
  }
}

bool CDGRAM2STREAM::Erase(unsigned n) {
  CLocker lock(this);
  return EraseLocked(n);
}

bool CDGRAM2STREAM::EraseLocked(std::size_t n) {
  // Erasing nothing only ever drops an empty datagram at the front.
  if (n == 0 && !m_datagrams.empty() && m_datagrams.front().end != m_frontAbs) return true;
  std::size_t left = n;
  while (!m_datagrams.empty()) {
    const std::size_t size = static_cast<std::size_t>(m_datagrams.front().end - m_frontAbs);
    if (left < size) {
      DropFront(left);
      return true;
    }
    DropFront(size);
    m_datagrams.pop_front();
    left -= size;
    if (left == 0) return true;
  }
  return false;
}

bool CDGRAM2STREAM::Feed(const std::deque<std::uint8_t>& bytes, bool removeExpired) {
  return FeedRange(bytes.begin(), bytes.end(), bytes.size(), removeExpired);
}

bool CDGRAM2STREAM::Feed(const Bytes& bytes, bool removeExpired) {
  return FeedRange(bytes.begin(), bytes.end(), bytes.size(), removeExpired);
}

bool CDGRAM2STREAM::Feed(std::span<const std::uint8_t> bytes, bool removeExpired) {
  return FeedRange(bytes.begin(), bytes.end(), bytes.size(), removeExpired);
}

template <class It>
bool CDGRAM2STREAM::FeedRange(It first, It last, std::size_t size, bool removeExpired) {
  CLocker lock(this);
  // On the real clock the coarse reading stamps the datagram: it makes the bytes look at most a
  // few milliseconds older than they are (as coarse as the tick the original platform counted),
  // and a stream of one-byte reads does not pay a precise read for each.
  std::uint64_t coarse = 0, slack = 0;
  const std::int64_t now = pellard::CoarseNowMs(*m_clock, coarse, slack)
                               ? static_cast<std::int64_t>(coarse) - static_cast<std::int64_t>(m_startMs)
                               : ElapsedMs();
  if (removeExpired) RemoveExpiredLocked(now);
  const std::size_t held = m_buffer.size() - m_head;
  if (m_maxDataBytes != 0 && held + size > m_maxDataBytes) return false;
  m_buffer.insert(m_buffer.end(), first, last);
  m_datagrams.push_back({now, m_frontAbs + held + size});
  return true;
}

unsigned CDGRAM2STREAM::Size() const {
  CLocker lock(this);
  return static_cast<unsigned>(m_buffer.size() - m_head);
}

std::size_t CDGRAM2STREAM::Capacity() const {
  CLocker lock(this);
  return m_buffer.capacity();
}

unsigned CDGRAM2STREAM::GetMaxDataBytes() const {
  CLocker lock(this);
  return m_maxDataBytes;
}

void CDGRAM2STREAM::SetMaxDataBytes(unsigned maxDataBytes) {
  CLocker lock(this);
  m_maxDataBytes = maxDataBytes;
}

unsigned long CDGRAM2STREAM::GetTTL() const {
  CLocker lock(this);
  return m_ttl;
}

void CDGRAM2STREAM::SetTTL(unsigned long ttlMs) {
  CLocker lock(this);
  m_ttl = ttlMs;
}

void CDGRAM2STREAM::RemoveExpiredData() {
  CLocker lock(this);
  RemoveExpiredLocked(ElapsedMs());
}

void CDGRAM2STREAM::RemoveExpiredLocked(std::int64_t now) {
  if (m_ttl == 0) return;
  while (!m_datagrams.empty() && now - m_datagrams.front().arrival >= static_cast<std::int64_t>(m_ttl)) {
    DropFront(static_cast<std::size_t>(m_datagrams.front().end - m_frontAbs));
    m_datagrams.pop_front();
  }
}

unsigned char CDGRAM2STREAM::RemainingPercent(std::int64_t arrival, std::int64_t now) const {
  if (m_ttl == 0) return 0;
  const double age = static_cast<double>(now - arrival);
  const double spent = std::round(std::clamp(age * 100.0 / static_cast<double>(m_ttl), 0.0, 100.0));
  return static_cast<unsigned char>(100 - static_cast<int>(spent));
}

unsigned char CDGRAM2STREAM::FirstDGRAM_RemainingTTL_PP() const {
  CLocker lock(this);
  return m_datagrams.empty() ? 0 : RemainingPercent(m_datagrams.front().arrival, ElapsedMs());
}

unsigned char CDGRAM2STREAM::RemainingTTL_PP_At(unsigned offset) const {
  const Datagram* d = DatagramAt(offset);
  return d ? RemainingPercent(d->arrival, ElapsedMs()) : 0;
}

bool CDGRAM2STREAM::IsStaleAt(unsigned offset) const {
  // RemainingTTL_PP_At(offset) < 50, i.e. the spent percentage rounds to 51 or more: in whole
  // numbers, 200 * age >= 101 * ttl. A ttl of 0 counts as spent.
  if (m_ttl == 0) return true;
  const Datagram* d = DatagramAt(offset);
  if (!d) return true;
  const auto stale = [&](std::int64_t age) {
    return age > 0 && 200 * static_cast<std::uint64_t>(age) >= 101 * static_cast<std::uint64_t>(m_ttl);
  };
  // A frame still arriving is asked about at every extraction, mostly long before it could be
  // stale: a coarse bound of the real clock settles that without the precise read.
  std::uint64_t coarse = 0, slack = 0;
  if (pellard::CoarseNowMs(*m_clock, coarse, slack) &&
      !stale(static_cast<std::int64_t>(coarse + slack - m_startMs) - d->arrival))
    return false;
  return stale(ElapsedMs() - d->arrival);
}

const CDGRAM2STREAM::Datagram* CDGRAM2STREAM::DatagramAt(unsigned offset) const {
  if (m_datagrams.empty()) return nullptr;
  const std::uint64_t at = m_frontAbs + offset;
  // Most often the offset lies in the oldest datagram: no search.
  if (at < m_datagrams.front().end) return &m_datagrams.front();
  const auto it = std::upper_bound(m_datagrams.begin(), m_datagrams.end(), at,
                                   [](std::uint64_t a, const Datagram& dg) { return a < dg.end; });
  return it == m_datagrams.end() ? nullptr : &*it;
}

std::uint8_t CDGRAM2STREAM::operator[](unsigned offset) const {
  CLocker lock(this);
  const std::size_t held = m_buffer.size() - m_head;
  return offset < held ? m_buffer[m_head + offset] : 0;
}

CDGRAM2STREAM::simple_const_iterator CDGRAM2STREAM::GetConstantIterator(unsigned offset) const {
  CLocker lock(this);
  const std::size_t held = m_buffer.size() - m_head;
  return simple_const_iterator(this, static_cast<unsigned>(std::min<std::size_t>(offset, held)));
}

void CDGRAM2STREAM::CopyOut(unsigned offset, unsigned count, Bytes& out) const {
  CLocker lock(this);
  const std::span<const std::uint8_t> view = View(offset);
  const std::size_t n = count == kToEnd ? view.size() : std::min<std::size_t>(count, view.size());
  out.assign(view.begin(), view.begin() + static_cast<std::ptrdiff_t>(n));
}

std::span<const std::uint8_t> CDGRAM2STREAM::View(unsigned offset) const {
  const std::size_t held = m_buffer.size() - m_head;
  if (offset >= held) return {};
  return std::span<const std::uint8_t>(m_buffer.data() + m_head + offset, held - offset);
}

// ---------------------------------------------------------------------------------------------
// CMessageDispatcher

unsigned CMessageDispatcher::DetectMessage(unsigned offset, std::uint16_t& id, Bytes& payload) {
  CLocker lock(this);
  return DetectLocked(offset, id, payload);
}

bool CMessageDispatcher::ExtractMessage(std::uint16_t& id, Bytes& payload) {
  CLocker lock(this);
  id = 0;
  payload.clear();
  const unsigned size = static_cast<unsigned>(View().size());
  unsigned pos = 0;
  bool found = false;
  while (pos < size) {
    const unsigned r = DetectLocked(pos, id, payload);
    if (r == kNoFrame) {
      ++pos;
    } else if (r == kNeedMore) {
      // A frame still arriving is given up once its own first byte has spent half the ttl, so
      // stale bytes in front of it cannot cost a fresh frame.
      if (!IsStaleAt(pos)) break;
      ++pos;
    } else {
      pos += r;
      found = true;
      break;
    }
  }
  EraseLocked(pos);
  if (!found) {
    id = 0;
    payload.clear();
  }
  return found;
}

}  // namespace corvel
