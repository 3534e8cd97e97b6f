// The registry functions: the only way into the program's settings.
//
// HKEY_CURRENT_USER is the process settings store (pellard/store.h); the program's own key is
// what RegGetDefaultKeyName returns. HKEY_CLASSES_ROOT exists for look-ups that other systems
// answer from their shell registration: every read there gives the caller's default and every
// write is dropped.
//
// Key and value names are case-insensitive and case-preserving; "\" separates keys. One
// trailing "\" is ignored, an empty inner segment makes the path unusable.
//
// Failures are silent: a missing value, a value of another type or a path that cannot be
// used leaves the caller's default in `out` and returns false; a write that cannot be made
// is reported to the store's log and returns false. Callers may ignore every result. When
// RegGetDefaultKeyName fails, `out` is empty and the empty path makes every later call a
// no-op, so a caller that does not check still reads defaults and writes nothing.
//
// Thread safety: every function may be called from any thread (the store has its own lock)
// and none throws, so destructors may write settings.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "pellard/ustring.h"

namespace pellard {

enum class HKEY : std::uint32_t { ClassesRoot = 0x80000000u, CurrentUser = 0x80000001u };
inline constexpr HKEY HKEY_CLASSES_ROOT = HKEY::ClassesRoot;
inline constexpr HKEY HKEY_CURRENT_USER = HKEY::CurrentUser;

// The program's key below HKEY_CURRENT_USER ("Software\ZQV\Ferrox"), then "\" and `section`
// when one is given. Company and product are accepted for the familiar signature and must be
// null or empty; anything else fails, as does a section that is not a usable key path.
bool RegGetDefaultKeyName(const wchar_t* company, const wchar_t* product, std::wstring_view section,
                          ustring& out) noexcept;

// REG_DWORD reads. The signed form is the same 32 bits in two's complement ("SortedColumn" -1).
bool RegGetValue(HKEY root, std::wstring_view path, std::wstring_view name, std::uint32_t& out,
                 std::uint32_t def) noexcept;
bool RegGetValue(HKEY root, std::wstring_view path, std::wstring_view name, std::int32_t& out,
                 std::int32_t def) noexcept;
// REG_SZ read; a DWORD or binary value gives the default (and a DWORD read of text is never
// parsed).
bool RegGetValue(HKEY root, std::wstring_view path, std::wstring_view name, ustring& out,
                 std::wstring_view def = {}) noexcept;
// REG_BINARY read; out is emptied when there is no such value.
bool RegGetValue(HKEY root, std::wstring_view path, std::wstring_view name,
                 std::vector<std::uint8_t>& out) noexcept;

// Writes create every missing key on the way.
bool RegWriteValue(HKEY root, std::wstring_view path, std::wstring_view name, std::uint32_t value) noexcept;
bool RegWriteValue(HKEY root, std::wstring_view path, std::wstring_view name, std::int32_t value) noexcept;
bool RegWriteValue(HKEY root, std::wstring_view path, std::wstring_view name,
                   std::wstring_view value) noexcept;
bool RegWriteValue(HKEY root, std::wstring_view path, std::wstring_view name,
                   std::span<const std::uint8_t> value) noexcept;

// Protected texts (PINs, passwords): written as an encrypted REG_BINARY block. A value still
// stored as plain REG_SZ by an older version is returned as it stands and rewritten protected
// at once. A block that cannot be opened (another machine's key) gives the default.
bool RegGetProtectedValue(HKEY root, std::wstring_view path, std::wstring_view name, ustring& out,
                          std::wstring_view def = {}) noexcept;
bool RegWriteProtectedValue(HKEY root, std::wstring_view path, std::wstring_view name,
                            std::wstring_view value) noexcept;

// The names of a key's direct subkeys or values, in case-insensitive name order (so "10"
// comes before "2"; callers that need numeric order sort themselves). `out` is emptied first;
// false when the key does not exist.
bool RegEnumSubKeys(HKEY root, std::wstring_view path, std::vector<ustring>& out) noexcept;
bool RegEnumValues(HKEY root, std::wstring_view path, std::vector<ustring>& out) noexcept;

// Removes the key with its whole subtree; false when it did not exist or could not be saved.
bool RegDeleteKeyW(HKEY root, std::wstring_view path) noexcept;
// Removes one value; false when it did not exist or could not be saved.
bool RegDeleteValue(HKEY root, std::wstring_view path, std::wstring_view name) noexcept;

}  // namespace pellard
