// The receiver parameters the mate reads and writes, as rows of one table.
//
// A row names a parameter path pattern and what fills it (nothing, a port's path, a port's
// letter, a channel letter or an index number), the kind of its value and how the value is read
// from a reply and written into a "set" command, and the cache mode, command flags and reply
// time-out its commands go with. One generic accessor (CZqvReceiverMate::GetValue/SetValue and
// the typed Get/Set over them) serves every row.
//
// Each area of the receiver's settings keeps its rows in one constant array of its own file
// (rows_<area>.h); rows.h joins the areas into the one table. A new parameter is a new row in its
// area's array plus, where a caller wants a named member, a one-line name bound to the row by its
// key (RowOf) and a one-line wrapper in the mate. Nothing is counted by hand: the arrays size
// themselves and the join adds their sizes up.
//
// Reading: "print,<path>"; writing: "set,<path>,<value in the row's write format>".
// Value kinds and their conversions:
//   Flag        the row's true/false texts ("on"/"off", "y"/"n"); any other reply is refused with
//               pellard::CCommException "{2,,value out of range}"
//   Integer     the reply's leading decimal integer (sign allowed); a reply without one is refused
//               as above, or read as 0 where the row says so (zeroWhenNotANumber)
//   Number      the reply's leading decimal number; refused as above when none leads; written "%f"
//   Text        the reply unquoted (corvel::zqv::UnquoteValue); written escaped in double quotes
//   Enum        the command text through the enum's wrapper (a text outside the enum gives the
//               wrapper's fallback value; a value outside the enum writes the fallback text)
//   TableValue  a row of a value table found by its path; the row's fallback value when the table
//               lacks the text (reading) or the value (writing)
//   Hex         an unsigned 16-bit number in hexadecimal digits (an optional "0x" allowed); a
//               reply without one, or above FFFF, is refused; written "%04X"
//
// Thread safety: the rows are constant data; the helpers are pure functions.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>
#include <type_traits>
#include <variant>

#include "corvel/ISession.h"
#include "pellard/ustring.h"
#include "rcvlib/zqv/enums.h"
#include "rcvlib/zqv/text.h"
#include "rcvlib/zqv/tables.h"
#include "rcvlib/zqv/valuetable.h"

namespace corvel::mate {

// What fills the row's path pattern.
enum class ArgKind : std::uint8_t {
  None,        // the pattern is the path
  PortPath,    // %ls: the port's path in the port table ("dev/ser/a"; a missing port is dev/null)
  PortNetPath, // %ls: the port's path with every "dev/" taken out ("tcp/a"), as net/ names the port
  PortLetter,  // %c: the last character of the port's path ('a' when the path is empty)
  Channel,     // %c: a channel or drive letter given by the caller
  Index,       // %d (or %02d, %u ...): a number given by the caller
  Name,        // %ls: a name given by the caller (an antenna id); one that would change the
               // command (BreaksCommand) is refused with pellard::CWinException 87
  ChannelIndex, // %c then %d: a letter and a number given by the caller ("com/%c/var/%d/name")
};

enum class ValueKind : std::uint8_t { Flag, Integer, Number, Text, Enum, TableValue, Hex };

enum Access : std::uint8_t { READ = 1, WRITE = 2, READ_WRITE = 3 };

// An enum's conversions through its receiver enum wrapper.
struct EnumCodec {
  int (*parse)(std::wstring_view text) = nullptr;
  pellard::ustring (*write)(int value) = nullptr;
};

template <class Wrapper>
struct EnumCodecOf {
  static int Parse(std::wstring_view text) {
    Wrapper w;
    w.FromString(text);
    return w.GetValue();
  }
  static pellard::ustring Write(int value) {
    using E = decltype(std::declval<const Wrapper&>().Get());
    return Wrapper(static_cast<E>(value)).ToString();
  }
  static constexpr EnumCodec Codec() { return {&Parse, &Write}; }
};

// One parameter. Thread safety: constant data.
struct PARAM {
  const wchar_t* key = L"";   // the row's name, unique in the table ("port.rate")
  const wchar_t* path = L"";  // the path pattern ("%ls/rate")
  ArgKind arg = ArgKind::None;
  ValueKind kind = ValueKind::Text;
  std::uint8_t access = READ_WRITE;
  ISession::ECacheMode cacheMode = ISession::CACHE_NEVER;  // of both commands
  std::uint32_t flags = ISession::FLAG_CHECKSUM;           // ISession::EFlags bits of both commands
  std::uint32_t timeout = 0;                               // reply time-out in ms; 0: the mate's default
  // How the encoded value stands after "set,<path>,": "%ls", "/%ls" (a port target), "{%ls}" ...
  const wchar_t* writeFormat = L"%ls";  // kQuoted, kPortTarget or another
  const wchar_t* trueText = L"on";      // Flag
  const wchar_t* falseText = L"off";
  EnumCodec codec{};                              // Enum
  const zqv::CValueTableHandle* table = nullptr;  // TableValue
  int fallback = 0;                               // TableValue
  // Integer: a reply that is no number reads 0 (a receiver that answers with words means the
  // oldest form); an error reply is still refused.
  bool zeroWhenNotANumber = false;
};

// What fills a row's pattern: a port (PortPath, PortLetter), a letter (Channel) or a number
// (Index). Thread safety: a value.
struct ParamArg {
  zqv::EDev port = zqv::DEV_NULL;
  wchar_t letter = 0;
  int number = 0;
  std::wstring_view name;  // the caller keeps the text alive for the call

