// COmniSTARInfoDlg: "OmniSTAR Info", the receiver's OmniSTAR subscriptions of the VBS and HP
// engines, read-only: subscriber id, engine version and the subscription's end in the user's
// short date. A receiver without the HP values shows the HP group disabled.
//
// Thread safety: UI thread only; receiver requests wait on it without pumping.
#pragma once

#include "tessanlib/TessanDialog.h"

class COmniSTARInfoDlg : public CTessanDialog {
 public:
  COmniSTARInfoDlg(ReceiverPtr receiver, qwl::Window* parent);

  void DoDataExchange(qwl::DataExchange* pDX) override;
  qwl::BOOL OnInitDialog() override;

 private:
  pellard::ustring m_strVbsId, m_strVbsVersion, m_strVbsEnd;
  pellard::ustring m_strHpId, m_strHpVersion, m_strHpEnd;
};
