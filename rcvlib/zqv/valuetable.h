// Constant receiver value tables: rows {value, path, display name} found by value or by path.
//
// A table's rows are written once as a constant array (one line per row) and indexed on first
// use. Every named table is reached through a CValueTableHandle, a constant object that builds
// the table the first time any thread asks, so tables are safe to use from static initialisers.
//
// Thread safety: a built table is immutable; concurrent lookups need no lock. Building is
// guarded by the one-time initialisation of a function-local static.
#pragma once

#include <cstddef>
#include <map>
#include <span>
#include <string_view>
#include <vector>

#include "pellard/ustring.h"

namespace corvel::zqv {

// One row as written in a table's source: plain literals, so a table is constant data.
struct ValueRow {
  int value;
  const wchar_t* path;
  const wchar_t* name;
};

// Thread safety: a value.
struct VALUE_ENTRY {
  int value = 0;
  pellard::ustring path;  // the receiver's text for the value, such as "dev/ser/a"
  pellard::ustring name;  // display name; may be empty
  VALUE_ENTRY() = default;
  VALUE_ENTRY(int v, pellard::ustring p, pellard::ustring n)
      : value(v), path(std::move(p)), name(std::move(n)) {}
  VALUE_ENTRY(const ValueRow& r) : value(r.value), path(r.path ? r.path : L""), name(r.name ? r.name : L"") {}
  // The name, or the path when the row has no name.
  const pellard::ustring& DisplayText() const { return name.empty() ? path : name; }
};

// How a table compares paths.
enum class PathOrder {
  Exact,     // code point by code point (enum command texts)
  NoCase,    // ignoring letter case (plain receiver value texts)
  PortPath,  // leading '/' characters ignored, then exact ("/dev/ser/a" is "dev/ser/a")
};

// Orders port paths with all leading '/' removed. Thread safety: stateless.
struct CPathLess {
  using is_transparent = void;
  bool operator()(std::wstring_view a, std::wstring_view b) const;
};

// Rows indexed by value and by path. Thread safety: built once, then read-only; concurrent
// lookups need no lock (Assign is for building only).
class CValueTable {
 public:
  CValueTable() = default;
  explicit CValueTable(std::span<const ValueRow> rows, PathOrder order = PathOrder::NoCase);

  // Replaces the rows and rebuilds both indexes. Of two rows that share a value or a path the
  // first one keeps it.
  void Assign(const VALUE_ENTRY* first, const VALUE_ENTRY* last);

  const VALUE_ENTRY* FindByValue(int value) const;
  const VALUE_ENTRY* FindByPath(std::wstring_view path) const;
  // The same lookup under the name the command-text callers use.
  const VALUE_ENTRY* FindByText(std::wstring_view text) const { return FindByPath(text); }

  const std::vector<VALUE_ENTRY>& Rows() const { return m_rows; }
  std::size_t Size() const { return m_rows.size(); }
  PathOrder Order() const { return m_order; }

 private:
  struct PathCompare {
    using is_transparent = void;
    PathOrder order = PathOrder::NoCase;
    bool operator()(std::wstring_view a, std::wstring_view b) const;
  };

  PathOrder m_order = PathOrder::NoCase;
  std::vector<VALUE_ENTRY> m_rows;
  std::map<int, std::size_t> m_byValue;
  std::map<pellard::ustring, std::size_t, PathCompare> m_byPath{PathCompare{PathOrder::NoCase}};
};

// A named table. Constant-initialised (no static-order hazard); the table is built on first use.
// Thread safety: safe from any thread; the first use builds the table exactly once.
class CValueTableHandle {
 public:
  using Builder = const CValueTable& (*)();
  constexpr explicit CValueTableHandle(Builder build) : m_build(build) {}

  const CValueTable& Get() const { return m_build(); }
  operator const CValueTable&() const { return Get(); }
  const CValueTable* operator->() const { return &Get(); }

  const VALUE_ENTRY* FindByValue(int value) const { return Get().FindByValue(value); }
  const VALUE_ENTRY* FindByPath(std::wstring_view path) const { return Get().FindByPath(path); }
  const VALUE_ENTRY* FindByText(std::wstring_view text) const { return Get().FindByPath(text); }
  const std::vector<VALUE_ENTRY>& Rows() const { return Get().Rows(); }

 private:
  Builder m_build;
};

}  // namespace corvel::zqv
