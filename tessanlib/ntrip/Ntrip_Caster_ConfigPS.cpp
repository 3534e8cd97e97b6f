#include "tessanlib/ntrip/Ntrip_Caster_ConfigPS.h"

#include <qwl/resources.h>

#include "tessanlib/ntrip/NtripCasterResources.h"
#include "tessanlib/ntrip/NtripResources.h"

namespace {

std::shared_ptr<corvel::IReceiver>&& NtripCasterConfigPSResources(std::shared_ptr<corvel::IReceiver>&& receiver) {
  tessanlib::ntrip::EnsureNtripCasterResources();
  return std::move(receiver);
}

}  // namespace

CNtrip_Caster_ConfigPS::CNtrip_Caster_ConfigPS(ReceiverPtr receiver, qwl::Window* parent,
                                               corvel::NtripCasterList& casters)
    : CTessanPropertySheet(NtripCasterConfigPSResources(std::move(receiver)), tessanlib::ntrip::IDS_NTRIP_CASTERS, parent, 0,
                           tessanlib::ntrip::IDI_NTRIP_SHEET, qwl::ResourceModule::Find("Mossbank")),
      m_Casters(casters) {
  m_psh.dwFlags |= qwl::PSH_NOAPPLYNOW;
}

qwl::INT_PTR CNtrip_Caster_ConfigPS::DoModal() {
  while (GetPageCount() != 0) RemovePage(0);
  m_Pages.clear();
  if (m_Casters.empty()) return -1;
  m_Working = m_Casters;
  for (auto& [number, config] : m_Working) {
    auto page = std::make_shared<CNtrip_Caster_ConfigPP>(m_pReceiver, number, config);
    page->m_psp.title = pellard::ustring::format(L"%u", unsigned(number));
    page->m_psp.dwFlags |= qwl::PSP_USETITLE;
    AddPage(page.get());
    m_Pages.push_back(std::move(page));
  }
  const qwl::INT_PTR result = CTessanPropertySheet::DoModal();
  if (result == qwl::IDOK) m_Casters = m_Working;
  return result;
}
