// CExplorerRinexPP: the explorer's "RINEX" page: the receiver's own conversion of its logs into
// RINEX (on or off, SNR observations, smoothed pseudoranges, Hatanaka compression, version-3
// file names, ZIP compression, the local and FTP folders, the account the FTP upload uses through
// CFTPAccountDlg) and the header the files get (CExplorerRinexHeaderDlg). The receiver is read at
// the first activation, the header at the first "Configure Header". The conversion's state is
// polled once a second on the page's worker and shown as text. OK writes every value (rinex/start
// "off" when "Enable" is clear); the header only after the header dialog's OK; the mask of the
// logs to convert only when the receiver holds none.
//
// Thread safety: UI thread, except the poll on the worker, which shares only the state text
// (under the page's lock) and posts WM_STATE_TEXT when it changes.
#pragma once

#include <qwl/combobox.h>

#include <cstdint>

#include "quilmet/BitmapButton.h"
#include "quilmet/SipEdit.h"
#include "tessanlib/TessanPropertyPage.h"
#include "tessanlib/explorer/FtpPushAccount.h"
#include "tessanlib/logging/RinexHeader.h"

class CExplorerRinexPP : public CTessanPropertyPage {
 public:
  static constexpr qwl::UINT WM_STATE_TEXT = qwl::WM_APP + 100;
  static constexpr std::uint32_t kPollMs = 1000;
  static constexpr int kMaxFolderChars = 128;
  // What the receiver converts when it holds no mask of its own.
  static constexpr const wchar_t* kFileMask = L"*.zqv";

  CExplorerRinexPP(ReceiverPtr receiver, CFtpPushAccount* account);

  void DoDataExchange(qwl::DataExchange* pDX) override;
  qwl::BOOL OnInitDialog() override;
  void OnOK() override;
  qwl::BOOL OnSetActive() override;

  // The text last shown for the conversion's state.
  pellard::ustring GetStatusText() const;
  // The text shown for a reply of rinex/state: the three states translated (letter case
  // ignored), any other reply as it came.
  static pellard::ustring StateText(const pellard::ustring& reply);

  QWL_DECLARE_MESSAGE_MAP()

 protected:
  qwl::DWORD BackgroundTask() override;

 private:
  void Load();
  void FillZip(int current);
  void ApplyEnabling();
  void OnEnableClicked();
  void OnAccount();
  void OnHeader();
  qwl::LRESULT OnStatusText(qwl::WPARAM wParam, qwl::LPARAM lParam);

  CFtpPushAccount* m_account;
  bool m_headerLoaded = false;
  bool m_headerChanged = false;
  RinexHeader m_header;
  bool m_loaded = false;
  pellard::ustring m_statusText;  // under the page's lock
  qwl::ComboBox m_comboZip;
  quilmet::CSipEdit m_editLocal;
  quilmet::CSipEdit m_editFtp;
  quilmet::CBitmapButton m_btnAccount;
  quilmet::CMFCBase<qwl::Edit> m_editStatus;
  int m_enabled = 0;
  int m_snr = 0;
  int m_smooth = 0;
  int m_hatanaka = 0;
  int m_v3Names = 0;
  pellard::ustring m_localFolder;
  pellard::ustring m_ftpFolder;
  bool m_localAvailable = false;
  bool m_writeFileMask = false;  // the receiver holds no mask
};
