// pellard::ustring — the wide string of every subsystem.
//
// Storage is std::wstring, which holds UTF-32 code points on Linux. Lengths, compare(other, len)
// and find count code points. Where a device or file format counts or hashes UTF-16 code units
// (BSTR limits, checksums over UTF-16LE), use utf16Length() and toUtf16LE(); never write wchar_t
// raw to a file, buffer or wire.
//
// Formatting and number parsing here never consult the process locale: a German desktop still
// writes and reads "1.5".
//
// Thread safety: a ustring is a value; concurrent reads are safe, writes need outside locking.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cwchar>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace pellard {

// One printf argument, captured by value so that formatting needs no C varargs.
struct FormatArg {
  enum class Kind { Int, UInt, Double, WChar, WStr, Str, Ptr };
  Kind kind;
  union {
    long long i;
    unsigned long long u;
    double d;
    wchar_t c;
    const void* p;
  };
  // Text arguments keep their length so embedded NULs and non-terminated views work.
  std::size_t len = 0;

  FormatArg(bool v) : kind(Kind::Int), i(v ? 1 : 0) {}
  FormatArg(char v) : kind(Kind::Int), i(v) {}
  FormatArg(wchar_t v) : kind(Kind::WChar), c(v) {}
  FormatArg(signed char v) : kind(Kind::Int), i(v) {}
  FormatArg(unsigned char v) : kind(Kind::UInt), u(v) {}
  FormatArg(short v) : kind(Kind::Int), i(v) {}
  FormatArg(unsigned short v) : kind(Kind::UInt), u(v) {}
  FormatArg(int v) : kind(Kind::Int), i(v) {}
  FormatArg(unsigned v) : kind(Kind::UInt), u(v) {}
  FormatArg(long v) : kind(Kind::Int), i(v) {}
  FormatArg(unsigned long v) : kind(Kind::UInt), u(v) {}
  FormatArg(long long v) : kind(Kind::Int), i(v) {}
  FormatArg(unsigned long long v) : kind(Kind::UInt), u(v) {}
  FormatArg(float v) : kind(Kind::Double), d(v) {}
  FormatArg(double v) : kind(Kind::Double), d(v) {}
  FormatArg(const wchar_t* v) : kind(Kind::WStr), p(v), len(v ? std::wcslen(v) : 0) {}
  FormatArg(const std::wstring& v) : kind(Kind::WStr), p(v.c_str()), len(v.size()) {}
  FormatArg(std::wstring_view v) : kind(Kind::WStr), p(v.data()), len(v.size()) {}
  FormatArg(const char* v) : kind(Kind::Str), p(v), len(v ? std::char_traits<char>::length(v) : 0) {}
  FormatArg(const std::string& v) : kind(Kind::Str), p(v.c_str()), len(v.size()) {}
  FormatArg(std::string_view v) : kind(Kind::Str), p(v.data()), len(v.size()) {}
  template <class E, std::enable_if_t<std::is_enum_v<E>, int> = 0>
  FormatArg(E v) : FormatArg(static_cast<std::underlying_type_t<E>>(v)) {}
  FormatArg(const void* v) : kind(Kind::Ptr), p(v) {}
};

class ustring;

// Formats with the printf directives the system uses (%ls %s %c %d %u %x %X %f %g %I64d ... with
// the flags - + blank # 0, width, precision, '*', and the sizes h hh l ll I64 I32 z). %s takes a
// narrow UTF-8 text, %ls and %c wide ones; a text prints as text under either. 'l' is 32-bit as on
// the system's original platform; %I64 and %ll are 64-bit, %z is size_t. Integer arguments
// follow C's conversion to the directive's width (so %x of -1 is "ffffffff"), but a value wider
// than a 32-bit directive is printed whole rather than cut. An unknown directive, a missing
// argument or an argument of the wrong kind (a text for %d, a number for %ls) is written out
// literally, never undefined behaviour.
ustring vformat(std::wstring_view fmt, std::span<const FormatArg> args);

class ustring : public std::wstring {
 public:
  using std::wstring::wstring;
  ustring() = default;
  ustring(const std::wstring& s) : std::wstring(s) {}
  ustring(std::wstring&& s) noexcept : std::wstring(std::move(s)) {}
  ustring(std::wstring_view s) : std::wstring(s) {}

