/*
 * Supplies the constant rows of two Telit modules that differ in id, model and expected answer;
 * the constructors pass them to the shared module base.
 */
#include "sendrel/cellular/telit.h"

namespace corvel {

namespace {

constexpr std::uint32_t kTelitRates = 3565568;  // 9600 to 460800
constexpr const wchar_t* kRadios[] = {L"Orvanta|Soren2", L"Orvanta|Tolvan+"};

constexpr CellModuleRow Telit(const wchar_t* id, const wchar_t* model, const char* text) {
  return {id,
          L"Telit",
          model,
          "ATI4\r\n",
          kTelitRates,
          1,
          cell::kExt,
          kRadios,
          {CellIdentify::Contains, text, {nullptr, nullptr}, nullptr, nullptr},
          false,
          {cell::kStandardIds, cell::kNetwork, {}},
          cell::kSimCommands};
}

constexpr CellModuleRow kEU = Telit(L"Orvanta|K77RX/UE866-EU", L"UE866-EU", "UE866-EU");
constexpr CellModuleRow kN3G = Telit(L"Orvanta|K77RX/UE866-N3G", L"UE866-N3G", "UE866-N3G");

}  // namespace

telit_ue866_eu::CTelit_UE866_EU::CTelit_UE866_EU() : CCellModule(kEU) {}

// Uses the protected row constructor of the EU class, so everything but the row and Clone is
// inherited.
telit_ue866_n3g::CTelit_UE866_N3G::CTelit_UE866_N3G() : CTelit_UE866_EU(kN3G) {}

}  // namespace corvel
