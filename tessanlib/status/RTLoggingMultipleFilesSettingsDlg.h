// CRTLoggingMultipleFilesSettingsDlg: "Multiple Files Settings" of the real-time logging page:
// the file name prefix, a counter or the receiver date and time as suffix, the next counter value,
// how often a new file starts and whether existing files are overwritten. OK writes the page's
// record; Cancel leaves it as it was. A prefix that would reach outside the chosen folder (a path
// separator or "..") is refused.
//
// Thread safety: UI thread only.
#pragma once

#include "qwl/combobox.h"
#include "tessanlib/TessanDialog.h"
#include "tessanlib/status/StatusRealTimeLoggingPP.h"

class CRTLoggingMultipleFilesSettingsDlg : public CTessanDialog {
 public:
  using Settings = CStatusRealTimeLoggingPP::MultipleFilesSettings;
  static constexpr unsigned kMaxValue = 99999;

  CRTLoggingMultipleFilesSettingsDlg(ReceiverPtr receiver, qwl::Window* parent, Settings& settings);

  // Whether a prefix keeps every file in the folder.
  static bool IsPrefixSafe(std::wstring_view prefix);

  qwl::BOOL OnInitDialog() override;
  void OnOK() override;
  void DoDataExchange(qwl::DataExchange* pDX) override;
  QWL_DECLARE_MESSAGE_MAP()

 private:
  void OnSuffixChanged();

  Settings& m_settings;
  pellard::ustring m_prefix;
  unsigned m_counter = 0;
  unsigned m_every = 1;
  int m_overwrite = 0;
  qwl::ComboBox m_suffix;
  qwl::ComboBox m_unit;
};
