// The receiver's byte stream as it arrives: datagrams (whatever each port read returned) kept in
// arrival order as one logical stream that can be read at any offset and consumed from the front,
// each stamped with its arrival time so stale data can be given up, with an optional byte limit.
// CMessageDispatcher adds the loop that cuts the next complete message off the front.
//
// The bytes are held in one buffer that is consumed from the front and compacted now and then,
// with the datagram boundaries and arrival times beside it, so reading at an offset costs O(1)
// and a stream of one-byte datagrams costs no more per byte than large ones.
//
// Arrival times come from the Clock current when the stream is built (pellard/clock.h).
//
// Thread safety: every operation takes the object's re-entrant lock for its whole run, so one
// stream may be fed on one thread and read on another. simple_const_iterator takes no lock and is
// valid only while the stream is not changed.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <span>
#include <vector>

#include "pellard/clock.h"
#include "pellard/lock.h"

namespace corvel {

// Thread safety: every operation takes the object's re-entrant lock (see above).
class CDGRAM2STREAM : public pellard::CMultiThreadObject<pellard::CCriticalSection> {
 public:
  using Bytes = std::vector<std::uint8_t>;
  // CopyOut's "up to the end".
  static constexpr unsigned kToEnd = ~0u;
  // The memory a stream keeps for its bytes once a burst has passed: a buffer that grew past it
  // gives the rest back as soon as it drains.
  static constexpr std::size_t kWorkingBytes = 64 * 1024;

  // A read position; reads 0 past the end and never moves beyond it.
  class simple_const_iterator {
   public:
    simple_const_iterator() = default;
    std::uint8_t operator*() const;
    simple_const_iterator& operator++();
    simple_const_iterator& operator+=(unsigned n);
    unsigned Offset() const { return m_offset; }
    bool AtEnd() const;

   private:
    friend class CDGRAM2STREAM;
    simple_const_iterator(const CDGRAM2STREAM* s, unsigned offset) : m_stream(s), m_offset(offset) {}
    const CDGRAM2STREAM* m_stream = nullptr;
    unsigned m_offset = 0;
  };

  // maxDataBytes 0: no limit; ttlMs 0: datagrams never expire.
  explicit CDGRAM2STREAM(unsigned maxDataBytes = 0, unsigned long ttlMs = 0);
  virtual ~CDGRAM2STREAM();
  CDGRAM2STREAM(const CDGRAM2STREAM&) = delete;
  CDGRAM2STREAM& operator=(const CDGRAM2STREAM&) = delete;

  virtual void Clear();
  // Removes the first n bytes; false when fewer were held (the stream is then empty) or it was
  // empty.
  virtual bool Erase(unsigned n);
  // Appends the bytes as one datagram (an empty one too). With removeExpired, datagrams at least
  // ttl old are dropped first. False, storing nothing, when the byte limit would be exceeded.
  virtual bool Feed(const std::deque<std::uint8_t>& bytes, bool removeExpired);
  virtual bool Feed(const Bytes& bytes, bool removeExpired);
  bool Feed(std::span<const std::uint8_t> bytes, bool removeExpired);
  virtual unsigned Size() const;
  // The bytes of memory reserved for the held data (at least Size()).
  std::size_t Capacity() const;
  virtual unsigned GetMaxDataBytes() const;
  virtual void SetMaxDataBytes(unsigned maxDataBytes);
  virtual unsigned long GetTTL() const;
  virtual void SetTTL(unsigned long ttlMs);
  // How much of its time-to-live the oldest datagram has left, in percent (0 when there is none
  // or the ttl is 0).
  virtual unsigned char FirstDGRAM_RemainingTTL_PP() const;

  // The byte at the offset, 0 beyond the end.
  std::uint8_t operator[](unsigned offset) const;
  simple_const_iterator GetConstantIterator(unsigned offset) const;
  // out = count bytes from the offset (kToEnd: to the end); fewer when fewer exist.
  void CopyOut(unsigned offset, unsigned count, Bytes& out) const;

