// The models of the library in registration order. A row without a factory stands for a driver
// that is not in the library yet: it gives a placeholder with that id, and the driver's arrival
// only fills in its row.
#include "sendrel/arwest/aw401.h"
#include "sendrel/arwest/lirven.h"
#include "sendrel/arwest/soren2.h"
#include "sendrel/bluetooth/bluetoothsmartmodem.h"
#include "sendrel/bluetooth/silentbluetoothsmartmodem.h"
#include "sendrel/cellular/cinterion.h"
#include "sendrel/cellular/motorola.h"
#include "sendrel/cellular/telit.h"
#include "sendrel/cellular/wavecom.h"
#include "sendrel/dialect/ondrelrxfh.h"
#include "sendrel/dialect/ondrelrxuhf.h"
#include "sendrel/dialect/sodrin2.h"
#include "sendrel/dialect/tamsel.h"
#include "sendrel/dialect/uhf460.h"
#include "sendrel/dialect/tolvanplus.h"
#include "sendrel/dialect/vimbrafh.h"
#include "sendrel/dialect/vimbrauhf.h"
#include "sendrel/registry/modemregistry.h"
#include "sendrel/satel/easy35w.h"
#include "sendrel/satel/m3r3.h"
#include "sendrel/satel/satelline3as.h"
#include "sendrel/satel/survey.h"
#include "sendrel/satel/tr4.h"

namespace corvel {

namespace {

template <class T>
CModem* ModeltableMake() {
  return new T();
}

constexpr CModemRegistry::ModelRow kModels[] = {
    {L"ArWest|AW401", &ModeltableMake<arwest::CArWestModem>},
    {L"ArWest|AW435", &ModeltableMake<lirven::CLirvenModem>},
    {L"Satel|SATELLINE-3AS", &ModeltableMake<SATELLINE_3AS::CSATELLINE_3AS>},
    {L"Satel|SATELLINE_M3-R3", &ModeltableMake<SATELLINE_M3_R3::CSATELLINE_M3_R3>},
    {L"Satel|SATELLINE_M3-TR4", &ModeltableMake<SATELLINE_M3_TR4::CSATELLINE_M3_TR4>},
    {L"Satel|SATEL_TR4+", &ModeltableMake<SATEL_TR4PLUS::CSatelTR4Plus>},
    {L"Satel|EASy-35W", &ModeltableMake<EASy_35W::CEASy35Modem>},
    {L"Satel|EASy-35W_SURV", &ModeltableMake<EASy_35W_SURV::CEASy35SURVModem>},
    {L"Orvanta|Quessa_SURV", &ModeltableMake<QUESSA_SURV::CQuessaSURVModem>},
    {L"Orvanta|Tolvan+", &ModeltableMake<TolvanPlus::CTolvanPlusModem>},
    {L"Orvanta|Sodrin1", &ModeltableMake<UHF460::CUHF460Modem>},
    {L"Orvanta|Sodrin2", &ModeltableMake<Sodrin2::CSodrin2Modem>},
    {L"Orvanta|Soren2", &ModeltableMake<Soren2::CSoren2Modem>},
    {L"Orvanta|VIMBRA_UHF", &ModeltableMake<VIMBRA_UHF::CVimbraModem>},
    {L"Orvanta|VIMBRA_FH", &ModeltableMake<VIMBRA_FH::CVimbraModem>},
    {L"Orvanta|ODC_RX_UHF", &ModeltableMake<ONDREL_RX_UHF::COndrelRxModem>},
    {L"Orvanta|ODC_RX_FH", &ModeltableMake<ONDREL_RX_FH::COndrelModem>},
    {L"Orvanta|Tamsel", &ModeltableMake<TAMSEL::CTamselModem>},
    {L"Orvanta|CC2541_BLE", &ModeltableMake<CC2541::CBluetoothSmartModem>},
    {L"Orvanta|CC2541_BLE_S", &ModeltableMake<CC2541_Silent::CBluetoothSmartModem>},
    {L"Cinterion|HC25", &ModeltableMake<cinterion_hc25::CCinterionHC25>},
    {L"Cinterion|HC28", &ModeltableMake<cinterion_hc28::CCinterionHC28>},
    {L"Cinterion|PHS8", &ModeltableMake<cinterion_phs8::CCinterionPHS8>},
    {L"Motorola|C24", &ModeltableMake<motorola_c24::CMotorolaC24>},
    {L"Motorola|G24", &ModeltableMake<motorola_g24::CMotorolaG24>},
    {L"Motorola|H24", &ModeltableMake<motorola_h24::CMotorolaH24>},
    {L"Wavecom|Q24/G", &ModeltableMake<wavecom_q24_gsm::CWavecomQ24GSM>},
    {L"Wavecom|Q26/G", &ModeltableMake<wavecom_q26_gsm::CWavecomQ26GSM>},
    {L"Wavecom|Q24/C", &ModeltableMake<wavecom_q24_cdma::CWavecomQ24CDMA>},
    {L"Wavecom|Q26Elite", &ModeltableMake<wavecom_q26elite::CWavecomQ26Elite>},
    {L"Orvanta|K77RX/UE866-EU", &ModeltableMake<telit_ue866_eu::CTelit_UE866_EU>},
    {L"Orvanta|K77RX/UE866-N3G", &ModeltableMake<telit_ue866_n3g::CTelit_UE866_N3G>},
};

}  // namespace

std::span<const CModemRegistry::ModelRow> CModemRegistry::ModelTable() { return kModels; }

}  // namespace corvel
