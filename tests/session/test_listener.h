// The smallest listener of either kind for the tests: one record (id and body) per delivery, in
// the base's bounded queue.
#pragma once

#include <deque>
#include <string>

#include "rcvlib/zqv/schedule.h"
#include "tavrin/listeners/baselistener.h"

namespace ferrox::test {

struct Record {
  std::uint16_t id = 0;
  std::string body;
};

class TestListener : public virtual corvel::CBaseListener {
 public:
  TestListener(unsigned capacity, int kind) : CBaseListener(capacity), m_kind(kind) {}

  void Reset() override {
    pellard::CLocker lock(GetLock());
    m_queue.clear();
  }
  unsigned GetMessageCount() const override { return 0; }
  bool GetMessage(unsigned, corvel::zqv::MSG_REQUEST&) const override { return false; }
  int GetKind() const override { return m_kind; }
  int OnMessage(std::uint16_t id, const unsigned char* body, std::size_t length) override {
    if (!body) return -1;
    pellard::CLocker lock(GetLock());
    QueueRecord(m_queue, Record{id, std::string(reinterpret_cast<const char*>(body), length)});
    return static_cast<int>(length);
  }
  bool GetNext(Record& out) { return PullRecord(m_queue, out); }

 private:
  const int m_kind;
  std::deque<Record> m_queue;
};

}  // namespace ferrox::test
