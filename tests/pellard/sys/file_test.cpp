/*
 * Checks CFile against real files: how it opens, reads, writes, seeks, resizes, locks and moves,
 * and which numeric error code a failure raises. Tests that need files build their own TempDir, so
 * nothing carries over from one to the next. Put and FileGet reach the disk through standard
 * streams, so content is prepared and verified without relying on the class under test. FileCodeOf
 * turns a raised CWinException into its number, which lets success (0) and failure share one
 * comparison.
 */
#include "pellard/file.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "pellard/exception.h"
#include "support/temp_dir.h"

namespace {

using namespace pellard;
using ferrox::test::TempDir;

// The stream is a temporary, so it is flushed and closed at the end of the statement, before a
// CFile opens the same path.
void Put(const std::string& path, const std::string& content) {
  std::ofstream(path, std::ios::binary | std::ios::trunc) << content;
}

// A missing file reads as an empty string here, so an empty result alone does not prove that the
// file exists.
std::string FileGet(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// The code of the CWinException fn raises, or 0 when it raises nothing.
template <class F>
std::uint32_t FileCodeOf(F&& fn) {
  // Only CWinException is translated. An exception of another type leaves this helper and fails
  // the running test.
  try {
    fn();
  } catch (const CWinException& e) {
    return e.GetErrorCode();
  }
  return 0;
}

// One row of the disposition table. The length counts only when code is 0, because a refused open
// leaves no file to measure.
struct CreationCase {
  std::uint32_t creation;
  bool exists;           // the file holds "abc" before the open
  std::uint32_t code;    // expected error code, 0 = opens
  std::uint64_t length;  // length after a successful open
};

TEST(CFile, CreationDispositions) {
  // The three bytes of "abc" survive OPEN_EXISTING and OPEN_ALWAYS (length 3) and are dropped by
  // CREATE_ALWAYS and TRUNCATE_EXISTING (length 0). Code 80 means the file exists already, 2 that
  // it was not found.
  const CreationCase cases[] = {
      {CREATE_NEW, false, 0, 0},       {CREATE_NEW, true, 80, 0},    {CREATE_ALWAYS, false, 0, 0},
      {CREATE_ALWAYS, true, 0, 0},     {OPEN_EXISTING, false, 2, 0}, {OPEN_EXISTING, true, 0, 3},
      {OPEN_ALWAYS, false, 0, 0},      {OPEN_ALWAYS, true, 0, 3},    {TRUNCATE_EXISTING, false, 2, 0},
      {TRUNCATE_EXISTING, true, 0, 0},
  };
  for (const auto& c : cases) {
    // Each row gets a fresh folder. With a shared one, a file created by one row would break the
    // next row that expects none.
    TempDir dir;
    if (c.exists) Put(dir.native("f"), "abc");
    SCOPED_TRACE(testing::Message() << "creation " << c.creation << " exists " << c.exists);
    CFile f;
    EXPECT_EQ(FileCodeOf([&] { f.Open(dir.wide("f"), GENERIC_READ | GENERIC_WRITE, 0, nullptr, c.creation); }),
              c.code);
    if (c.code == 0) {
      EXPECT_EQ(f.GetLength(), c.length);
      EXPECT_EQ(f.GetPosition(), 0u);
    } else {
      EXPECT_FALSE(f.IsOpen());
      // A refused open must not change the folder: a failed TRUNCATE_EXISTING creates nothing and
      // a failed CREATE_NEW leaves the old file in place.
      EXPECT_EQ(std::filesystem::exists(dir.native("f")), c.exists);
    }
  }
}

TEST(CFile, OpenErrorsCarryTheProgramsCodes) {
  TempDir dir;
  std::filesystem::create_directory(dir.native("sub"));
  // A missing parent folder gives 3 (path not found), distinct from the 2 of a missing file in an
  // existing folder.
  EXPECT_EQ(FileCodeOf([&] { CFile(dir.wide("none/f"), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS); }), 3u);
  // A folder cannot be opened as a file, whether for reading or for writing; both give 5 (access
  // denied).
  EXPECT_EQ(FileCodeOf([&] { CFile(dir.wide("sub"), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING); }),
            5u);
  EXPECT_EQ(FileCodeOf([&] { CFile(dir.wide("sub"), GENERIC_WRITE, 0, nullptr, OPEN_EXISTING); }), 5u);
  // Bad arguments give 87: first an access mode of 0, then a creation value that is none of the
  // five dispositions.
  EXPECT_EQ(FileCodeOf([&] { CFile(dir.wide("f"), 0, 0, nullptr, CREATE_ALWAYS); }), 87u);
  EXPECT_EQ(FileCodeOf([&] { CFile(dir.wide("f"), GENERIC_READ, 0, nullptr, 9); }), 87u);
  // Truncating needs write access.
  Put(dir.native("r"), "keep");
  EXPECT_EQ(FileCodeOf([&] { CFile(dir.wide("r"), GENERIC_READ, 0, nullptr, CREATE_ALWAYS); }), 87u);
  EXPECT_EQ(FileGet(dir.native("r")), "keep");

  try {
    CFile(dir.wide("missing"), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING);
    FAIL();
  } catch (const CStdException& e) {
    // The message names the file, so a user can tell which one failed.
    EXPECT_NE(e.GetMessage().find(dir.wide("missing")), std::wstring::npos);
  }
}

TEST(CFile, ReadWriteSeekAndLength) {
  TempDir dir;
  CFile f(dir.wide("f"), GENERIC_READ | GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS);
  f.Write("hello world", 11);
  EXPECT_EQ(f.GetPosition(), 11u);
  // Counted back from the end: 11 - 5 = 6, the offset of "world".
  EXPECT_EQ(f.Seek(-5, FILE_END), 6u);
  char buf[16] = {};
  // Only 5 bytes remain after offset 6, so a request for 16 returns 5. The end of the file is
  // reported by a count, not by an exception, and the next read returns 0.
  EXPECT_EQ(f.Read(buf, sizeof buf), 5u);  // short at the end
  EXPECT_EQ(std::string(buf, 5), "world");
  EXPECT_EQ(f.Read(buf, 1), 0u);
  EXPECT_EQ(f.Seek(-5, FILE_CURRENT), 6u);
  EXPECT_EQ(f.Seek(1, FILE_BEGIN), 1u);

  // A seek before the start (131) and an unknown origin (87) both fail, and the position stays at
  // 1 as the check below them shows.
  EXPECT_EQ(FileCodeOf([&] { f.Seek(-1, FILE_BEGIN); }), 131u);
  EXPECT_EQ(FileCodeOf([&] { f.Seek(0, 3); }), 87u);
  EXPECT_EQ(f.GetPosition(), 1u);

  // 64-bit sizes: a sparse file beyond 4 GiB.
  const std::uint64_t big = (std::uint64_t{5} << 30) + 7;
  // The length is 5368709127. Cut to 32 bits it would read back as 1073741831, so a narrowing
  // anywhere on the way shows up.
  f.SetLength(big);
  EXPECT_EQ(f.GetLength(), big);
  EXPECT_EQ(f.GetPosition(), 1u);  // SetLength does not move the position
  EXPECT_EQ(f.Seek(0, FILE_END), big);
  EXPECT_EQ(f.Seek(-static_cast<std::int64_t>(big), FILE_CURRENT), 0u);

  // The position is 0 after the last seek, so the read returns the four bytes of "hello world"
  // that the shrunken file still holds.
  f.SetLength(4);
  EXPECT_EQ(f.Read(buf, sizeof buf), 4u);
  EXPECT_EQ(std::string(buf, 4), "hell");
  f.Close();
  EXPECT_FALSE(f.IsOpen());
  f.Close();  // closing twice is harmless
  // Using a closed file raises 6 (invalid handle) instead of passing a dead descriptor on.
  EXPECT_EQ(FileCodeOf([&] { f.Read(buf, 1); }), 6u);
  EXPECT_EQ(FileGet(dir.native("f")), "hell");
}

TEST(CFile, OpenAlwaysAppendsAfterSeekToEnd) {
  TempDir dir;
  Put(dir.native("log"), "one\n");
  CFile f(dir.wide("log"), GENERIC_WRITE, FILE_SHARE_READ, nullptr, OPEN_ALWAYS);
  // OPEN_ALWAYS keeps the content but starts at position 0. Without this seek the write would
  // overwrite "one\n".
  EXPECT_EQ(f.SeekToEnd(), 4u);
  f.Write("two\n", 4);
  f.Close();
  EXPECT_EQ(FileGet(dir.native("log")), "one\ntwo\n");
}

TEST(CFile, AccessModeIsEnforced) {
  TempDir dir;
  Put(dir.native("f"), "abc");
  CFile r(dir.wide("f"), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING);
  EXPECT_EQ(FileCodeOf([&] { r.Write("x", 1); }), 5u);
  EXPECT_EQ(FileCodeOf([&] { r.SetLength(0); }), 5u);
  // The writer gets in while the reader is still open, since both share reading. This open is not
  // wrapped in FileCodeOf, so a refusal would end the test with an exception.
  CFile w(dir.wide("f"), GENERIC_WRITE, FILE_SHARE_READ, nullptr, OPEN_EXISTING);
  char c;
  EXPECT_EQ(FileCodeOf([&] { w.Read(&c, 1); }), 5u);
  EXPECT_EQ(FileGet(dir.native("f")), "abc");
}

TEST(CFile, FullDeviceRaisesDiskFull) {
  if (!std::filesystem::exists("/dev/full")) GTEST_SKIP() << "no /dev/full";
  // On Linux a write to /dev/full fails with ENOSPC, which gives the disk full code without
  // filling a real disk.
  CFile f(L"/dev/full", GENERIC_WRITE, FILE_SHARE_READ, nullptr, OPEN_EXISTING);
  EXPECT_EQ(FileCodeOf([&] { f.Write("data", 4); }), 112u);
}

TEST(CFile, ErrnoMapping) {
  // Several errno values share one code: EACCES and EPERM both become 5, ENOSPC and EDQUOT both
  // become 112.
  const std::pair<int, std::uint32_t> table[] = {
      {ENOENT, 2},   {ENOTDIR, 3}, {EACCES, 5},       {EPERM, 5},           {EINVAL, 87},      {ENOSPC, 112},
      {EDQUOT, 112}, {EEXIST, 80}, {ECANCELED, 1223}, {ECONNREFUSED, 1225}, {ETIMEDOUT, 1460},
  };
  for (const auto& [err, code] : table) EXPECT_EQ(ErrnoToCode(err), code) << "errno " << err;
}

TEST(CFile, ShareModesConflictWithoutLosingData) {
  TempDir dir;
  CFile writer(dir.wide("f"), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS);
  writer.Write("abc", 3);
  // Neither another exclusive open nor a sharing one gets in, and a refused CREATE_ALWAYS does
  // not empty the file first.
  EXPECT_EQ(FileCodeOf([&] { CFile(dir.wide("f"), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS); }),
            ERROR_SHARING_VIOLATION);
  EXPECT_EQ(FileCodeOf([&] { CFile(dir.wide("f"), GENERIC_WRITE, FILE_SHARE_READ, nullptr, CREATE_ALWAYS); }),
            ERROR_SHARING_VIOLATION);
  EXPECT_EQ(FileCodeOf([&] { CFile::ReadAll(dir.wide("f")); }), ERROR_SHARING_VIOLATION);
  EXPECT_EQ(writer.GetLength(), 3u);
  writer.Close();
  // The temporary CFile opens and closes inside the lambda, so 0 shows that Close gave up the
  // exclusive lock.
  EXPECT_EQ(FileCodeOf([&] { CFile(dir.wide("f"), GENERIC_WRITE, 0, nullptr, OPEN_ALWAYS); }), 0u);

  // A recorder writes with shared read while a reader follows the file; an exclusive open waits
  // for both to close.
  CFile recorder(dir.wide("rec"), GENERIC_WRITE, FILE_SHARE_READ, nullptr, CREATE_ALWAYS);
  recorder.Write("abc", 3);
  CFile reader(dir.wide("rec"), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING);
  char buf[4];
  EXPECT_EQ(reader.Read(buf, 4), 3u);
  EXPECT_EQ(FileCodeOf([&] { CFile(dir.wide("rec"), GENERIC_WRITE, 0, nullptr, OPEN_EXISTING); }),
            ERROR_SHARING_VIOLATION);
}

TEST(CFile, MovedFileKeepsItsDescriptor) {
  TempDir dir;
  CFile a(dir.wide("f"), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS);
  CFile b(std::move(a));
  // Looking at the moved-from object is intended: it must report closed, or two objects would own
  // one descriptor.
  EXPECT_FALSE(a.IsOpen());
  b.Write("x", 1);
  // Assigning an empty CFile has to close the descriptor that b held, which is the only thing here
  // that releases the file.
  b = CFile();
  EXPECT_FALSE(b.IsOpen());
  // The exclusive lock went with the descriptor when the last owner closed it.
  EXPECT_EQ(FileCodeOf([&] { CFile(dir.wide("f"), GENERIC_WRITE, 0, nullptr, OPEN_EXISTING); }), 0u);
  EXPECT_EQ(FileGet(dir.native("f")), "x");
}

TEST(CFile, ReadAllAndWriteReplacing) {
  TempDir dir;
  EXPECT_EQ(FileCodeOf([&] { CFile::ReadAll(dir.wide("missing")); }), 2u);

  Put(dir.native("settings.json"), "old content that is longer");
  const std::string fresh = "new";
  // The span only views the bytes of fresh, so that string has to live through the call. The new
  // content is shorter than the old, so leftovers of an overwrite in place would be seen.
  CFile::WriteReplacing(dir.wide("settings.json"),
                        std::span(reinterpret_cast<const std::uint8_t*>(fresh.data()), fresh.size()));
  const auto bytes = CFile::ReadAll(dir.wide("settings.json"));
  EXPECT_EQ(std::string(bytes.begin(), bytes.end()), "new");
  // No temporary file is left behind.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1);

  EXPECT_EQ(FileCodeOf([&] { CFile::WriteReplacing(dir.wide("no/such/folder.json"), {}); }), 3u);
}

}  // namespace
