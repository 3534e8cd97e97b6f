// Path components, existence tests and wildcard file search.
//
// Paths use "/" as the only separator and have no drive: the drive part of a split is always
// empty, and "\" is an ordinary file-name character (callers translate the backslash folders of
// Windows-era call sites themselves). A split folder keeps its trailing "/", and an extension
// keeps its leading ".", so MakePath(SplitPath(p)) gives p back.
//
// File patterns match case-insensitively ("*.LDP" finds "x.ldp") with the one case-folding rule of
// ustring, while the file system itself stays case-sensitive. Only "*" is a wildcard; "*.*" is
// the conventional "every entry", names without a dot included.
//
// Thread safety: free functions without shared state; safe from any thread.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "pellard/ustring.h"

namespace pellard {

// Component bits of UpdatePath.
enum PathComponent : unsigned {
  PATH_DRIVE = 1,
  PATH_DIR = 2,
  PATH_NAME = 4,
  PATH_EXT = 8,
};

// Splits into drive (always empty), folder (up to and including the last "/"), name and
// extension (from the last "." of the last component, "." included; a leading dot as in ".profile"
// belongs to the name). Any output may be null.
void SplitPath(std::wstring_view path, ustring* drive, ustring* dir, ustring* name, ustring* ext);

// Joins the components: a "/" goes between a folder and the name when the folder lacks one, and a
// "." before an extension that lacks one ("xml" and ".xml" give the same path).
ustring MakePath(std::wstring_view drive, std::wstring_view dir, std::wstring_view name,
                 std::wstring_view ext);

// path with the components in `components` (PATH_* bits) taken from `from`. A folder taken from
// `from` that is relative is resolved against path's folder, so a relative reference next to a
// data file resolves beside it: UpdatePath(dataFile, ref, PATH_DIR | PATH_NAME | PATH_EXT).
ustring UpdatePath(std::wstring_view path, std::wstring_view from, unsigned components);

// True when something exists at path; *folder (when given) tells whether it is a folder.
// Symbolic links are followed; a dangling link does not exist.
bool FileExists(std::wstring_view path, bool* folder = nullptr);

// One entry of a folder search.
struct FoundFile {
  ustring name;  // the entry's name without its folder
  ustring path;  // folder and name joined
  bool folder = false;
  std::uint64_t size = 0;  // bytes; 0 for folders
};

// Entries of `folder` that match any of the ";"-separated patterns ("*.ldp;*.tfi"), each entry
// once, ordered by LessStrWN. "." and ".." are never returned. An empty folder path or a folder
// that cannot be read gives an empty list (never throws).
std::vector<FoundFile> FindFiles(std::wstring_view folder, std::wstring_view patterns);

// True when name matches any of the ";"-separated patterns, as FindFiles decides it.
bool MatchFilePatterns(std::wstring_view name, std::wstring_view patterns);

// One pair of a file-dialog filter.
struct FileFilter {
  ustring description;  // "Log Files (*.log)"
  ustring patterns;     // "*.log" or "*.ldp;*.tfi"
};

// Parses "desc|pat;pat|desc|pat||": pairs separated by "|", the whole closed by "||". Complete
// pairs only; an incomplete trailing description is dropped.
std::vector<FileFilter> ParseFileFilter(std::wstring_view filter);

}  // namespace pellard
