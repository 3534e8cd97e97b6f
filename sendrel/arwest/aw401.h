// arwest::CArWestModem: the ArWest AW401 UHF radio module, id "ArWest|AW401", shown as Orvanta
// "Soren Radio", on the handheld's own port or behind a receiver. Its port can be routed to a
// cellular module: "LINK RFSW 1" and the exit command to data mode take the host there (the
// secondary modem), "LINK RFSW" with the path mode the radio had brings it back. The path mode
// ("Mode") is remembered from the last read or write; a failed read keeps what was known. A
// cancel in the pause of the switch puts the remembered path mode back before it raises 1223.
//
// Thread safety: as CModem; every exchange runs under the operation lock.
#pragma once

#include <cstdint>

#include "sendrel/arwest/arwestmodel.h"

namespace corvel::arwest {

class CArWestModem : public CArWestRadio {
 public:
  static constexpr std::uint32_t kRouteMs = 3000;

  CArWestModem();

  bool HasSecondaryModem() const override { return true; }
  bool SwitchToPrimary() override;
  bool SwitchToSecondary() override;
  CModem* Clone() const override { return new CArWestModem(); }

  std::uint8_t SavedPathMode() const { return m_pathMode; }

 protected:
  // asksMode: a switch before any read asks the radio for its path mode first, so that the
  // switch back restores the radio's own.
  CArWestModem(const ModelFace& face, bool asksMode);

  void BeforeRead(CModemStream& stream) override;
  void AfterRead() override;
  void AfterWrite(const std::shared_ptr<IPropertySet>& parameters) override;

 private:
  // Sets "Mode" and writes it to the radio.
  void WriteMode(const pellard::Variant& mode, CModemStream& stream);

  const bool m_asksMode = false;
  bool m_known = false;  // the path mode was read or written
  std::uint8_t m_pathMode = 0;  // 0 Radio, 1 Cell
};

}  // namespace corvel::arwest
