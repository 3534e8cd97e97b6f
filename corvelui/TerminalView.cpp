#include "corvelui/TerminalView.h"

#include <algorithm>

namespace {

constexpr wchar_t kHexDigits[] = L"0123456789ABCDEF";

bool IsContinuation(std::uint8_t b) { return (b & 0xC0) == 0x80; }

// A complete row shows printable ASCII as itself; an incomplete one shows what is not below 0x21.
wchar_t RowChar(std::uint8_t b, bool complete) {
  if (complete) return b >= 0x20 && b <= 0x7E ? static_cast<wchar_t>(b) : L'.';
  return b < 0x21 ? L'.' : static_cast<wchar_t>(b);
}

}  // namespace

void ApplyViewEdit(std::wstring& view, const TerminalViewEdit& edit) {
  if (edit.replace) {
    view = edit.text;
    return;
  }
  std::size_t cut = 0;
  for (std::size_t i = 0; i < edit.dropHeadLines && cut < view.size(); ++i) {
    const std::size_t lf = view.find(L'\n', cut);
    cut = lf == std::wstring::npos ? view.size() : lf + 1;
  }
  view.erase(0, cut);
  if (edit.dropLastLine) {
    const std::size_t lf = view.rfind(L'\n');
    view.erase(lf == std::wstring::npos ? 0 : lf + 1);
  }
  view += edit.text;
}

int CTerminalView::ValidBytesPerRow(int bytesPerRow) {
  return bytesPerRow == 4 || bytesPerRow == 8 || bytesPerRow == 16 ? bytesPerRow : 32;
}

CTerminalView::CTerminalView(bool hex, int bytesPerRow) : m_hex(hex), m_bytesPerRow(ValidBytesPerRow(bytesPerRow)) {}

void CTerminalView::Clear() {
  m_history.clear();
  m_utf8.reset();
}

TerminalViewEdit CTerminalView::Refresh() {
  std::vector<std::uint8_t> all;
  all.swap(m_history);
  Clear();
  TerminalViewEdit edit = Append(all.data(), all.size());
  edit.replace = true;
  return edit;
}

TerminalViewEdit CTerminalView::Append(const std::uint8_t* data, std::size_t length) {
  return m_hex ? AppendHex(data, length) : AppendText(data, length);
}

TerminalViewEdit CTerminalView::AppendText(const std::uint8_t* data, std::size_t length) {
  TerminalViewEdit edit;
  std::vector<std::uint8_t> cutBack;
  if (m_history.size() > kTextHistoryLimit) {
    // From byte kTextKeepFrom on, or the last part of that length when batches larger than it
    // let the history grow further, so that the history stays bounded whatever the batch size.
    const std::size_t start = std::max(kTextKeepFrom, m_history.size() - (kTextHistoryLimit + 1 - kTextKeepFrom));
    auto from = m_history.begin() + static_cast<long>(start);
    const auto search = std::min(m_history.end(), from + static_cast<long>(kTextLineSearch));
    const auto lf = std::find(from, search, std::uint8_t{0x0A});
    if (lf != search) from = lf + 1;
    // A character cut in two at the start belongs to the part that goes.
    for (int i = 0; i < 3 && from != m_history.end() && IsContinuation(*from); ++i) ++from;
    cutBack.assign(from, m_history.end());
    Clear();
  }
  const std::uint8_t before = m_history.empty() ? 0 : m_history.back();
  const bool empty = m_history.empty();
  std::wstring decoded;
  if (!cutBack.empty()) {
    decoded = m_utf8.decode(std::string_view(reinterpret_cast<const char*>(cutBack.data()), cutBack.size()));
  }
  decoded += m_utf8.decode(std::string_view(reinterpret_cast<const char*>(data), length));
  edit.text.reserve(decoded.size() + decoded.size() / 16);
  for (std::size_t i = 0; i < decoded.size(); ++i) {
    const wchar_t c = decoded[i];
    if (c == L'\n') {
      const bool afterCr = i > 0 ? decoded[i - 1] == L'\r' : (!empty && before == 0x0D);
      if (!afterCr) edit.text.push_back(L'\r');
    }
    edit.text.push_back(c == L'\0' ? L' ' : c);
  }
  edit.replace = empty;
  m_history.insert(m_history.end(), cutBack.begin(), cutBack.end());
  m_history.insert(m_history.end(), data, data + length);
  return edit;
}

TerminalViewEdit CTerminalView::AppendHex(const std::uint8_t* data, std::size_t length) {
  TerminalViewEdit edit;
  const std::size_t n = static_cast<std::size_t>(m_bytesPerRow);
  edit.replace = m_history.empty();
  if (m_history.size() > kHexHistoryLimit) {
    const std::size_t r = (m_history.size() - kHexKeep) / n * n;
    m_history.erase(m_history.begin(), m_history.begin() + static_cast<long>(r));
    edit.dropHeadLines = r / n;
  }
  std::vector<std::uint8_t> bytes;
  const std::size_t partial = m_history.size() % n;
  if (partial != 0) {
    edit.dropLastLine = true;
    bytes.assign(m_history.end() - static_cast<long>(partial), m_history.end());
    m_history.resize(m_history.size() - partial);
  }
  bytes.insert(bytes.end(), data, data + length);
  std::wstring& out = edit.text;
  out.reserve(bytes.size() / n * (4 * n + 4) + 4 * n + 4);
  std::size_t rowStart = m_history.size();
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    const std::uint8_t b = bytes[i];
    out.push_back(kHexDigits[b >> 4]);
    out.push_back(kHexDigits[b & 15]);
    out.push_back(L' ');
    m_history.push_back(b);
    const std::size_t inRow = m_history.size() - rowStart;
    if (inRow == n) {
      out.append(2, L' ');
      for (std::size_t k = rowStart; k < m_history.size(); ++k) out.push_back(RowChar(m_history[k], true));
      out.append(L"\r\n");
      rowStart = m_history.size();
    } else if (i + 1 == bytes.size()) {
      out.append((n - inRow) * 3 + 2, L' ');
      for (std::size_t k = rowStart; k < m_history.size(); ++k) out.push_back(RowChar(m_history[k], false));
    }
  }
  if (edit.replace) {
    edit.dropHeadLines = 0;
    edit.dropLastLine = false;
  }
  return edit;
}
