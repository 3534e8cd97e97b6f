// CNtrip_ServerFormPP: what the NTRIP server pages share: the server form (caster, mountpoint,
// user, proxy, protocol, output; the state fields only the first server fills), its dialogs, the
// enable rule, and the reading and writing of one server's parameters through its rows. The first
// server's page (CNtrip_ServerLegacyPP) and a numbered server's (CNtrip_ServerPP) differ in where
// the output messages and the switch live, what the advanced dialog offers, and the state watch.
//
// A page reads the receiver at its first activation and writes it on the sheet's OK; a page never
// shown writes nothing, and neither does one whose first reading failed (the sheet has ended then).
//
// Thread safety: UI thread only.
#pragma once

#include <qwl/combobox.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "pellard/ustring.h"
#include "quilmet/SipEdit.h"
#include "rcvlib/mate/mate.h"
#include "rcvlib/zqv/schedule.h"
#include "tessanlib/TessanPropertyPage.h"
#include "tessanlib/messagesets.h"

class CNtrip_ServerFormPP : public CTessanPropertyPage {
 public:
  static constexpr int kMaxMountpointChars = 100;
  static constexpr int kMaxCredentialChars = 32;

  void DoDataExchange(qwl::DataExchange* pDX) override;
  qwl::BOOL OnInitDialog() override;
  qwl::BOOL OnSetActive() override;
  void OnOK() override;
  // FALSE when OK's writes failed: the sheet, which the page ended with IDCANCEL, stays ended so.
  qwl::BOOL OnApply() override;
  // The tab shows the page's caption (the sheet calls it once the caption is known).
  void UseCaptionAsTitle();

  void OnEnable();
  void OnCaster();
  void OnUser();
  void OnProxy();
  void OnOutput();
  virtual void OnAdvanced() = 0;

  QWL_DECLARE_MESSAGE_MAP()

 protected:
  // Where the page's error reports point: the source and the lines of reading and writing.
  struct SOURCE {
    const wchar_t* name;
    int readLine;
    int writeLine;
  };
  // rows: the server's rows, filled with arg; messages: the list the output dialog edits.
  CNtrip_ServerFormPP(ReceiverPtr receiver, qwl::UINT templateId, qwl::UINT wideTemplateId,
                      const corvel::mate::NTRIP_SERVER_ROWS& rows, corvel::mate::ParamArg arg,
                      std::vector<corvel::zqv::MSG>* messages, SOURCE source);

  // Runs on every activation before the first reading (the legacy page's "Enable").
  virtual void BeforeActivation() {}
  // A click of "Enable", before the enable rule follows it.
  virtual void EnableClicked(bool) {}
  // The first reading: the page's own parts around ReadServer.
  virtual void Load(corvel::CZqvReceiverMate& mate) = 0;
  // After the server's parameters are written (the numbered page's messages and switch).
  virtual void WriteRest(corvel::CZqvReceiverMate&) {}
  // Whether "Enable" was clicked into the checked state.
  bool EnableChecked() { return IsDlgButtonChecked(kEnableId) != 0; }

  // The server's parameters from addr to protocol, in the receiver's order, the caster text built.
  void ReadServer(corvel::CZqvReceiverMate& mate);
  // The sets the output dialog offers, out of those the receiver can produce.
  void ReadMessageSets(corvel::CZqvReceiverMate& mate);
  void ApplyEnabling();
  // The advanced dialog over the ports: port goes in and comes back on OK (the caller decides
  // whether it keeps it); the description comes back to the page.
  void RunAdvanced(corvel::zqv::EDev* port, const std::vector<corvel::zqv::EDev>& ports);

  pellard::ustring m_strDescription;

 private:
  static const int kEnableId;
  void ShowCaster();
  void ShowOutput();

  const corvel::mate::NTRIP_SERVER_ROWS& m_rows;
  const corvel::mate::ParamArg m_arg;
  const SOURCE m_source;
  std::vector<corvel::zqv::MSG>* m_pMessages;
  bool m_bActivated = false;
  bool m_bLoadFailed = false;
  bool m_bWriteFailed = false;
  pellard::ustring m_strCasterAddress;
  std::uint16_t m_nCasterPort = 0;
  pellard::ustring m_strProxyAddress;
  std::uint16_t m_nProxyPort = 0;
  pellard::ustring m_strUser;
  pellard::ustring m_strPassword;
  corvel::zqv::NtripProtocol::ENtripProtocol m_eProtocol = corvel::zqv::NtripProtocol::NTRIP1;
  std::unique_ptr<CPredefinedMessageSets> m_MessageSets;
  pellard::ustring m_strMountpoint;
  quilmet::CSipEdit m_editMountpoint;
  qwl::ComboBox m_comboProtocol;
};
