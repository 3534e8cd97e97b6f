// The receiver settings file: the selected part of a settings tree as compact JSON text in UTF-8
// (no byte order mark, no header), and the reading of such a file back into a document.
//
// Writing replaces the file safely (a temporary file, then a rename), so a failed write leaves
// the old file whole and raises. Reading takes at most kMaxFileBytes, parses strictly, without
// recursion (a file of deeply nested brackets cannot exhaust the stack) and checks that the text
// is UTF-8; only a root object is a settings file.
//
// Thread safety: functions of their arguments only.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include <rapidjson/fwd.h>

namespace MIVO2JSON {

class Object;

// Far above any receiver's settings (the shipped dictionary's export is some tens of kB).
inline constexpr std::size_t kMaxFileBytes = std::size_t{16} << 20;

// The settings file's text of the tree's selected part ("{}" when nothing is selected).
std::string ToSettingsText(const Object& root);
// Writes ToSettingsText into the file, replacing it; raises pellard::CStdException on failure.
void WriteSettingsFile(std::wstring_view path, const Object& root);

// Parses a settings file's text into the document; false (the document then null) for text
// that is not one JSON object with nothing after it, or that is not UTF-8.
bool ParseSettingsText(std::string_view text, rapidjson::Document& document);
// Reads and parses the file; false as for ParseSettingsText, and for an empty file or one over
// kMaxFileBytes. Raises pellard::CStdException when the file cannot be opened (missing, a folder).
bool ReadSettingsFile(std::wstring_view path, rapidjson::Document& document);

}  // namespace MIVO2JSON
