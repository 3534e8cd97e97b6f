/*
 * Stores the tab title and antenna number of a page that has no content.
 */
#include "tessanlib/status/StatusPendingPP.h"

CStatusPendingPP::CStatusPendingPP(ReceiverPtr receiver, qwl::UINT templateId)
    : CTessanPropertyPage(std::move(receiver), templateId) {}

void CStatusPendingPP::SetTitle(const pellard::ustring& title) {
  m_psp.title = title;
  // Windows ignores the title without this flag.
  m_psp.dwFlags |= qwl::PSP_USETITLE;
}

void CStatusPendingPP::SetAntenna(int antenna, const pellard::ustring& title) {
  m_antenna = antenna;
  SetTitle(title);
}
