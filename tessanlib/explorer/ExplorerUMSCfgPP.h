// CExplorerUMSCfgPP: the explorer's "UMS Cfg" page: the receiver's four settings for its USB
// stick (active, overwrite, copy the current file, copy all files). They are read at the first
// activation; the three copy options are greyed, showing their values, while the stick is not
// active. "Apply Now" writes all four at once (so the sheet's Cancel does not undo it); the
// sheet's OK writes them too.
//
// Thread safety: UI thread only; its commands block it under the wait cursor.
#pragma once

#include "qwl/button.h"
#include "tessanlib/TessanPropertyPage.h"

class CExplorerUMSCfgPP : public CTessanPropertyPage {
 public:
  explicit CExplorerUMSCfgPP(ReceiverPtr receiver);

  void DoDataExchange(qwl::DataExchange* pDX) override;
  qwl::BOOL OnInitDialog() override;
  void OnOK() override;
  qwl::BOOL OnSetActive() override;

  bool IsLoaded() const { return m_bLoaded; }

  QWL_DECLARE_MESSAGE_MAP()

 private:
  void OnActiveClicked();
  void OnOptionClicked();
  void OnApplyNow();
  // Writes the four values; false after a failure (reported).
  bool Write();
  void EnableOptions();

  bool m_bLoaded = false;
  int m_bActive = 0;
  int m_bOverwrite = 0;
  int m_bAutoCopy = 0;
  int m_bAutoDownload = 0;
  qwl::Button m_btnActive;
  qwl::Button m_btnOverwrite;
  qwl::Button m_btnAutoCopy;
  qwl::Button m_btnAutoDownload;
  qwl::Button m_btnApplyNow;
};
