#include "tessanlib/ntrip/Ntrip_ServerPP.h"

#include "tessanlib/TessanLibStrings.h"
#include "tessanlib/ntrip/NtripResources.h"
#include "tessanlib/ntrip/NtripServerResources.h"

namespace {

using namespace tessanlib::ntrip;
namespace zqv = corvel::zqv;

constexpr int kNtripServerPPReadLine = 172;
constexpr int kNtripServerPPWriteLine = 247;

}  // namespace

CNtrip_ServerPP::CNtrip_ServerPP(ReceiverPtr receiver, std::uint8_t server)
    : CNtrip_ServerFormPP((EnsureNtripResources(), std::move(receiver)), IDD_NTRIP_SERVER, IDD_NTRIP_SERVER_WIDE,
                          corvel::mate::kNtripNumberedServer, corvel::mate::ParamArg::Number(server), &m_Messages,
                          {L"Ntrip_ServerPP", kNtripServerPPReadLine, kNtripServerPPWriteLine}),
      m_nServer(server) {}

zqv::EDev CNtrip_ServerPP::PortOf(std::uint8_t server) {
  return static_cast<zqv::EDev>(zqv::DEV_NTRIP_A + (server == 2 ? 2 : 1));
}

pellard::ustring CNtrip_ServerPP::GetCaption() const {
  const pellard::ustring server = pellard::ustring::xload(tessanlib::kModuleName, IDS_NTRIP_SERVER);
  return pellard::ustring::format(L"%ls %u", server.c_str(), static_cast<unsigned>(m_nServer) + 1);
}

void CNtrip_ServerPP::Load(corvel::CZqvReceiverMate& mate) {
  const corvel::mate::ParamArg arg = corvel::mate::ParamArg::Number(m_nServer);
  CheckDlgButton(IDC_NTRIP_SRV_ENABLE, mate.Get<bool>(*corvel::mate::kNtripNumberedServer.mode, arg) ? 1 : 0);
  ReadServer(mate);
  mate.GetPortMessages(PortOf(m_nServer), m_Messages);
  ReadMessageSets(mate);
}

void CNtrip_ServerPP::WriteRest(corvel::CZqvReceiverMate& mate) {
  mate.SetPortMessages(PortOf(m_nServer), m_Messages);
  mate.Set(*corvel::mate::kNtripNumberedServer.mode, corvel::mate::ParamArg::Number(m_nServer), EnableChecked());
}

void CNtrip_ServerPP::OnAdvanced() {
  // The server's port is fixed: the dialog's choice is not kept.
  zqv::EDev port = PortOf(m_nServer);
  RunAdvanced(&port, {port});
}
