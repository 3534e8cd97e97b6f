/*
 * Turns a raw byte stream into lines: OnMessage appends what fits to one buffer, and GetNextString
 * cuts off its first line without the separator. Both raise events so that a consumer knows
 * whether a whole line is waiting. Text stays as bytes until a line is cut, so a character split
 * between two chunks is whole when converted.
 */
#include "tavrin/listeners/line_listener.h"

#include <algorithm>
#include <climits>

#include "rcvlib/zqv/schedule.h"

namespace corvel {

namespace {

// An empty separator would match at position 0 and cut empty lines forever, so it is replaced by
// the default, as null is.
std::string SeparatorOf(const wchar_t* separator) {
  if (separator == nullptr || *separator == L'\0') return "\r\n";
  return pellard::ustring(separator).toUtf8();
}

}  // namespace

std::shared_ptr<IStringListener> IStringListener::CreateInstance(unsigned capacity,
                                                                 const wchar_t* separator) {
  return std::make_shared<CStringListener>(capacity, separator);
}

CStringListener::CStringListener(unsigned capacity, const wchar_t* separator)
    : CBaseListener(capacity), m_separator(SeparatorOf(separator)) {}

void CStringListener::Reset() {
  pellard::CLocker lock(GetLock());
  m_buffer.clear();
}

int CStringListener::OnMessage(std::uint16_t id, const unsigned char* data, std::size_t length) {
  if (id != 0 || data == nullptr || length == 0) return -1;
  pellard::CLocker lock(GetLock());
  const std::size_t old = m_buffer.size();
  std::size_t take = std::min<std::size_t>(length, INT_MAX);
  bool truncated = take < length;
  const std::size_t capacity = GetCapacity();
  if (capacity != 0 && old + take > capacity) {
    take = capacity > old ? capacity - old : 0;
    truncated = true;
  }
  m_buffer.append(reinterpret_cast<const char*>(data), take);
  // Only a separator that ends in the new bytes completes a line; earlier ones were announced.
  const std::size_t from = old + 1 > m_separator.size() ? old + 1 - m_separator.size() : 0;
  // With a two-byte separator and 3 bytes held, the search starts at 2, so a CR already there
  // pairs with a new LF.
  if (take != 0 && m_buffer.find(m_separator, from) != std::string::npos) Notify(EVENT_RECORDS);
  if (truncated) Notify(EVENT_OVERFLOW);
  return static_cast<int>(take);
}

bool CStringListener::GetNextString(pellard::ustring& out) {
  pellard::CLocker lock(GetLock());
  const std::size_t at = m_buffer.find(m_separator);
  if (at == std::string::npos) return false;
  out = pellard::ustring::fromUtf8(std::string_view(m_buffer).substr(0, at));
  m_buffer.erase(0, at + m_separator.size());
  // A partial line left behind counts as empty.
  Notify(m_buffer.find(m_separator) == std::string::npos ? EVENT_EMPTY : EVENT_RECORDS);
  return true;
}

}  // namespace corvel