 protected:
  void RemoveExpiredData();
  // The bytes held from the offset on, contiguous. Call with the lock held; valid until the
  // stream changes.
  std::span<const std::uint8_t> View(unsigned offset = 0) const;
  // The remaining ttl, in percent, of the datagram that holds the byte at the offset, and whether
  // that is below 50. Call with the lock held.
  unsigned char RemainingTTL_PP_At(unsigned offset) const;
  bool IsStaleAt(unsigned offset) const;
  // Erase with the lock held.
  bool EraseLocked(std::size_t n);
  std::int64_t ElapsedMs() const;

 private:
  struct Datagram {
    std::int64_t arrival;  // ElapsedMs at Feed
    std::uint64_t end;     // absolute stream offset just past its last byte
  };
  // A FIFO in one vector, consumed from the front and compacted now and then.
  class DatagramQueue {
   public:
    bool empty() const { return m_head == m_items.size(); }
    const Datagram& front() const { return m_items[m_head]; }
    void push_back(const Datagram& d) { m_items.push_back(d); }
    void pop_front() {
      if (++m_head == m_items.size()) {
        clear();
      } else if (m_head >= 1024 && m_head * 2 >= m_items.size()) {
        m_items.erase(m_items.begin(), m_items.begin() + static_cast<std::ptrdiff_t>(m_head));
        m_head = 0;
      }
    }
    void clear() {
      m_items.clear();
      m_head = 0;
      // A burst of tiny datagrams gives its memory back once it has drained.
      if (m_items.capacity() > kKeptItems) std::vector<Datagram>().swap(m_items);
    }
    std::vector<Datagram>::const_iterator begin() const {
      return m_items.begin() + static_cast<std::ptrdiff_t>(m_head);
    }
    std::vector<Datagram>::const_iterator end() const { return m_items.end(); }

   private:
    static constexpr std::size_t kKeptItems = 4096;
    std::vector<Datagram> m_items;
    std::size_t m_head = 0;
  };
  template <class It>
  bool FeedRange(It first, It last, std::size_t size, bool removeExpired);
  void DropFront(std::size_t n);
  // Gives back what a burst reserved beyond the working size; with the lock held.
  void TrimCapacity();
  void RemoveExpiredLocked(std::int64_t now);
  const Datagram* DatagramAt(unsigned offset) const;
  unsigned char RemainingPercent(std::int64_t arrival, std::int64_t now) const;

  unsigned m_maxDataBytes;
  unsigned long m_ttl;
  std::shared_ptr<pellard::Clock> m_clock;
  std::uint64_t m_startMs;
  Bytes m_buffer;  // held bytes are m_buffer[m_head ...]
  std::size_t m_head = 0;
  std::uint64_t m_frontAbs = 0;  // absolute offset of the first held byte
  DatagramQueue m_datagrams;
};

// Cuts messages off the front of the stream; what a message looks like is the derived class's.
//
// Thread safety: as CDGRAM2STREAM; DetectMessage and ExtractMessage take the stream's lock.
class CMessageDispatcher : public CDGRAM2STREAM {
 public:
  // A scan result: the frame's length, kNeedMore (0) when the bytes present do not decide yet,
  // kNoFrame (all ones) when no frame starts at the offset.
  static constexpr unsigned kNeedMore = 0;
  static constexpr unsigned kNoFrame = ~0u;

  explicit CMessageDispatcher(unsigned maxDataBytes = 0, unsigned long ttlMs = 0)
      : CDGRAM2STREAM(maxDataBytes, ttlMs) {}

  // The first complete message, removed together with every byte in front of it; false when none
  // can be cut now. Bytes that are not a frame are dropped; a frame still arriving waits at the
  // front until it completes or until its first byte has spent half the ttl.
  virtual bool ExtractMessage(std::uint16_t& id, Bytes& payload);
  // Whether a complete, valid frame starts at the offset (see the result constants); the id and
  // payload are filled for a frame, the payload is emptied otherwise.
  virtual unsigned DetectMessage(unsigned offset, std::uint16_t& id, Bytes& payload);

 protected:
  // DetectMessage with the lock already held: what the derived class supplies.
  virtual unsigned DetectLocked(unsigned offset, std::uint16_t& id, Bytes& payload) = 0;
};

}  // namespace corvel
