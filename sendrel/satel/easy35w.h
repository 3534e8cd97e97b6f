// EASy_35W::CEASy35Modem: the Satel EASy Pro 35 UHF radio, id "Satel|EASy-35W", on the handheld's
// own port or behind a receiver port. It speaks the SATELLINE-3AS's SL command set and differs
// from it only as data: four ESC and "Q", half a second, then "SL+++" bring it into command mode
// between guard silences of a second; "SL%V?" names it by its firmware ("V06.24."); separate
// receive and transmit frequencies taken from its channel list ("SL&FR", "SL&FT"); its power in
// watts (answered and set in mW); its net ID as plain text; no module behind it. Its spacing is
// shown and not written: the radio's own form of that setting is not known.
//
// Thread safety: as CModem; every exchange runs under the operation lock.
#pragma once

#include <span>
#include <string_view>

#include "sendrel/satel/satelline3as.h"

namespace corvel::EASy_35W {

// The spacing: the first entry whose text the answer begins with, case ignored ("20.05" -> 20.0).
using CSpacing = SATELLINE_3AS::CUhfParameter;

class CEASy35Modem : public SATELLINE_3AS::CSATELLINE_3AS {
 public:
  CEASy35Modem() = default;

  bool HasSecondaryModem() const override { return false; }
  bool SwitchToPrimary() override { return false; }
  bool SwitchToSecondary() override { return false; }
  CModem* Clone() const override { return new CEASy35Modem(); }
  MODEMINFO* FillModemInfo(void* storage) const override;
  // Whatever the radio answers, it is shown as "EASy-35W".
  void SetIdentification(const pellard::ustring& answer) override;

 protected:
  std::wstring_view IdentityMark() const override { return L"V06.24."; }
  std::span<const SATELLINE_3AS::SlRow> Rows() const override;
  // The version first (it is the identify answer too), then the channels and the protocols.
  SATELLINE_3AS::SlLists ReadLists(CModemStream& stream) override;
  std::span<const std::wstring_view> Hosts() const override;
};

}  // namespace corvel::EASy_35W
