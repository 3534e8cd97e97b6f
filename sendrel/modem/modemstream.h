// CModemStream: the text channel to a device in command mode. It writes commands and waits for
// replies recognised by a start and an end text, within a time limit, while the modem's cancel
// event can end any wait.
//
// Text travels as UTF-8; received bytes are decoded as they arrive, a character split between two
// reads kept until it is whole. The receive buffer keeps what follows a matched reply, so a
// second reply that came in the same chunk is found by the next read without waiting.
//
// Matching (MatchPattern): the patterns are taken in list order and the first that matches wins,
// even when a later one would match earlier in the buffer. A pattern with an empty start text
// matches up to the first end text; one with both texts matches the text between the start text
// and the first end text after it; one whose end text is empty never matches. On a match the
// buffer is consumed up to and including the end text (text before the start text included).
//
// Errors are pellard::CWinException with the category "ModemStream": 1223 when the cancel event
// is set, 1460 on a time-out that is asked to throw, 1359 for an unexpected wait result; the
// port's own errors (after its error event) pass through from its read operation.
//
// Waits sleep on the port's receive, write-complete and error notices and the cancel event only;
// they never take or drop the thread's window messages.
//
// Thread safety: a stream belongs to the thread that made it; another thread stops it only by
// setting the cancel event.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "corvel/INotice.h"
#include "corvel/IPort.h"
#include "pellard/event.h"
#include "pellard/ustring.h"

namespace corvel {

class CModemStream {
 public:
  static constexpr std::uint32_t kNoLimit = 0xFFFFFFFFu;
  static constexpr std::uint32_t kReadLineTimeoutMs = 10000;

  struct ReplyPattern {
    pellard::ustring start;
    pellard::ustring end;
  };

  // The port must be open; the cancel event (not owned) must outlive the stream.
  CModemStream(std::shared_ptr<IPort> port, pellard::CEvent* cancel);
  virtual ~CModemStream();
  CModemStream(const CModemStream&) = delete;
  CModemStream& operator=(const CModemStream&) = delete;

  // Drops the port's buffers both ways and the receive buffer.
  void Clear();
  // Writes every byte and waits until the port has taken the last of them.
  void WriteBytes(std::string_view bytes);
  void Write(std::wstring_view text);
  void WriteLine(std::wstring_view text);
  void WriteLineBytes(std::string_view bytes);

  // Waits for the first pattern that matches: its index, the reply and the pattern's end text.
  // After timeoutMs (kNoLimit: none) without a match: 1460 when throwOnTimeout, else -1 with the
  // whole receive buffer as the reply (the buffer then empty) and the time-out's text as matched.
  int ReadPatterns(pellard::ustring& reply, pellard::ustring& matched, const std::vector<ReplyPattern>& patterns,
                   std::uint32_t timeoutMs, bool throwOnTimeout);
  // Up to the end text; with no end text (null) everything that arrives until the time limit.
  int ReadUntil(pellard::ustring& reply, pellard::ustring& matched, const wchar_t* end, std::uint32_t timeoutMs,
                bool throwOnTimeout);
  // Up to the first of the end texts, taken in the list's order.
  int ReadUntilAny(pellard::ustring& reply, pellard::ustring& matched, const std::vector<pellard::ustring>& ends,
                   std::uint32_t timeoutMs, bool throwOnTimeout);
  // One line without its "\r\n"; a line that does not come within the time raises 1460.
  void ReadLine(pellard::ustring& reply, std::uint32_t timeoutMs = kReadLineTimeoutMs);

  pellard::CEvent* GetCancelEvent() const { return m_cancel; }
  // Bytes sent and bytes that came (taken or cleared away) since the stream was made: an
  // exchange after which the second stands still met a silent line.
  std::uint64_t GetSentCount() const { return m_sent; }
  std::uint64_t GetHeardCount() const { return m_heard; }
  // What has been received and not yet consumed.
  const pellard::ustring& GetBuffer() const { return m_buffer; }

 private:
  int MatchPattern(pellard::ustring& reply, pellard::ustring& matched, const std::vector<ReplyPattern>& patterns);
  // Takes every waiting byte into the buffer; true when any came.
  bool Receive();

  std::shared_ptr<IPort> m_port;
  pellard::CEvent* m_cancel;
  pellard::ustring m_buffer;
  pellard::Utf8Decoder m_decoder;
  std::shared_ptr<INoticeOverlapped> m_error;
  std::shared_ptr<INoticeOverlapped> m_received;
  std::shared_ptr<INoticeOverlapped> m_written;
  std::uint64_t m_sent = 0;
  std::uint64_t m_heard = 0;
};

}  // namespace corvel