  template <class... A>
  static ustring format(std::wstring_view fmt, const A&... a) {
    const FormatArg args[sizeof...(A) + 1] = {FormatArg(a)..., FormatArg(0)};
    return vformat(fmt, std::span<const FormatArg>(args, sizeof...(A)));
  }
  // Replaces the content with the formatted text; returns *this.
  template <class... A>
  ustring& sprintf(std::wstring_view fmt, const A&... a) {
    return *this = format(fmt, a...);
  }

  // --- UTF-8 and UTF-16 ---------------------------------------------------------------------
  // Invalid UTF-8 becomes U+FFFD; never throws.
  static ustring fromUtf8(std::string_view utf8);
  std::string toUtf8() const;
  // Code units this text takes in UTF-16 (what SysStringLen counted).
  std::size_t utf16Length() const;
  std::string toUtf16LE() const;                       // two bytes a unit, little-endian
  static ustring fromUtf16LE(std::string_view bytes);  // an odd trailing byte is dropped

  // --- trimming, searching, replacing -------------------------------------------------------
  ustring& trim(wchar_t c = L' ');
  ustring& trim_left(wchar_t c = L' ');
  ustring& trim_right(wchar_t c = L' ');
  ustring& trim(std::wstring_view set);
  ustring& trim_left(std::wstring_view set);
  ustring& trim_right(std::wstring_view set);
  // Replaces every occurrence; returns the count.
  std::size_t replace(std::wstring_view from, std::wstring_view to);
  using std::wstring::replace;
  // Upper-cases ASCII and Latin-1 letters from a fixed table, whatever the locale.
  ustring& strupr();
  ustring& strlwr();
  // Removes one enclosing pair (open at the front and close at the back); true if removed.
  bool unwrap(wchar_t open, wchar_t close);

  // Splits at sep into out (cleared first) and returns the count. An empty text gives no item;
  // an empty leading or inner piece is an item; a trailing empty piece is an item only when
  // keepTrailingEmpty is set.
  std::size_t split(wchar_t sep, std::vector<ustring>& out, bool keepTrailingEmpty = false) const;

  // --- comparison ---------------------------------------------------------------------------
  // Compares at most len code points (npos: all); mode 0 exact, 1 case-insensitive.
  int compare(std::wstring_view other, std::size_t len, int mode = 0) const;
  using std::wstring::compare;
  int compareNoCase(std::wstring_view other) const;
  // Wildcard match where '*' stands for any run (and nothing else is special); 0 means a match.
  int compareWithMask(std::wstring_view mask) const;
  int compareWithMaskNoCase(std::wstring_view mask) const;
  // Replaces / \ : * ? " < > | with '_' (file names made from device texts).
  ustring& replaceForbiddenSymbols();
  // --- numbers and hex images: the same functions as the free ones below -----------------------
  static ustring fcvt(double value, int digits, bool stripZeros = false);
  static double strtod(std::wstring_view text, bool* ok = nullptr);
  static ustring i64toa(long long v);
  static ustring ui64toa(unsigned long long v);
  static bool isnumber(std::wstring_view text);
  static ustring Bin2Hex(std::span<const std::uint8_t> bytes);
  static bool Hex2Bin(std::wstring_view hex, std::vector<std::uint8_t>& out);

  // --- string tables (see stringtable.h) ------------------------------------------------------
  // The text of row id in module's table as stored; empty when the table has no such row.
  static ustring load(std::string_view module, unsigned id);
  // The same text passed through the translator.
  static ustring xload(std::string_view module, unsigned id);
};

// The one case-folding rule of the system: ASCII and Latin-1 simple folding, locale-free.
wchar_t FoldCase(wchar_t c);
wchar_t ToUpper(wchar_t c);
wchar_t ToLower(wchar_t c);
int CompareNoCase(std::wstring_view a, std::wstring_view b);
// File lists and LessStrWN: case-insensitive, then by code point.
bool LessStrWN(std::wstring_view a, std::wstring_view b);

