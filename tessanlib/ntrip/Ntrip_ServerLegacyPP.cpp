#include "tessanlib/ntrip/Ntrip_ServerLegacyPP.h"

#include "tessanlib/TessanLibStrings.h"
#include "tessanlib/ntrip/NtripResources.h"
#include "tessanlib/ntrip/NtripStatePoll.h"
#include "tessanlib/ntrip/NtripServerResources.h"
#include "tessanlib/ntrip/Ntrip_ClientPP.h"

namespace {

using namespace tessanlib::ntrip;
using corvel::CZqvReceiverMate;
namespace zqv = corvel::zqv;
namespace P = corvel::mate::P;

constexpr int kNtripServerLegacyPPReadLine = 154;
constexpr int kNtripServerLegacyPPWriteLine = 202;

}  // namespace

QWL_BEGIN_MESSAGE_MAP(CNtrip_ServerLegacyPP, CNtrip_ServerFormPP)
m.Message(WM_STATE, &CNtrip_ServerLegacyPP::OnState);
QWL_END_MESSAGE_MAP()

CNtrip_ServerLegacyPP::CNtrip_ServerLegacyPP(ReceiverPtr receiver, zqv::NtripMode::ENtripMode* mode,
                                             zqv::EDev* dataPort, std::vector<zqv::MSG>* messages,
                                             const bool* twoServers)
    : CNtrip_ServerFormPP((EnsureNtripResources(), std::move(receiver)), IDD_NTRIP_SERVER_LEGACY,
                          IDD_NTRIP_SERVER_LEGACY_WIDE, corvel::mate::kNtripLegacyServer, {}, messages,
                          {L"Ntrip_ServerLegacyPP", kNtripServerLegacyPPReadLine, kNtripServerLegacyPPWriteLine}),
      m_pMode(mode),
      m_pDataPort(dataPort),
      m_pTwoServers(twoServers) {}

pellard::ustring CNtrip_ServerLegacyPP::GetCaption() const {
  pellard::ustring caption = pellard::ustring::xload(tessanlib::kModuleName, IDS_NTRIP_SERVER);
  if (*m_pTwoServers) caption += L" 1";
  return caption;
}

void CNtrip_ServerLegacyPP::BeforeActivation() {
  CheckDlgButton(IDC_NTRIP_SRV_ENABLE, *m_pMode == zqv::NtripMode::SERVER ? 1 : 0);
}

void CNtrip_ServerLegacyPP::EnableClicked(bool checked) {
  // Unticked is off, not back to the client the mode may have been before.
  *m_pMode = checked ? zqv::NtripMode::SERVER : zqv::NtripMode::OFF;
}

void CNtrip_ServerLegacyPP::Load(CZqvReceiverMate& mate) {
  const bool poll = mate.Get<zqv::CNtripModeWrapper>(P::NtripMode).Get() == zqv::NtripMode::SERVER;
  ReadServer(mate);
  ReadMessageSets(mate);
  if (poll) StartBackgroundTask();
}

void CNtrip_ServerLegacyPP::OnAdvanced() {
  // The chosen port goes to the sheet, which moves the message list along to it.
  std::vector<zqv::EDev> ports{*m_pDataPort};
  if (*m_pDataPort != zqv::DEV_NTRIP_A) ports.push_back(zqv::DEV_NTRIP_A);
  RunAdvanced(m_pDataPort, ports);
}

qwl::DWORD CNtrip_ServerLegacyPP::BackgroundTask() {
  return PollNtripState(this, m_pReceiver, m_evStop, m_strLastState, m_strLastError,
                        [this](int code) { PostMessage(WM_STATE, static_cast<qwl::WPARAM>(code), 0); });
}

qwl::LRESULT CNtrip_ServerLegacyPP::OnState(qwl::WPARAM wParam, qwl::LPARAM) {
  pellard::CLocker lock(this);
  if (wParam == CODE_STATE) {
    SetDlgItemText(IDC_NTRIP_SRV_STATE, CNtrip_ClientPP::StateText(m_strLastState));
  } else if (wParam == CODE_ERROR) {
    SetDlgItemText(IDC_NTRIP_SRV_ERROR, m_strLastError);
  }
  return 0;
}
