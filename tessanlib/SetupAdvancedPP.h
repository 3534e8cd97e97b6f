// The setup sheet's "Advanced" page: the detail and folder of the low-level log files, and the
// data transfer protocol's time-out and packet size (kept until the program ends).
//
// Thread safety: UI thread only.
#pragma once

#include "quilmet/SipEdit.h"
#include "tessanlib/SetupPage.h"

class CSetupAdvancedPP : public CSetupPage {
 public:
  // Seconds a transfer waits for the other side; 0 would fail every transfer at once.
  static constexpr unsigned kMinDtpTimeout = 1;
  static constexpr unsigned kMaxDtpTimeout = 86400;
  static constexpr unsigned kMinDtpBlockSize = 1;
  static constexpr unsigned kMaxDtpBlockSize = 32768;

  CSetupAdvancedPP();

  qwl::BOOL OnInitDialog() override;
  void DoDataExchange(qwl::DataExchange* pDX) override;
  void OnBrowseFolder();

 protected:
  bool Store() override;
  QWL_DECLARE_MESSAGE_MAP()

 private:
  quilmet::CSipEdit m_edFolder, m_edTimeout, m_edBlockSize;
  int m_nDetail = 0;  // 0 off, 1 brief, 2 full
  pellard::ustring m_strFolder;
  unsigned m_nDtpTimeout = 10;
  unsigned m_nDtpBlockSize = 512;
};
