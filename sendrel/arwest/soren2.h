// Soren2::CSoren2Modem: Orvanta's second UHF radio modem, id "Orvanta|Soren2", shown as "Soren
// Radio II": an "@NN" radio of the ArWest family with a cellular path (as the AW401), on the
// handheld's own port or behind a receiver. What it has of its own:
//
//   - its frequency is a frequency in Hz ("LINK FREQ"): the choices come, at every read, from the
//     radio's channel map ("LINK MAP": "Hz,spacing,power" items) or, when that is empty, from its
//     band list ("STATE BAND": "low - high;power;spacings" lines), with the allowed spacings and
//     powers of each frequency as dependencies;
//   - the protocols its firmware knows (2.1 and older: no "Satel 3AS FCS" repeater pairs);
//   - the Satel FCS and addressing settings, read-only call sign and firmware mode;
//   - its functions "FactoryReset", "BootConfiguration" and "UploadFile" (dealer and country
//     files, soren2commands.h).
//
// A switch to the cellular module before any read first asks the radio for its path mode.
//
// Thread safety: as CModem; every exchange runs under the operation lock.
#pragma once

#include <cstdint>
#include <memory>

#include "rcvlib/props/dependency.h"
#include "sendrel/arwest/aw401.h"

namespace corvel::Soren2 {

class CSoren2Modem : public arwest::CArWestModem {
 public:
  // The widest band the list takes (the reserved sizes are made for it).
  static constexpr std::uint32_t kBandSpanHz = 70'000'000;

  CSoren2Modem();
  CModem* Clone() const override { return new CSoren2Modem(); }

  // Reads the channel map or band list; returns the new "Frequency, MHz" parameter and gives
  // spacing its narrowed choices and its dependency on the frequency (and the frequency its
  // dependency of "Power, mW" when a frequency limits it).
  std::shared_ptr<arwest::CUhfParameter> BuildFrequencyParameter(
      CModemStream& stream, std::shared_ptr<arwest::CUhfParameter>& spacing);

 protected:
  void BuildList(CModemStream& stream) override;

 private:
  CDependencySet m_protocolDependencies;
};

// The powers (dBm) a frequency of that power code allows, as a link of "Power, mW".
CLink MakePowerLink(std::uint32_t frequency, int maxPowerCode);
// The firmware version of an identification ("Software = V2.01": 2 * 65536 + 1).
std::uint32_t FirmwareVersion(const pellard::ustring& identification);

}  // namespace corvel::Soren2
