#include "sendrel/registry/placeholdermodem.h"

namespace corvel {

CModem::MODEMINFO* CPlaceholderModem::FillModemInfo(void* storage) const {
  auto* info = new (storage) MODEMINFO();
  info->id = m_id;
  const std::size_t bar = m_id.find(L'|');
  info->manufacturer = pellard::ustring(m_id.substr(0, bar));
  info->model = bar == std::wstring::npos ? m_id : pellard::ustring(m_id.substr(bar + 1));
  return info;
}

}  // namespace corvel
