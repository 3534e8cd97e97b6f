// The message and overlapped notices.
#include <mutex>

#include "corvel/INotice.h"

namespace corvel {
namespace {

class CNoticeMsg final : public INoticeMsg {
 public:
  CNoticeMsg(pellard::HWND window, pellard::UINT message, std::uint16_t code)
      : m_window(window), m_message(message), m_code(code) {}

  void Signal(unsigned event, std::uint32_t code) override {
    // A post never blocks; a window that is gone drops it. A notice still waiting in the window's
    // queue is not posted again: the window takes everything there is on the one it handles.
    pellard::PostMessageOnce(m_window, m_message, PackWParam(event, m_code), static_cast<pellard::LPARAM>(code));
  }
  pellard::HWND GetWindow() const override { return m_window; }
  pellard::UINT GetMessage() const override { return m_message; }
  std::uint16_t GetCode() const override { return m_code; }

 private:
  const pellard::HWND m_window;
  const pellard::UINT m_message;
  const std::uint16_t m_code;
};

class CNoticeOverlapped final : public INoticeOverlapped {
 public:
  explicit CNoticeOverlapped(Options options)
      : m_handle(pellard::WaitHandle::Create(options.manualReset, options.initialState)) {}

  void Signal(unsigned event, std::uint32_t code) override {
    {
      std::lock_guard<std::mutex> lock(m_mutex);
      m_event = event;
      m_code = code;
    }
    m_handle.Set();
  }
  Record GetRecord() const override {
    std::lock_guard<std::mutex> lock(m_mutex);
    return Record{m_event, m_code, m_handle};
  }
  std::uint32_t GetCode() const override {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_code;
  }
  const pellard::WaitHandle& GetHandle() const override { return m_handle; }
  void Reset() override { m_handle.Reset(); }
  pellard::WaitHandle GetWaitHandle() const override { return m_handle; }

 private:
  const pellard::WaitHandle m_handle;
  mutable std::mutex m_mutex;
  unsigned m_event = 0;
  std::uint32_t m_code = 0;
};

}  // namespace

std::shared_ptr<INoticeMsg> INoticeMsg::CreateInstance(pellard::HWND window, pellard::UINT message,
                                                       std::uint16_t code) {
  return std::make_shared<CNoticeMsg>(window, message, code);
}

std::shared_ptr<INoticeOverlapped> INoticeOverlapped::CreateInstance(Options options) {
  return std::make_shared<CNoticeOverlapped>(options);
}

}  // namespace corvel
