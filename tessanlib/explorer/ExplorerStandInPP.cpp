/*
 * Puts up a page that has no controls of its own to run: the resources are ensured before the base
 * class gets the template id, and the caller's title becomes the tab's.
 */
#include "tessanlib/explorer/ExplorerStandInPP.h"

#include "tessanlib/explorer/ExplorerResources.h"

namespace {

qwl::UINT Template() {
  tessanlib::explorer::EnsureExplorerResources();
  return tessanlib::explorer::IDD_EXPLORER_LOGGING;
}

}  // namespace

CExplorerStandInPP::CExplorerStandInPP(ReceiverPtr receiver, pellard::ustring title, CExplorerStandInPP* rotation)
    : CTessanPropertyPage(std::move(receiver), Template()), m_title(std::move(title)), m_rotation(rotation) {
  m_psp.dwFlags |= qwl::PSP_USETITLE;
  m_psp.title = m_title;
}