  ParamArg() = default;
  ParamArg(zqv::EDev p) : port(p) {}
  static ParamArg Letter(wchar_t c) {
    ParamArg a;
    a.letter = c;
    return a;
  }
  static ParamArg Number(int n) {
    ParamArg a;
    a.number = n;
    return a;
  }
  static ParamArg Name(std::wstring_view n) {
    ParamArg a;
    a.name = n;
    return a;
  }
  static ParamArg LetterNumber(wchar_t c, int n) {
    ParamArg a;
    a.letter = c;
    a.number = n;
    return a;
  }
};

// A parameter's value: Flag bool, Integer/Enum/TableValue/Hex int64, Number double, Text ustring.
using ParamValue = std::variant<bool, std::int64_t, double, pellard::ustring>;

// Write formats: a text in double quotes (Text rows), a port named by its absolute path.
inline constexpr const wchar_t* kQuoted = L"\"%ls\"";
inline constexpr const wchar_t* kPortTarget = L"/%ls";

// The row of an area's array whose key is the given one; a key the array lacks stops the build.
// Binds a named member to its row without counting the row's place by hand.
template <std::size_t N>
consteval const PARAM& RowOf(const PARAM (&rows)[N], std::wstring_view key) {
  for (const PARAM& row : rows) {
    if (key == row.key) return row;
  }
  throw "no row has this key";
}

// The rows of the areas, in their order, as one array of pointers whose size is their sum.
template <std::size_t... N>
consteval std::array<const PARAM*, (N + ... + 0)> JoinRows(const PARAM (&... areas)[N]) {
  std::array<const PARAM*, (N + ... + 0)> all{};
  std::size_t next = 0;
  (
      [&] {
        for (const PARAM& row : areas) all[next++] = &row;
      }(),
      ...);
  return all;
}

// Whether no two rows share a key.
template <std::size_t N>
consteval bool KeysUnique(const std::array<const PARAM*, N>& rows) {
  for (std::size_t i = 0; i < N; ++i) {
    for (std::size_t j = i + 1; j < N; ++j) {
      if (std::wstring_view(rows[i]->key) == rows[j]->key) return false;
    }
  }
  return true;
}

// The path of a row for an argument (the pattern filled as its ArgKind says).
pellard::ustring BuildPath(const PARAM& row, const ParamArg& arg);
// The receiver's path of a port, the path of dev/null for a value the port table lacks.
pellard::ustring PortPath(zqv::EDev port);

// "print,<path>" and "set,<path>,<value>".
pellard::ustring ReadCommand(const PARAM& row, const ParamArg& arg);
pellard::ustring WriteCommand(const PARAM& row, const ParamArg& arg, const ParamValue& value);

// The value of a reply. rawReply is the reply as it came (a Text row unquotes it itself);
// command names the request in a refusal. Raises pellard::CCommException "{2,,value out of
// range}" as the value kinds above say, and pellard::CWinException 87 for a row without its codec
// or table.
ParamValue DecodeValue(const PARAM& row, std::wstring_view rawReply, std::wstring_view command = {});
// The value's text as it stands in the set command (the write format applied). A value of the
// wrong alternative for the row raises pellard::CWinException 87.
pellard::ustring EncodeValue(const PARAM& row, const ParamValue& value);
// The value through the one composer of command values (zqv::ComposeValue); one it refuses raises
// pellard::CWinException 87, so nothing of the command is sent.
pellard::ustring CommandValue(std::wstring_view value, zqv::ValueForm form);
// A path a caller gives for a command; one that would change the command (zqv::BreaksCommand)
// raises pellard::CWinException 87.
std::wstring_view CheckedPath(std::wstring_view path);

// The typed views of a ParamValue: bool for Flag; any integer or enum type for Integer, Enum and
// TableValue; float or double for Number; pellard::ustring for Text. 87 on a mismatch.
template <class T>
T FromParamValue(const ParamValue& value);
template <class T>
ParamValue ToParamValue(const T& value);

[[noreturn]] void ThrowKindMismatch(const wchar_t* what);
// The refusal of a reply that holds no value of the kind asked for: pellard::CCommException
// "{2,,value out of range}" naming the command, device "Receiver".
[[noreturn]] void ThrowOutOfRange(std::wstring_view command);

template <class T>
T FromParamValue(const ParamValue& value) {
  if constexpr (std::is_same_v<T, bool>) {
    if (const bool* b = std::get_if<bool>(&value)) return *b;
  } else if constexpr (std::is_enum_v<T> || std::is_integral_v<T>) {
    if (const std::int64_t* i = std::get_if<std::int64_t>(&value)) return static_cast<T>(*i);
  } else if constexpr (std::is_floating_point_v<T>) {
    if (const double* d = std::get_if<double>(&value)) return static_cast<T>(*d);
  } else if constexpr (std::is_convertible_v<pellard::ustring, T>) {
    if (const pellard::ustring* s = std::get_if<pellard::ustring>(&value)) return *s;
  } else if constexpr (std::is_base_of_v<zqv::CReceiverEnumWrapperBase, T>) {
    if (const std::int64_t* i = std::get_if<std::int64_t>(&value)) {
      using E = decltype(std::declval<const T&>().Get());
      return T(static_cast<E>(*i));
    }
  }
  ThrowKindMismatch(L"the parameter's value is of another kind");
}

template <class T>
ParamValue ToParamValue(const T& value) {
  if constexpr (std::is_same_v<T, bool>) {
    return ParamValue(value);
  } else if constexpr (std::is_enum_v<T> || std::is_integral_v<T>) {
    return ParamValue(static_cast<std::int64_t>(value));
  } else if constexpr (std::is_floating_point_v<T>) {
    return ParamValue(static_cast<double>(value));
  } else if constexpr (std::is_base_of_v<zqv::CReceiverEnumWrapperBase, T>) {
    return ParamValue(static_cast<std::int64_t>(value.GetValue()));
  } else {
    return ParamValue(pellard::ustring(value));
  }
}

}  // namespace corvel::mate
