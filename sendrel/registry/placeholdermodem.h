// CPlaceholderModem: the registry's stand-in for a model whose driver is not part of the library
// yet. It carries the model's id, with the manufacturer and model split from it at the "|", so
// the registry's count, order and look-ups hold; it is never detected (no identify command, never
// a candidate) and cannot be opened.
//
// Thread safety: as CModem.
#pragma once

#include <string>

#include "sendrel/modem/modem.h"

namespace corvel {

class CPlaceholderModem : public CModem {
 public:
  explicit CPlaceholderModem(std::wstring_view id) : CModem(TYPE_RADIO), m_id(id) {}

  bool IsDetectable() const override { return false; }
  CModem* Clone() const override { return new CPlaceholderModem(m_id); }
  void GetPortCapabilities(PORT_CAPABILITIES&) const override {}
  MODEMINFO* FillModemInfo(void* storage) const override;
  int CheckIdentification(const std::string&) const override { return 1; }
  std::shared_ptr<IPropertySet> CreateIdentityProperties(const std::string&) const override { return nullptr; }
  void SetIdentification(const pellard::ustring&) override {}

 private:
  const pellard::ustring m_id;
};

}  // namespace corvel
