// Sodrin2::CSodrin2Modem: the maker's internal UHF radio modem, "Orvanta|Sodrin2", inside a
// "WQ2", "WQ4", "TERRA_STEER", "HRV5", "EVENLINE" or "KU41", or on the handheld's own port
// ("EXT"). It speaks the parameter dialect in its strict form under "modem/uhf/".
//
// A read checks that the modem is in command mode and answers (21, 20) before anything goes out;
// then it asks for the channel list ("print,modem/uhf/allch", lines "Channel: <n> ch=<m>
// [<MHz> MHz] FCS:<text>"; an "Error" in it ends the read before any setting) and offers those
// channels for RX and TX, then reads the settings, the port rate last. The protocol mode ("prmode")
// carries the mode and one number, shown as "Timeout, 10 ms" or "Character"; the power is written
// as a level and read as a power text ("500mW"), an unknown text leaving it empty so it is not
// written; the band is read-only and restricts the powers and protocols.
// A write sends every writable setting with a value, the port rate last; the host follows only a
// rate this pass wrote and the modem took. Behind the receiver's internal modem port (1100) the
// port rate is the receiver's: read-only, never written.
//
// The cellular module behind it is reached through its GSM mode ("gsmmode", CGsmSwitch); the
// module's drivers accept the modem as their primary.
//
// Bad input: a value holding a control character, a "PIN" other than four decimal digits: 87,
// nothing sent. A silent modem: 10 s per line; Cancel ends a wait with 1223.
//
// Thread safety: as CModem; every exchange runs under the operation lock.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "sendrel/dialect/dialect.h"
#include "sendrel/dialect/dialectparameter.h"
#include "sendrel/dialect/gsmswitch.h"
#include "sendrel/dialect/internalmodem.h"

namespace corvel::Sodrin2 {

// A channel setting: the reply "<n> <m> [<MHz> MHz] FCS:<text>" gives channel n; any other
// reply leaves it empty.
class CChannel : public dialect::CUhfParameter {
 public:
  using CUhfParameter::CUhfParameter;
  std::shared_ptr<IProperty> Clone() const override;
  void ReadFromModem(CModemStream& stream) override;
};

// The band: the decimal number the reply starts with.
class CBand : public dialect::CUhfParameter {
 public:
  using CUhfParameter::CUhfParameter;
  std::shared_ptr<IProperty> Clone() const override;
  void ReadFromModem(CModemStream& stream) override;
};

// The power: written as its level, read as a power text.
class CPower : public dialect::CUhfParameter {
 public:
  using CUhfParameter::CUhfParameter;
  std::shared_ptr<IProperty> Clone() const override;
  void ReadFromModem(CModemStream& stream) override;
};

// The PIN: four decimal digits or nothing goes out.
class CPin : public dialect::CUhfParameter {
 public:
  using CUhfParameter::CUhfParameter;
  std::shared_ptr<IProperty> Clone() const override;
  void WriteToModem(CModemStream& stream) override;
};

// The protocol mode with the number its mode uses.
class CPrmode : public dialect::CUhfParameter {
 public:
  CPrmode(const dialect::DialectRow& row, const std::vector<CModemParameter::ValueEntry>* options,
          const std::shared_ptr<CModemParameter>& timeout, const std::shared_ptr<CModemParameter>& character);
  std::shared_ptr<IProperty> Clone() const override;
  void ReadFromModem(CModemStream& stream) override;
  void WriteToModem(CModemStream& stream) override;

 private:
  std::shared_ptr<CModemParameter> m_timeout;
  std::shared_ptr<CModemParameter> m_character;
};

// The channel list from the reply's lines: channel -> frequency text (four decimals); a line not
// in the format is skipped, a channel already listed keeps its first line.
std::map<std::uint16_t, pellard::ustring> ParseChannels(const std::vector<pellard::ustring>& lines);

class CSodrin2Modem : public dialect::CInternalModem {
 public:
  CSodrin2Modem();
  CModem* Clone() const override { return new CSodrin2Modem(); }
  bool HasSecondaryModem() const override { return true; }
  bool SwitchToSecondary() override { return m_switch->ToSecondary(); }
  bool SwitchToPrimary() override { return m_switch->ToPrimary(); }

 protected:
  std::vector<CModemParameter::ValueEntry> ReadChannels(CModemStream& stream) override;
  std::shared_ptr<CModemParameter> MakeChannel(const dialect::DialectRow& row,
                                               const std::vector<CModemParameter::ValueEntry>& channels) override;

 private:
  void Dependencies();

  std::optional<dialect::CGsmSwitch> m_switch;  // made once the settings are
};

}  // namespace corvel::Sodrin2
