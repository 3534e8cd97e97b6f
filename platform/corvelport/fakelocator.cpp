#include "corvelport/fakelocator.h"

#include <atomic>
#include <mutex>

#include "internal/locatorbase.h"

namespace corvel::test {

namespace {

// Reached through FakeLocator; the search machinery is the real locators' own.
class CFakeLocator final : public FakeLocator {
 public:
  CFakeLocator(int type, bool available) : m_engine(this, type), m_available(available) {}
  ~CFakeLocator() override { m_engine.Shutdown(); }

  bool Subscribe(const INoticePtr& notice, unsigned event) override {
    return m_engine.Subscribe(notice, event);
  }
  bool Unsubscribe(const INoticePtr& notice, unsigned event) override {
    return m_engine.Unsubscribe(notice, event);
  }
  int GetType() const override { return m_engine.GetType(); }
  bool IsAvailable() const override { return m_available.load(); }
  void Start(int timeoutMs, unsigned options) override {
    {
      std::lock_guard<std::mutex> lock(m_mutex);
      ++m_starts;
      m_lastOptions = options;
    }
    m_engine.Start(timeoutMs, options);
  }
  void Stop() override { m_engine.Stop(); }
  bool IsRunning() const override { return m_engine.IsRunning(); }
  bool GetNext(std::shared_ptr<const IPortAddr>& out) override { return m_engine.GetNext(out); }

  void SetScript(std::vector<Result> results) override {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_script = std::move(results);
  }
  void SetAvailable(bool available) override { m_available = available; }
  unsigned GetStartCount() const override {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_starts;
  }
  unsigned GetLastOptions() const override {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_lastOptions;
  }

 private:
  class Engine final : public detail::CLocatorBase {
   public:
    Engine(CFakeLocator* owner, int type) : CLocatorBase(type), m_owner(owner) {}
    bool IsAvailable() const override { return m_owner->IsAvailable(); }
    void Shutdown() { StopAndJoin(); }

   protected:
    void Search(std::uint64_t deadlineMs, unsigned options) override {
      (void)options;
      std::vector<Result> script;
      {
        std::lock_guard<std::mutex> lock(m_owner->m_mutex);
        script = m_owner->m_script;
      }
      auto clock = pellard::GetClock();
      for (const Result& r : script) {
        if (r.delayMs && !Pause(r.delayMs)) return;
        if (Stopping() || (deadlineMs != pellard::kNeverMs && clock->NowMs() > deadlineMs)) return;
        if (r.address) Found(r.address);
      }
    }

   private:
    CFakeLocator* m_owner;
  };

  Engine m_engine;
  std::atomic<bool> m_available;
  mutable std::mutex m_mutex;
  std::vector<Result> m_script;
  unsigned m_starts = 0;
  unsigned m_lastOptions = 0;
};

}  // namespace

std::shared_ptr<FakeLocator> FakeLocator::Create(int type, bool available) {
  return std::make_shared<CFakeLocator>(type, available);
}

}  // namespace corvel::test
