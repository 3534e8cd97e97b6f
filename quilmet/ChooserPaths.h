// Path rules the file dialog and the folder browser share: "/" is the root and the only
// separator, and a folder path carries no trailing "/" except the root itself.
//
// Thread safety: pure functions.
#pragma once

#include <pellard/ustring.h>

#include <string_view>

namespace quilmet::chooser {

inline constexpr wchar_t kRoot[] = L"/";

// path without its trailing "/" ("/" stays "/").
pellard::ustring WithoutTrailingSeparator(std::wstring_view path);
// The folder that holds path, without trailing "/" ("/a/b.txt" gives "/a", "/a" gives "/"); empty
// for a bare name.
pellard::ustring FolderOf(std::wstring_view path);
// The last component of path, name and extension.
pellard::ustring NameOf(std::wstring_view path);
// folder joined with name.
pellard::ustring Join(std::wstring_view folder, std::wstring_view name);
// True when path lies somewhere below folder ("/a" holds "/a/b/c", not "/ab").
bool IsBelow(std::wstring_view folder, std::wstring_view path);

}  // namespace quilmet::chooser
