// The string listener behind IStringListener::CreateInstance: buffers the raw byte stream and cuts
// it into lines at a separator (CR LF unless another is given).
//
// The byte capacity bounds the buffer (0: unbounded); bytes that do not fit are dropped and event
// 3 says so. A line longer than the capacity can never complete and stays until Reset.
//
// Thread safety: as IStringListener; all state is guarded by the base's lock.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "corvel/IStringListener.h"
#include "tavrin/listeners/baselistener.h"

namespace corvel {

class CStringListener : public IStringListener, public virtual CBaseListener {
 public:
  CStringListener(unsigned capacity, const wchar_t* separator);

  void Reset() override;
  unsigned GetMessageCount() const override { return 0; }
  bool GetMessage(unsigned, zqv::MSG_REQUEST&) const override { return false; }
  int GetKind() const override { return KIND_RAW; }
  int OnMessage(std::uint16_t id, const unsigned char* data, std::size_t length) override;
  bool GetNextString(pellard::ustring& out) override;

 private:
  const std::string m_separator;  // UTF-8
  std::string m_buffer;
};

}  // namespace corvel
