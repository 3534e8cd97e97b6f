#include "sendrel/loaders/modemfirmwareloader.h"

#include "pellard/file.h"
#include "pellard/thread.h"
#include "pellard/wait.h"

namespace corvel {
namespace {

constexpr const wchar_t* kModemfirmwareloaderCategory = L"ModemFirmwareLoader";

std::shared_ptr<IPort> ModemfirmwareloaderPortOf(const std::shared_ptr<IModem>& modem) {
  std::shared_ptr<IPort> port = modem ? modem->GetPort() : nullptr;
  if (!port) THROW_WIN(kModemfirmwareloaderCategory, 87);
  return port;
}

}  // namespace

CModemFirmwareLoader::CModemFirmwareLoader(std::shared_ptr<IModem> modem, const wchar_t* imagePath)
    : CFirmwareLoaderBase(pellard::THREAD_PRIORITY_HIGHEST),
      m_modem(std::move(modem)),
      m_port(ModemfirmwareloaderPortOf(m_modem)),
      m_imagePath(imagePath ? imagePath : L"") {}

void CModemFirmwareLoader::Run() {
  std::vector<std::uint8_t> image;
  {
    pellard::CFile file(m_imagePath, pellard::GENERIC_READ, pellard::FILE_SHARE_READ, nullptr,
                        pellard::OPEN_EXISTING);
    image.resize(static_cast<std::size_t>(file.GetLength()));
    // A file that gives fewer bytes than it claims (it shrank, or is not a plain file) is no image.
    std::size_t got = 0;
    while (got < image.size()) {
      const std::size_t n = file.Read(image.data() + got, image.size() - got);
      if (n == 0) THROW_WIN(kModemfirmwareloaderCategory, 1359);
      got += n;
    }
  }
  CheckImage(image);
  SetProgress(STAGE_CAPTURE, 0);
  Exchange(image);
}

void CModemFirmwareLoader::Pause(std::uint32_t ms) {
  if (pellard::Sleep(ms, &m_stopEvent)) THROW_WIN(kModemfirmwareloaderCategory, 1223);
}

}  // namespace corvel
