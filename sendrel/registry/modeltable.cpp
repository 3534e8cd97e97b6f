// The models of the library in registration order. A row without a factory stands for a driver
// that is not in the library yet: it gives a placeholder with that id, and the driver's arrival
// only fills in its row.
#include "sendrel/bluetooth/bluetoothsmartmodem.h"
#include "sendrel/bluetooth/silentbluetoothsmartmodem.h"
#include "sendrel/registry/modemregistry.h"
#include "sendrel/satel/satelline3as.h"
#include "sendrel/satel/survey.h"
#include "sendrel/satel/tr4.h"

namespace corvel {

namespace {

template <class T>
CModem* Make() {
  return new T();
}

constexpr CModemRegistry::ModelRow kModels[] = {
    {L"ArWest|AW401", nullptr},
    {L"ArWest|AW435", nullptr},
    {L"Satel|SATELLINE-3AS", &Make<SATELLINE_3AS::CSATELLINE_3AS>},
    {L"Satel|SATELLINE_M3-R3", nullptr},
    {L"Satel|SATELLINE_M3-TR4", &Make<SATELLINE_M3_TR4::CSATELLINE_M3_TR4>},
    {L"Satel|SATEL_TR4+", &Make<SATEL_TR4PLUS::CSatelTR4Plus>},
    {L"Satel|EASy-35W", nullptr},
    {L"Satel|EASy-35W_SURV", &Make<EASy_35W_SURV::CEASy35SURVModem>},
    {L"Orvanta|Quessa_SURV", &Make<QUESSA_SURV::CQuessaSURVModem>},
    {L"Orvanta|Tolvan+", nullptr},
    {L"Orvanta|Sodrin1", nullptr},
    {L"Orvanta|Sodrin2", nullptr},
    {L"Orvanta|Soren2", nullptr},
    {L"Orvanta|VIMBRA_UHF", nullptr},
    {L"Orvanta|VIMBRA_FH", nullptr},
    {L"Orvanta|ODC_RX_UHF", nullptr},
    {L"Orvanta|ODC_RX_FH", nullptr},
    {L"Orvanta|Tamsel", nullptr},
    {L"Orvanta|CC2541_BLE", &Make<CC2541::CBluetoothSmartModem>},
    {L"Orvanta|CC2541_BLE_S", &Make<CC2541_Silent::CBluetoothSmartModem>},
    {L"Cinterion|HC25", nullptr},
    {L"Cinterion|HC28", nullptr},
    {L"Cinterion|PHS8", nullptr},
    {L"Motorola|C24", nullptr},
    {L"Motorola|G24", nullptr},
    {L"Motorola|H24", nullptr},
    {L"Wavecom|Q24/G", nullptr},
    {L"Wavecom|Q26/G", nullptr},
    {L"Wavecom|Q24/C", nullptr},
    {L"Wavecom|Q26Elite", nullptr},
    {L"Orvanta|K77RX/UE866-EU", nullptr},
    {L"Orvanta|K77RX/UE866-N3G", nullptr},
};

}  // namespace

std::span<const CModemRegistry::ModelRow> CModemRegistry::ModelTable() { return kModels; }

}  // namespace corvel
