// CNtrip_ServerLegacyPP: the receiver's first, single NTRIP server ("ntrip/server/"). Whether it
// runs is the receiver-wide NTRIP mode, which it shares with the client page: "Enable" makes the
// mode "server", unticking it "off". Its data port and that port's messages are the sheet's (the
// sheet writes them after OK); the advanced dialog may move the data port to dev/ntrip/a and the
// message list goes along. While the server ran at the first activation, a worker reads its state
// and last error once a second and the page shows them.
//
// Thread safety: UI thread, but BackgroundTask on the page's worker: they share the last state and
// error texts under the page's lock; the worker only posts WM_STATE.
#pragma once

#include "tessanlib/ntrip/NtripStatePoll.h"
#include "tessanlib/ntrip/Ntrip_ServerFormPP.h"

class CNtrip_ServerLegacyPP : public CNtrip_ServerFormPP {
 public:
  static constexpr qwl::UINT WM_STATE = qwl::WM_APP + 2;
  enum EStateCode : qwl::WPARAM { CODE_STATE = 0, CODE_ERROR = 1 };
  static constexpr std::uint32_t kPollMs = tessanlib::ntrip::kStatePollMs;

  CNtrip_ServerLegacyPP(ReceiverPtr receiver, corvel::zqv::NtripMode::ENtripMode* mode, corvel::zqv::EDev* dataPort,
                        std::vector<corvel::zqv::MSG>* messages, const bool* twoServers);

  pellard::ustring GetCaption() const override;
  void OnAdvanced() override;

  QWL_DECLARE_MESSAGE_MAP()

 protected:
  void BeforeActivation() override;
  void EnableClicked(bool checked) override;
  void Load(corvel::CZqvReceiverMate& mate) override;
  qwl::DWORD BackgroundTask() override;

 private:
  qwl::LRESULT OnState(qwl::WPARAM wParam, qwl::LPARAM lParam);

  corvel::zqv::NtripMode::ENtripMode* m_pMode;
  corvel::zqv::EDev* m_pDataPort;
  const bool* m_pTwoServers;
  pellard::ustring m_strLastState;  // under the page's lock
  pellard::ustring m_strLastError;  // under the page's lock
};
