// String tables: the compiled-in texts of each library, keyed by (module, id).
//
// Ids repeat across libraries, so every table belongs to a module name ("Tavrin", "Sendrel",
// "TessanLib", ...). A library declares its rows as a static array and registers them once,
// normally from its entry code or with a StringTableRegistrar at namespace scope in a source file
// that the library references (a registrar alone in an otherwise unused object file of a static
// library is dropped by the linker). ustring::load and ustring::xload read them.
//
// Thread safety: registration and lookups may run on any thread at once (a shared lock guards
// the index). Row texts are copied, so the arrays need not outlive the call.
#pragma once

#include <pellard/ustring.h>

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace pellard {

struct StringRow {
  unsigned id;
  const wchar_t* text;
};

// Registers rows under module. A (module, id) that is already present keeps its first text;
// returns the number of rows that repeated a key (0 for a sound table).
std::size_t RegisterStringTable(std::string_view module, std::span<const StringRow> rows);

// An id of a module that two tables gave different texts: the one kept and the one refused.
struct StringClash {
  std::string module;
  unsigned id;
  ustring kept;
  ustring refused;
};
// Every clash registered so far, in the order met.
std::vector<StringClash> StringClashes();

// The text of (module, id), or nothing when no table holds it.
std::optional<ustring> FindString(std::string_view module, unsigned id);

// Registers a table during static initialisation.
struct StringTableRegistrar {
  StringTableRegistrar(std::string_view module, std::span<const StringRow> rows) {
    RegisterStringTable(module, rows);
  }
};

}  // namespace pellard
