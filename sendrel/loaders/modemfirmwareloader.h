// CModemFirmwareLoader: what the modem firmware loaders add to every loader: the opened modem
// whose port carries the upload, the image file, and the reading of that file. A concrete loader
// supplies its image checks and the exchange with the device.
//
// A run: the image is read whole (the loader's checks refuse a bad one before anything is sent),
// progress goes to stage 1 and the exchange runs on the loader thread at the highest priority the
// process may take (an ordinary user on Linux cannot raise it; the load runs all the same). Every
// wait of the exchange watches the stop event and ends the run with pellard::CWinException 1223.
//
// Errors: pellard::CWinException 87 from construction (no modem, or a modem without a port);
// during a run CModemPyreloException 6 for an image the loader refuses, pellard::CWinException
// 1359 when the file gives fewer bytes than its length, and what the exchange raises.
//
// Thread safety: as CFirmwareLoaderBase.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "corvel/IModem.h"
#include "pellard/ustring.h"
#include "rcvlib/loader/firmwareloaderbase.h"
#include "sendrel/modempyreloexception.h"

namespace corvel {

class CModemFirmwareLoader : public CFirmwareLoaderBase {
 public:
  // The codes of CModemPyreloException.
  enum ECode : std::uint32_t {
    UNKNOWN = 1,
    UNSUPPORTED_HARDWARE = 2,
    NO_RESPONSE = 3,
    INVALID_RESPONSE = 4,
    PROGRAMMING_ERROR = 5,
    INVALID_IMAGE = 6,
    CHECKSUM_ERROR = 7,
  };

  // A loader never runs while a caller still holds it: the last pointer stops it.
  template <class T>
  static std::shared_ptr<IFirmwareLoader> Share(std::shared_ptr<T> loader) {
    return pellard::ShareStoppable<IFirmwareLoader, CFirmwareLoaderBase>(std::move(loader),
                                                                           &CFirmwareLoaderBase::Stop);
  }

 protected:
  CModemFirmwareLoader(std::shared_ptr<IModem> modem, const wchar_t* imagePath);

  // Reads the image, has CheckImage refuse or trim it, then sets stage 1 and runs Exchange.
  void Run() final;
  // Refuses (CModemPyreloException 6) or trims the image as read; nothing has been sent yet.
  virtual void CheckImage(std::vector<std::uint8_t>& image) const = 0;
  // The talk with the device; ends with stage 8, 100 %.
  virtual void Exchange(const std::vector<std::uint8_t>& image) = 0;

  // Waits ms on the stop event: 1223 when it is set.
  void Pause(std::uint32_t ms);

  const std::shared_ptr<IModem> m_modem;
  const std::shared_ptr<IPort> m_port;

 private:
  const pellard::ustring m_imagePath;
};

}  // namespace corvel

#define THROW_MODEM_PYRELO(code) throw ::corvel::CModemPyreloException(PELLARD_HERE, code)