// UTF-8 decoding across reads: bytes of a character split between two chunks are kept for the
// next call instead of being garbled.
// Thread safety: one decoder belongs to one stream and its reader; it is not shared.
class Utf8Decoder {
 public:
  ustring decode(std::string_view chunk);
  // Emits U+FFFD for a pending incomplete sequence and resets.
  ustring flush();
  void reset() { m_pendingLen = 0; }

 private:
  unsigned char m_pending[4] = {};
  std::size_t m_pendingLen = 0;
};
// True when utf8 is well-formed UTF-8: no overlong forms, surrogates or values past U+10FFFF.
bool IsValidUtf8(std::string_view utf8);
// The longest prefix of utf8 that is at most maxBytes long and ends on a character boundary.
std::string_view CutUtf8(std::string_view utf8, std::size_t maxBytes);

// --- numbers as text (all locale-free) ----------------------------------------------------
// Fixed-point text with digits decimals (0..340), rounded to nearest; with stripZeros trailing
// zeros and a dangling '.' go. A value whose every printed digit is zero prints without a minus
// sign. NaN and infinities print as "nan", "inf", "-inf".
ustring fcvt(double value, int digits, bool stripZeros = false);
// The number the text holds: [sign] digits [. digits] [e [sign] digits] with '.' as the decimal
// mark whatever the locale, blanks allowed around it, no grouping. Anything else (trailing junk,
// an empty text, a value beyond the double range) gives 0 with ok false.
double strtod(std::wstring_view text, bool* ok = nullptr);
// The leading number of text as C's wtof reads it (leading blanks skipped, the rest after the
// number ignored); 0 when none leads. Locale-free like strtod.
double wtof(std::wstring_view text);
ustring i64toa(long long v);
ustring ui64toa(unsigned long long v);
// True for a non-empty text of ASCII digits only (no sign).
bool isnumber(std::wstring_view text);

// Hex text of bytes: upper-case pairs, no separators. Hex2Bin takes either case and ignores one
// trailing CR LF; false on anything else.
ustring Bin2Hex(std::span<const std::uint8_t> bytes);
bool Hex2Bin(std::wstring_view hex, std::vector<std::uint8_t>& out);

// scanf-style parsing with C semantics for %d %i %u %hu %x %f %lf %ls (field widths, literal and
// blank matching; %ls reads up to the next blank; %*d skips a field). Returns the number of fields
// assigned, or -1 when the input ended before the first conversion. The destination's type decides
// the storage whatever the size letters say; a value that does not fit its destination, or a
// destination that does not suit the directive, ends the scan there. Numbers are decimal texts
// with '.' as the decimal mark (no "inf"/"nan", no hex floats).
struct ScanArg {
  enum class Kind { Short, UShort, Int, UInt, Long, ULong, LongLong, ULongLong, Float, Double, WStr };
  Kind kind;
  void* p;
  ScanArg(short* v) : kind(Kind::Short), p(v) {}
  ScanArg(unsigned short* v) : kind(Kind::UShort), p(v) {}
  ScanArg(int* v) : kind(Kind::Int), p(v) {}
  ScanArg(unsigned* v) : kind(Kind::UInt), p(v) {}
  ScanArg(long* v) : kind(Kind::Long), p(v) {}
  ScanArg(unsigned long* v) : kind(Kind::ULong), p(v) {}
  ScanArg(long long* v) : kind(Kind::LongLong), p(v) {}
  ScanArg(unsigned long long* v) : kind(Kind::ULongLong), p(v) {}
  ScanArg(float* v) : kind(Kind::Float), p(v) {}
  ScanArg(double* v) : kind(Kind::Double), p(v) {}
  ScanArg(std::wstring* v) : kind(Kind::WStr), p(v) {}
};
int vscan(std::wstring_view text, std::wstring_view fmt, std::span<const ScanArg> args);
template <class... A>
int scan(std::wstring_view text, std::wstring_view fmt, A*... a) {
  const ScanArg args[sizeof...(A) + 1] = {ScanArg(a)..., ScanArg(static_cast<int*>(nullptr))};
  return vscan(text, fmt, std::span<const ScanArg>(args, sizeof...(A)));
}

}  // namespace pellard
