/*
 * Checks how the data accessors over a byte vector and over a file read, write, seek and resize,
 * and which error codes they raise. The vector accessor works on the caller's own vector, so the
 * test compares that vector after changes. The file accessor either opens a path itself or works
 * on a file the caller has opened; the first is released before the second opens the same path, as
 * it was opened with no sharing.
 */
#include <gtest/gtest.h>

#include "dtp_harness.h"
#include "loader_harness.h"
#include "pellard/file.h"
#include "tavrin/transfer/IDataAccessor.h"

namespace ferrox::test {
namespace {

using corvel::IDataAccessor;

TEST(ByteVectorAccessor, ReadsWritesAndSeeksLikeAFile) {
  std::vector<std::uint8_t> bytes{1, 2, 3, 4};
  auto a = IDataAccessor::CreateInstance(bytes);
  std::uint8_t buffer[8] = {};
  unsigned n = 0;
  a->Read(buffer, 3, n);
  EXPECT_EQ(n, 3u);
  EXPECT_EQ(a->GetPosition(), 3u);
  a->Read(buffer, 8, n);
  // One byte is left, so a read of eight gives one without an error, and the next read gives none.
  EXPECT_EQ(n, 1u);
  EXPECT_EQ(buffer[0], 4);
  a->Read(buffer, 8, n);
  EXPECT_EQ(n, 0u);

  // Writing and seeking past the end grow the vector with zero bytes.
  EXPECT_EQ(a->Seek(2, IDataAccessor::SEEK_FROM_END), 6u);
  // Two past the end of four bytes is 6, and the write there takes the size to 8.
  EXPECT_EQ(bytes, (std::vector<std::uint8_t>{1, 2, 3, 4, 0, 0}));
  const std::uint8_t more[] = {9, 9};
  a->Write(more, 2, n);
  EXPECT_EQ(n, 2u);
  EXPECT_EQ(a->GetSize(), 8u);
  EXPECT_EQ(a->Seek(-8, IDataAccessor::SEEK_FROM_POSITION), 0u);
  EXPECT_EQ(CodeOf([&] { a->Seek(-1, IDataAccessor::SEEK_FROM_START); }), 131u);
  EXPECT_EQ(CodeOf([&] { a->Seek(0, 3); }), 87u);
  a->SetSize(2);
  EXPECT_EQ(bytes, (std::vector<std::uint8_t>{1, 2}));
  // A position beyond the end after a cut reads nothing.
  a->Seek(0, IDataAccessor::SEEK_FROM_START);
  a->SetSize(0);
  a->Read(buffer, 1, n);
  EXPECT_EQ(n, 0u);
}

TEST(FileAccessor, OwnFileAndCallersFileBehaveAlike) {
  TempFolder folder;
  const std::wstring path = folder.Write("data.bin", {10, 20, 30});
  auto own = IDataAccessor::CreateInstance(path.c_str(), pellard::GENERIC_READ | pellard::GENERIC_WRITE, 0,
                                           nullptr, pellard::OPEN_EXISTING, 0);
  EXPECT_EQ(own->GetSize(), 3u);
  std::uint8_t b[4] = {};
  unsigned n = 0;
  own->Seek(1, IDataAccessor::SEEK_FROM_START);
  own->Read(b, 4, n);
  EXPECT_EQ(n, 2u);
  EXPECT_EQ(b[0], 20);
  own->SetSize(5);
  EXPECT_EQ(own->GetSize(), 5u);
  own.reset();

  pellard::CFile file(path, pellard::GENERIC_READ, pellard::FILE_SHARE_READ, nullptr, pellard::OPEN_EXISTING);
  auto ref = IDataAccessor::CreateInstance(file);
  EXPECT_EQ(ref->GetSize(), 5u);
  // Writing to a file opened for reading fails as a failed write of the accessor.
  EXPECT_EQ(CodeOf([&] { ref->Write(b, 1, n); }), 997u);
  // n still held 2 from the read above, so 0 shows that the failed write sets the count.
  EXPECT_EQ(n, 0u);
}

// The open itself fails, so the code is 2 and not the 997 of a failed write.
TEST(FileAccessor, MissingFileRaisesTheFilesError) {
  TempFolder folder;
  const std::wstring path = (folder.Path() / "missing.bin").wstring();
  EXPECT_EQ(CodeOf([&] {
              IDataAccessor::CreateInstance(path.c_str(), pellard::GENERIC_READ, pellard::FILE_SHARE_READ,
                                            nullptr, pellard::OPEN_EXISTING, 0);
            }),
            2u);
}

}  // namespace
}  // namespace ferrox::test
