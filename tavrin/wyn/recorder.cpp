#include "tavrin/wyn/recorder.h"

#include <algorithm>

#include "pellard/exception.h"

namespace corvel {

using pellard::CLocker;

std::shared_ptr<IZQVFileRecorder> IZQVFileRecorder::CreateInstance() {
  return std::make_shared<CZQVFileRecorder>();
}

CZQVFileRecorder::CZQVFileRecorder() : m_input(0, 0) {}

CZQVFileRecorder::~CZQVFileRecorder() {
  try {
    Close();
  } catch (...) {
    // A destructor cannot report; the file is closed either way.
  }
}

bool CZQVFileRecorder::IsOpen() const {
  CLocker lock(this);
  return m_file.IsOpen();
}

std::uint32_t CZQVFileRecorder::GetRecordedBytes() const {
  CLocker lock(this);
  return m_recorded;
}

void CZQVFileRecorder::Create(const wchar_t* path) {
  Open(path, pellard::CREATE_ALWAYS, false);
}

void CZQVFileRecorder::OpenAppend(const wchar_t* path) {
  Open(path, pellard::OPEN_ALWAYS, true);
}

void CZQVFileRecorder::Open(const wchar_t* path, std::uint32_t creation, bool toEnd) {
  CLocker lock(this);
  Close();
  m_recorded = 0;
  try {
    m_file.Open(path ? path : L"", pellard::GENERIC_WRITE, pellard::FILE_SHARE_READ, nullptr, creation);
    if (toEnd) m_file.SeekToEnd();
  } catch (...) {
    try {
      m_file.Close();
    } catch (...) {
    }
    throw;
  }
}

void CZQVFileRecorder::Close() {
  CLocker lock(this);
  if (!m_file.IsOpen()) {
    ResetBuffers();
    return;
  }
  // The file is closed and the buffers emptied even when the last write fails; the error still
  // reaches the caller.
  try {
    // Bytes still waiting for more input (an unfinished frame, the last few bytes of text) were
    // received all the same: they go into the file as text.
    Filter(true);
    Flush(true);
  } catch (...) {
    try {
      m_file.Close();
    } catch (...) {
    }
    ResetBuffers();
    throw;
  }
  ResetBuffers();
  m_file.Close();
}

void CZQVFileRecorder::ResetBuffers() {
  m_input.Clear();
  m_output.clear();
  m_skipLineEnd = false;
  m_insertion.clear();
}

void CZQVFileRecorder::Flush(bool force) {
  CLocker lock(this);
  if (!m_file.IsOpen()) return;
  while (!m_output.empty() && (force || m_output.size() >= kBlockSize)) {
    const std::size_t written = std::min(WriteSome(m_output.data(), m_output.size()), m_output.size());
    // A write that stores nothing would make this loop spin; the bytes stay held for a retry.
    if (written == 0) throw pellard::CWinException(PELLARD_HERE, L"ZqvReceiver", 112, m_file.GetFilePath());
    m_recorded += static_cast<std::uint32_t>(written);
    m_output.erase(m_output.begin(), m_output.begin() + static_cast<std::ptrdiff_t>(written));
  }
}

std::size_t CZQVFileRecorder::WriteSome(const std::uint8_t* data, std::size_t size) {
  m_file.Write(data, size);
  return size;
}

bool CZQVFileRecorder::Feed(const std::deque<std::uint8_t>& bytes, bool removeExpired) {
  CLocker lock(this);
  const bool taken = m_input.Feed(bytes, removeExpired);
  Filter(false);
  return taken;
}

void CZQVFileRecorder::AddData(const std::vector<std::uint8_t>& bytes) {
  CLocker lock(this);
  // Without a file the bytes could only be dropped by the next open; not holding them keeps a
  // client that feeds a closed recorder from growing it without bound.
  if (m_file.IsOpen()) m_insertion.insert(m_insertion.end(), bytes.begin(), bytes.end());
}

void CZQVFileRecorder::Filter(bool final) {
  CLocker inputLock(&m_input);
  const bool keep = m_file.IsOpen();
  const unsigned size = m_input.Size();
  unsigned pos = 0;
  std::uint16_t id = 0;
  CZQVMessageDispatcher::Bytes payload;
  CZQVMessageDispatcher::Bytes frame;
  while (pos < size) {
    unsigned r = m_input.DetectMessage(pos, id, payload);
    if (r == CMessageDispatcher::kNeedMore) {
      if (!final) break;
      r = CMessageDispatcher::kNoFrame;
    }
    if (r == CMessageDispatcher::kNoFrame) {
      const std::uint8_t b = m_input[pos];
      const bool lineEnd = b == '\r' || b == '\n';
      if (keep && !(m_skipLineEnd && lineEnd)) m_output.push_back(b);
      if (!lineEnd) m_skipLineEnd = false;
      ++pos;
      continue;
    }
    if (id == CZQVMessageDispatcher::kIdRE || id == CZQVMessageDispatcher::kIdER) {
      m_skipLineEnd = true;
    } else {
      if (keep) {
        m_input.CopyOut(pos, r, frame);
        m_output.insert(m_output.end(), frame.begin(), frame.end());
      }
      m_skipLineEnd = false;
    }
    if (!m_insertion.empty()) {
      if (keep) m_output.insert(m_output.end(), m_insertion.begin(), m_insertion.end());
      m_insertion.clear();
    }
    pos += r;
  }
  m_input.Erase(pos);
}

}  // namespace corvel
