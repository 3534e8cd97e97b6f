// CExplorerFTPPushPP: the explorer's "FTP Push" page: whether the receiver pushes its files to an
// FTP server, the folder there, and (through CFTPAccountDlg) the account it logs in with. The
// receiver is read at the first activation; its last push error is polled once a second on the
// page's worker and shown as text. Logging and folder are written on the sheet's OK; the sheet
// writes the account.
//
// Thread safety: UI thread, except the poll on the worker, which shares only the error text
// (under the page's lock) and posts WM_APP+100 when it changes.
#pragma once

#include <cstdint>

#include "quilmet/BitmapButton.h"
#include "quilmet/SipEdit.h"
#include "tessanlib/TessanPropertyPage.h"
#include "tessanlib/explorer/FtpPushAccount.h"

class CExplorerFTPPushPP : public CTessanPropertyPage {
 public:
  static constexpr qwl::UINT WM_ERROR_TEXT = qwl::WM_APP + 100;
  static constexpr std::uint32_t kPollMs = 1000;
  static constexpr int kMaxFolderChars = 127;

  CExplorerFTPPushPP(ReceiverPtr receiver, CFtpPushAccount* account);

  void DoDataExchange(qwl::DataExchange* pDX) override;
  qwl::BOOL OnInitDialog() override;
  void OnOK() override;
  qwl::BOOL OnSetActive() override;

  // The text last shown for the receiver's error code.
  pellard::ustring GetErrorText() const;

  QWL_DECLARE_MESSAGE_MAP()

 protected:
  qwl::DWORD BackgroundTask() override;

 private:
  void ApplyEnabling();
  void OnEnableClicked();
  void OnAccount();
  void OnMulti();
  qwl::LRESULT OnErrorText(qwl::WPARAM wParam, qwl::LPARAM lParam);

  CFtpPushAccount* m_account;
  pellard::ustring m_errorText;  // under the page's lock
  bool m_initialised = false;
  int m_checkState = 0;
  pellard::ustring m_folder;
  quilmet::CSipEdit m_editFolder;
  quilmet::CBitmapButton m_btnAccount;
};
