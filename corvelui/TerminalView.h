// CTerminalView: what the terminal's view shows of the received bytes, as text or as a hex dump,
// apart from any window. The terminal feeds it each batch of bytes and applies the edit it returns
// to its view control (ApplyViewEdit says what the edit means on a text).
//
// Text view: bytes are decoded as UTF-8, a character split between two batches is kept back until
// it is complete; NUL shows as a space and a line feed not preceded by a carriage return gets one.
// Past kTextHistoryLimit bytes the history is cut back to its part from byte kTextKeepFrom on,
// starting after the first line feed within the first kTextLineSearch bytes of that part, and the
// view is redrawn from it.
//
// Hex view: rows of n bytes (4, 8, 16 or 32) "%02X " each, two blanks and the characters (printable
// ASCII, "." for others); an incomplete last row is padded to the character column, shows "." for
// bytes below 0x21 and any other byte as the character of its code, and is redrawn when more
// bytes come. Past kHexHistoryLimit bytes whole rows are dropped from the top.
//
// The history holds the raw bytes the view shows, in received order.
//
// Thread safety: one owner (the terminal's UI thread).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "pellard/ustring.h"

// One change of the view: drop lines from the top, drop the last (incomplete) line, then append
// the text; with replace the text replaces the whole view instead.
struct TerminalViewEdit {
  bool replace = false;
  std::size_t dropHeadLines = 0;
  bool dropLastLine = false;
  std::wstring text;
};

// The edit applied to a view text whose lines end with CR LF.
void ApplyViewEdit(std::wstring& view, const TerminalViewEdit& edit);

class CTerminalView {
 public:
  static constexpr std::size_t kTextHistoryLimit = 131070;
  static constexpr std::size_t kTextKeepFrom = 65535;
  static constexpr std::size_t kTextLineSearch = 256;
  static constexpr std::size_t kHexHistoryLimit = 32766;
  static constexpr std::size_t kHexKeep = 16383;

  // A stored row length other than 4, 8, 16 or 32 gives 32.
  static int ValidBytesPerRow(int bytesPerRow);

  CTerminalView(bool hex = false, int bytesPerRow = 8);

  bool IsHex() const { return m_hex; }
  int GetBytesPerRow() const { return m_bytesPerRow; }
  // The settings change; Refresh then redraws the history in the new form.
  void SetHex(bool hex) { m_hex = hex; }
  void SetBytesPerRow(int bytesPerRow) { m_bytesPerRow = ValidBytesPerRow(bytesPerRow); }

  TerminalViewEdit Append(const std::uint8_t* data, std::size_t length);
  TerminalViewEdit Append(const std::vector<std::uint8_t>& bytes) { return Append(bytes.data(), bytes.size()); }
  // Everything in the history, drawn anew (replaces the view).
  TerminalViewEdit Refresh();
  // Empties the history (the view is emptied by the caller).
  void Clear();

  const std::vector<std::uint8_t>& History() const { return m_history; }

 private:
  TerminalViewEdit AppendText(const std::uint8_t* data, std::size_t length);
  TerminalViewEdit AppendHex(const std::uint8_t* data, std::size_t length);

  bool m_hex;
  int m_bytesPerRow;
  std::vector<std::uint8_t> m_history;
  pellard::Utf8Decoder m_utf8;
};
