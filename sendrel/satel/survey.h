// The survey variants of the Satel radios: EASy_35W_SURV::CEASy35SURVModem ("Satel|EASy-35W_SURV",
// the EASy Pro 35 in its survey variant) and QUESSA_SURV::CQuessaSURVModem ("Orvanta|Quessa_SURV",
// the same radio under the Orvanta name). They speak the SL command set of the SATELLINE-3AS
// (slprotocol.h) and differ from it in what a read offers:
//   - "Channel": the radio works from its stored channel list ("SL$C?" the count, "SL$L?n" one
//     line per channel, such as "CH 3, 445.12500 MHz, 1 W"); choosing one sends "SL$F=n" and
//     "SL$D=n", so the radio switches to it and keeps it as its default;
//   - "Protocol": the protocols the radio lists as enabled ("SL@E?"), in table order;
//   - a "Bluetooth" group when the version answer ("SL%V?") shows a module ("B:");
//   - "Call Sign" (read-only) on firmware above 3.58, or always where a model forces it;
//   - the functions "UploadMCFFile" (mcfupload.h) and "FactoryReset"; no AddChannel.
// Behind the receiver's internal modem port ("dev/modem/a") the port rate is read-only.
//
// The parameter list is rows (slparameters.h) with four empty positions, A to D, that the TR4
// models (tr4.h) fill; the read and the write serve all models unchanged.
//
// Errors: as CSATELLINE_3AS; a channel write not answered "OK" raises pellard::CCommException.
//
// Thread safety: as CModem; every exchange runs under the operation lock.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "sendrel/satel/satelline3as.h"
#include "sendrel/satel/slparameters.h"

namespace corvel::EASy_35W_SURV {

using SATELLINE_3AS::CUhfParameter;
using SATELLINE_3AS::SlRow;
using SATELLINE_3AS::SlValue;

// The radio's channel list. Not a parameter of the list: a read makes one and takes its entries
// as the options of "Channel".
class CChannels : public CUhfParameter {
 public:
  struct Entry : CModemParameter::ValueEntry {
    std::uint16_t power = 0;  // mW
  };

  explicit CChannels(bool hidePower);
  std::shared_ptr<IProperty> Clone() const override;
  // "SL$C?", then "SL$L?n" for each of the count; a line without "CH " adds nothing.
  void ReadFromModem(CModemStream& stream) override;
  std::vector<CModemParameter::ValueEntry> GetEntries() const;
  const std::vector<Entry>& GetChannels() const { return m_entries; }

  // One line of the list: "CH 3, 445.12500 MHz, 1 W" is channel 3 at 1000 mW. The shown text
  // loses its power part (from the comma before it) when the power is 0 or hidePower is set.
  static std::optional<Entry> ParseLine(const pellard::ustring& line, bool hidePower);

  bool m_bHidePower;

 private:
  std::vector<Entry> m_entries;
};

// "Channel": read as "SL$F?", written "SL$F=n" and then "SL$D=n", each answered "OK".
class CChannel : public CUhfParameter {
 public:
  explicit CChannel(std::span<const ValueEntry> channels);
  std::shared_ptr<IProperty> Clone() const override;
  void WriteToModem(CModemStream& stream) override;
};

// An output power whose value 0 ("no transmitter") is never written.
class COutputPower : public CUhfParameter {
 public:
  using CUhfParameter::CUhfParameter;
  std::shared_ptr<IProperty> Clone() const override;
  void WriteToModem(CModemStream& stream) override;
};

class CEASy35SURVModem : public SATELLINE_3AS::CSATELLINE_3AS {
 public:
  // forceCallSign: "Call Sign" whatever the firmware version.
  explicit CEASy35SURVModem(bool bForceCallSign = false);

  bool HasSecondaryModem() const override { return false; }
  bool SwitchToPrimary() override { return false; }
  bool SwitchToSecondary() override { return false; }
  CModem* Clone() const override { return new CEASy35SURVModem(false); }
  MODEMINFO* FillModemInfo(void* storage) const override;
  void SetIdentification(const pellard::ustring& answer) override;
  // The protocols the model knows, in the order they are offered.
  virtual std::span<const SlValue> GetProtocolTable() const;

 protected:
  // The rows a derived model fills or replaces.
  enum class Slot : std::size_t { BaudRate = 6, A = 15, B = 17, C = 19, D = 23 };
  void SetRow(Slot slot, const SlRow& row) { m_rows[static_cast<std::size_t>(slot)] = row; }
  // The record of the SURV family with the model's own names and command-mode texts.
  static MODEMINFO* FillSurveyInfo(void* storage, const wchar_t* id, const wchar_t* manufacturer,
                                   const wchar_t* model, const char* identify, const char* escape, const char* exit);

  std::wstring_view IdentityMark() const override { return L"V06.24."; }
  std::span<const SlRow> Rows() const override { return m_rows; }
  // The version first (it is the identify answer too; "B:" in it: a Bluetooth module), the
  // stored channels, the protocols the radio enabled of the model's table.
  SATELLINE_3AS::SlLists ReadLists(CModemStream& stream) override;
  // The list; then the port rate read-only behind the internal modem port, and position A's limits.
  void BuildList(CModemStream& stream) override;
  std::span<const std::wstring_view> Hosts() const override;

 private:
  // The rows of the kinds the survey models make: the channel from the stored list, the power.
  static std::shared_ptr<CModemParameter> MakeOwn(const SlRow& row, const SATELLINE_3AS::SlLists& lists);
  // "Operation Mode" at position A limits the power at B and the repeater.
  void LinkPositionA();

  const bool m_bForceCallSign;
  std::array<SlRow, 31> m_rows;
};

}  // namespace corvel::EASy_35W_SURV

namespace corvel::QUESSA_SURV {

class CQuessaSURVModem : public EASy_35W_SURV::CEASy35SURVModem {
 public:
  CQuessaSURVModem() : CEASy35SURVModem(false) {}
  CModem* Clone() const override { return new CQuessaSURVModem(); }
  MODEMINFO* FillModemInfo(void* storage) const override;
  void SetIdentification(const pellard::ustring& answer) override;

 protected:
  std::wstring_view IdentityMark() const override { return L"V06.25."; }
};

}  // namespace corvel::QUESSA_SURV
