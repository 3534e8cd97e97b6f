/*
 * Checks the path helpers: splitting and joining, replacing chosen parts, telling files from
 * folders, and finding files by pattern. Splitting and joining are tested as a pair, since
 * MakePath has to rebuild what SplitPath took apart. The text functions run on tables without
 * touching the disk, while FileExists and FindFiles work in a temporary folder. ParseFileFilter
 * yields the pattern lists that MatchFilePatterns accepts.
 */
#include "pellard/path.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "support/temp_dir.h"

namespace {

using namespace pellard;
using ferrox::test::TempDir;

// The expected parts keep their separators: dir ends with its slash and ext starts with its dot,
// so joining them needs no guess.
struct SplitCase {
  const wchar_t* path;
  const wchar_t* dir;
  const wchar_t* name;
  const wchar_t* ext;
};

TEST(Path, SplitTableAndRoundTrip) {
  // The last dot starts the extension unless it is the first character of the name. So "d.tar.gz"
  // splits into "d.tar" and ".gz", ".profile" has no extension, and ".." becomes "." and ".".
  const SplitCase cases[] = {
      {L"/opt/ferrox/bin/ferrox", L"/opt/ferrox/bin/", L"ferrox", L""},
      {L"/a/b.c/d.tar.gz", L"/a/b.c/", L"d.tar", L".gz"},
      {L"Periphery.xml", L"", L"Periphery", L".xml"},
      {L"/home/u/.profile", L"/home/u/", L".profile", L""},
      {L"/a/..", L"/a/", L".", L"."},
      {L"/", L"/", L"", L""},
      {L"dir\\name.txt", L"", L"dir\\name", L".txt"},  // a backslash is a name character
      {L"/x/name.", L"/x/", L"name", L"."},
      {L"", L"", L"", L""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "path " << ustring(c.path).toUtf8());
    // The drive starts with a value to show that SplitPath empties it, as these paths have no
    // drive.
    ustring drive = L"X:", dir, name, ext;
    SplitPath(c.path, &drive, &dir, &name, &ext);
    EXPECT_EQ(drive, L"");
    EXPECT_EQ(dir, c.dir);
    EXPECT_EQ(name, c.name);
    EXPECT_EQ(ext, c.ext);
    EXPECT_EQ(MakePath(drive, dir, name, ext), c.path);
  }
  SplitPath(L"/a/b.c", nullptr, nullptr, nullptr, nullptr);  // every output is optional
}

TEST(Path, MakeTable) {
  // A missing slash before the name or dot before the extension is added, and one that is there is
  // not doubled. Without a name "/d" stays as it is.
  struct {
    const wchar_t *dir, *name, *ext, *expect;
  } const cases[] = {
      {L"/opt/x/DATA", L"Periphery", L"xml", L"/opt/x/DATA/Periphery.xml"},
      {L"/opt/x/DATA/", L"Periphery", L".xml", L"/opt/x/DATA/Periphery.xml"},
      {L"/opt/x/", L"ferrox", L"", L"/opt/x/ferrox"},
      {L"", L"a", L".b", L"a.b"},
      {L"/d/", L"", L"", L"/d/"},
      {L"/d", L"", L"", L"/d"},
  };
  for (const auto& c : cases) EXPECT_EQ(MakePath({}, c.dir, c.name, c.ext), c.expect);
}

TEST(Path, UpdateTable) {
  // The flags name the parts taken from the second path; the others stay from the first. With
  // PATH_NAME alone, "/x/a.txt" and "b" give "/x/b.txt". A relative folder taken over is appended
  // to the old one, an absolute one replaces it.
  struct {
    const wchar_t *path, *from;
    unsigned components;
    const wchar_t* expect;
  } const cases[] = {
      // An icon reference beside its data file, relative or absolute.
      {L"/data/Drives.xml", L"icons/usb.ico", PATH_DIR | PATH_NAME | PATH_EXT, L"/data/icons/usb.ico"},
      {L"/data/Drives.xml", L"usb.ico", PATH_DIR | PATH_NAME | PATH_EXT, L"/data/usb.ico"},
      {L"/data/Drives.xml", L"/abs/usb.ico", PATH_DIR | PATH_NAME | PATH_EXT, L"/abs/usb.ico"},
      // A remembered folder with a proposed file name; without one the name alone.
      {L"/home/u/old/info.txt", L"Receiver.txt", PATH_NAME | PATH_EXT, L"/home/u/old/Receiver.txt"},
      {L"", L"Receiver.txt", PATH_NAME | PATH_EXT, L"Receiver.txt"},
      {L"/x/a.txt", L"b", PATH_NAME, L"/x/b.txt"},
      {L"/x/a.txt", L"/y/b.log", PATH_EXT, L"/x/a.log"},
      {L"/x/a.txt", L"/y/b.log", 0, L"/x/a.txt"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(UpdatePath(c.path, c.from, c.components), c.expect)
        << ustring(c.path).toUtf8() << " + " << ustring(c.from).toUtf8();
}

TEST(Path, FileExistsTellsFolders) {
  TempDir dir;
  std::ofstream(dir.native("f")) << "x";
  std::filesystem::create_directory(dir.native("sub"));
  // The link itself exists but its target does not; FileExists must follow it and say no.
  ASSERT_EQ(::symlink(dir.native("gone").c_str(), dir.native("dangling").c_str()), 0);

  // Starting with true shows that the call for a plain file writes false and does not just leave
  // the flag alone.
  bool folder = true;
  EXPECT_TRUE(FileExists(dir.wide("f"), &folder));
  EXPECT_FALSE(folder);
  EXPECT_TRUE(FileExists(dir.wide("sub"), &folder));
  EXPECT_TRUE(folder);
  EXPECT_FALSE(FileExists(dir.wide("none"), &folder));
  // The flag was true from the folder before, so a missing path has to reset it as well.
  EXPECT_FALSE(folder);
  EXPECT_FALSE(FileExists(dir.wide("dangling")));
  EXPECT_FALSE(FileExists(L""));
}

TEST(Path, SearchMatchesPatternsIgnoringCase) {
  TempDir dir;
  // Five files of 5 bytes each, with names in mixed case; the folder below makes six entries.
  for (const char* n : {"x.ldp", "Y.TFI", "z.txt", "noext", "b.LdP"}) std::ofstream(dir.native(n)) << "12345";
  std::filesystem::create_directory(dir.native("sub.ldp"));

  auto names = [&](std::wstring_view patterns) {
    std::vector<ustring> out;
    for (const auto& f : FindFiles(dir.wide(), patterns)) out.push_back(f.name);
    return out;
  };
  // Folders match patterns like files do. The order ignores case as well: by character code
  // "Y.TFI" would come before "b.LdP" in the next check, but it is expected last.
  EXPECT_EQ(names(L"*.LDP"), (std::vector<ustring>{L"b.LdP", L"sub.ldp", L"x.ldp"}));
  // Overlapping patterns list a file once; blanks around patterns are ignored.
  EXPECT_EQ(names(L"*.ldp; *.tfi;*.LDP"), (std::vector<ustring>{L"b.LdP", L"sub.ldp", L"x.ldp", L"Y.TFI"}));
  EXPECT_EQ(names(L"*.*").size(), 6u);  // every entry, names without a dot included
  EXPECT_EQ(names(L"noext"), (std::vector<ustring>{L"noext"}));
  // An empty pattern list matches nothing, and a missing folder gives an empty result, not an
  // exception.
  EXPECT_TRUE(names(L"").empty());
  EXPECT_TRUE(FindFiles(dir.wide("none"), L"*.*").empty());

  const auto found = FindFiles(dir.wide(), L"*.ldp");
  ASSERT_EQ(found.size(), 3u);
  // The results are sorted, so index 0 is the file b.LdP and index 1 the folder sub.ldp.
  EXPECT_EQ(found[0].path, dir.wide("b.LdP"));
  EXPECT_FALSE(found[0].folder);
  EXPECT_EQ(found[0].size, 5u);
  EXPECT_TRUE(found[1].folder);
}

TEST(Path, FilterPairs) {
  // Descriptions and pattern lists alternate between the bars, and the doubled bar at the end adds
  // no pair.
  auto f = ParseFileFilter(L"Log Files (*.log)|*.log|Images (*.ldp;*.tfi)|*.ldp;*.tfi||");
  ASSERT_EQ(f.size(), 2u);
  EXPECT_EQ(f[0].description, L"Log Files (*.log)");
  EXPECT_EQ(f[0].patterns, L"*.log");
  EXPECT_EQ(f[1].patterns, L"*.ldp;*.tfi");
  EXPECT_TRUE(MatchFilePatterns(L"FW.TFI", f[1].patterns));
  // The whole extension must match; sharing the first letter with ".tfi" is not enough.
  EXPECT_FALSE(MatchFilePatterns(L"fw.tar", f[1].patterns));

  EXPECT_EQ(ParseFileFilter(L"A|*.a|B").size(), 1u);  // the incomplete pair is dropped
  EXPECT_TRUE(ParseFileFilter(L"").empty());
  EXPECT_TRUE(ParseFileFilter(L"||").empty());
}

}  // namespace
