// Records the receiver's stream into a file: frames and text as they came, without the replies
// to this program's own commands (RE and ER frames and the line ends right after them), with
// bytes of the client's own placed between messages, written in large blocks.
//
// Thread safety: every operation takes the recorder's lock for its whole run, so a client may call
// them from any of its threads. The dispatcher inside has its own lock, always taken inside the
// recorder's.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <vector>

#include "pellard/file.h"
#include "pellard/lock.h"
#include "tavrin/wyn/dispatcher.h"

namespace corvel {

// Thread safety: implementations are safe to call from any thread (see CZQVFileRecorder).
class IZQVFileRecorder {
 public:
  virtual ~IZQVFileRecorder() = default;
  virtual bool IsOpen() const = 0;
  // Bytes written to the file since the last Create or OpenAppend.
  virtual std::uint32_t GetRecordedBytes() const = 0;
  // A new, empty file (an existing one is truncated).
  virtual void Create(const wchar_t* path) = 0;
  // An existing file opened for appending (created when missing).
  virtual void OpenAppend(const wchar_t* path) = 0;
  // Writes what is held (bytes still waiting for more input as text), closes the file and starts
  // the next file clean.
  virtual void Close() = 0;
  // Writes once at least 4096 bytes are held, or anything held with force.
  virtual void Flush(bool force) = 0;
  // Takes received bytes; nothing is written before Flush. Always true.
  virtual bool Feed(const std::deque<std::uint8_t>& bytes, bool removeExpired) = 0;
  // Bytes of the client's own, placed after the next complete frame.
  virtual void AddData(const std::vector<std::uint8_t>& bytes) = 0;

  static std::shared_ptr<IZQVFileRecorder> CreateInstance();
};

// Thread safety: every operation takes the recorder's lock for its whole run.
class CZQVFileRecorder : public IZQVFileRecorder,
                         public pellard::CMultiThreadObject<pellard::CCriticalSection> {
 public:
  // Flush without force waits for this many bytes.
  static constexpr std::size_t kBlockSize = 4096;

  CZQVFileRecorder();
  // Closes like Close, so bytes still held reach the file; errors at this point are dropped.
  ~CZQVFileRecorder() override;

  bool IsOpen() const override;
  std::uint32_t GetRecordedBytes() const override;
  void Create(const wchar_t* path) override;
  void OpenAppend(const wchar_t* path) override;
  void Close() override;
  // A write that stores nothing raises pellard::CWinException 112 and keeps the bytes held.
  void Flush(bool force) override;
  bool Feed(const std::deque<std::uint8_t>& bytes, bool removeExpired) override;
  void AddData(const std::vector<std::uint8_t>& bytes) override;

 protected:
  // Writes up to size bytes to the open file and returns how many it stored.
  virtual std::size_t WriteSome(const std::uint8_t* data, std::size_t size);

 private:
  void Open(const wchar_t* path, std::uint32_t creation, bool toEnd);
  void ResetBuffers();
  // Moves what the filter passes from the input to the output; with final, bytes that wait for
  // more input pass as text.
  void Filter(bool final);

  pellard::CFile m_file;
  std::uint32_t m_recorded = 0;
  CZQVMessageDispatcher m_input;
  std::vector<std::uint8_t> m_output;
  bool m_skipLineEnd = false;
  std::vector<std::uint8_t> m_insertion;
};

}  // namespace corvel
