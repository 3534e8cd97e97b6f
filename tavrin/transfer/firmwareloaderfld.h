// CFirmwareLoaderFld: loads receiver firmware through a running receiver: the image is copied into
// the receiver's "/log/" memory with the file copier, and the receiver is told to install it
// ("fld" with its receiver id, or "fldi" naming only the file).
//
// Thread safety: as CFirmwareLoaderBase.
#pragma once

#include <cstdint>
#include <memory>

#include "corvel/IReceiver.h"
#include "pellard/ustring.h"
#include "rcvlib/loader/firmwareloaderbase.h"

namespace corvel {

class CFirmwareLoaderFld final : public CFirmwareLoaderBase {
 public:
  static constexpr std::uint32_t kPingTimeoutMs = 1000;
  static constexpr unsigned kPingAttempts = 5;
  // What a receiver without firmware loading answers the install command with.
  static constexpr const wchar_t* kWrongCommand = L"wrong command";

  CFirmwareLoaderFld(std::shared_ptr<IReceiver> receiver, pellard::ustring imagePath, unsigned dtpTimeLimitS,
                     unsigned blockSize, bool loadWithoutId);
  ~CFirmwareLoaderFld() override;

 private:
  void Run() override;

  std::shared_ptr<IReceiver> m_receiver;
  const pellard::ustring m_imagePath;
  const unsigned m_timeLimitS;
  const unsigned m_blockSize;
  const bool m_loadWithoutId;
};

}  // namespace corvel
