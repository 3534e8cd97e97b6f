// PlaceholderModel: a model a registry of the test's own lists that is never detected (no identify
// command, never a candidate) and cannot be opened. It carries its id, with the manufacturer and
// the model split from it at the "|", so a registry's count, order and look-ups can be tried on
// models no driver backs. A row of such a registry: PlaceholderRow<L"Maker|Model">().
//
// Thread safety: as CModem.
#pragma once

#include <algorithm>
#include <cstddef>
#include <memory>
#include <new>
#include <string>

#include "sendrel/modem/modem.h"
#include "sendrel/registry/modemregistry.h"

namespace ferrox::test {

class PlaceholderModel : public corvel::CModem {
 public:
  explicit PlaceholderModel(std::wstring_view id) : CModem(TYPE_RADIO), m_id(id) {}

  bool IsDetectable() const override { return false; }
  CModem* Clone() const override { return new PlaceholderModel(m_id); }
  void GetPortCapabilities(PORT_CAPABILITIES&) const override {}
  MODEMINFO* FillModemInfo(void* storage) const override {
    auto* info = new (storage) MODEMINFO();
    info->id = m_id;
    const std::size_t bar = m_id.find(L'|');
    info->manufacturer = pellard::ustring(m_id.substr(0, bar));
    info->model = bar == std::wstring::npos ? m_id : pellard::ustring(m_id.substr(bar + 1));
    return info;
  }
  int CheckIdentification(const std::string&) const override { return 1; }
  std::shared_ptr<corvel::IPropertySet> CreateIdentityProperties(const std::string&) const override { return nullptr; }
  void SetIdentification(const pellard::ustring&) override {}

 private:
  const pellard::ustring m_id;
};

// A model id as a template argument, so that a row's factory can name it.
template <std::size_t N>
struct ModelId {
  constexpr ModelId(const wchar_t (&id)[N]) { std::copy_n(id, N, text); }  // NOLINT: implicit by design
  wchar_t text[N]{};
};

template <ModelId Id>
constexpr corvel::CModemRegistry::ModelRow PlaceholderRow() {
  return {Id.text, [] { return static_cast<corvel::CModem*>(new PlaceholderModel(Id.text)); }};
}

}  // namespace ferrox::test
