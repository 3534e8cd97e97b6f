#include "sendrel/loaders/loadertable.h"

#include <string_view>

#include "sendrel/loaders/cc2541firmwareloader.h"
#include "sendrel/loaders/satelfirmwareloader.h"
#include "sendrel/loaders/sorenfirmwareloader.h"

namespace corvel {
namespace {

template <class T>
std::shared_ptr<IFirmwareLoader> LoadertableMake(const std::shared_ptr<IModem>& modem, const wchar_t* imagePath) {
  return CModemFirmwareLoader::Share(std::make_shared<T>(modem, imagePath));
}

struct LoaderRow {
  const wchar_t* id;
  std::shared_ptr<IFirmwareLoader> (*make)(const std::shared_ptr<IModem>&, const wchar_t*);
};
constexpr LoaderRow kLoaders[] = {
    {L"Orvanta|Quessa_SURV", &LoadertableMake<CSatelFirmwareLoader>},
    {L"ArWest|AW401", &LoadertableMake<CSorenFirmwareLoader>},
    {L"Orvanta|Soren2", &LoadertableMake<CSorenFirmwareLoader>},
    {L"Orvanta|CC2541_BLE", &LoadertableMake<CCC2541FirmwareLoader>},
    {L"Orvanta|CC2541_BLE_S", &LoadertableMake<CCC2541FirmwareLoader>},
};

}  // namespace

std::shared_ptr<IFirmwareLoader> CreateModemLoader(const std::shared_ptr<IModem>& modem, const wchar_t* imagePath) {
  if (!modem) return nullptr;
  const pellard::ustring id = modem->GetId();
  for (const LoaderRow& row : kLoaders) {
    if (std::wstring_view(id) == row.id) return row.make(modem, imagePath);
  }
  return nullptr;
}

}  // namespace corvel
