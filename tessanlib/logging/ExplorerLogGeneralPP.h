// CExplorerLogGeneralPP: the logging session sheet's "General" page: elevation mask, file-name
// prefix, default period, the rotation period as the multiplier times the rotation page's period
// (the up-down sets the multiplier), message set, RINEX version and front-panel use. A message
// set or RINEX version the lists would not offer (a set outside the defaults, a version the
// firmware's list lacks) stays in its list as the current choice, so OK keeps it.
//
// Thread safety: UI thread only.
#pragma once

#include <qwl/combobox.h>
#include <qwl/spinbutton.h>

#include <vector>

#include "quilmet/ResizablePropertySheet.h"
#include "tessanlib/logging/LogCapabilities.h"
#include "tessanlib/logging/LogSessionSettings.h"

class CExplorerLogGeneralPP : public quilmet::CResizablePropertyPage {
 public:
  static constexpr int kMaxMultiplier = 1440;
  static constexpr int kMaxPrefix = 20;

  CExplorerLogGeneralPP(LogSessionSettings& log, const LogCapabilities& caps, int rotationPeriod,
                        const std::vector<pellard::ustring>& sets);

  void DoDataExchange(qwl::DataExchange* pDX) override;
  qwl::BOOL OnSetActive() override;
  qwl::BOOL OnKillActive() override;
  void OnOK() override;

  QWL_DECLARE_MESSAGE_MAP()

 private:
  void OnMultiplierChanging(qwl::NMHDR* header, qwl::LRESULT* result);
  qwl::LRESULT OnMultiplierChanged(qwl::WPARAM, qwl::LPARAM);
  // The template's up-down control, which holds the multiplier.
  qwl::SpinButtonCtrl* Multiplier();
  void FillSets();
  void FillRinex();

  LogSessionSettings& m_log;
  const LogCapabilities& m_caps;
  int m_rotationPeriod;
  const std::vector<pellard::ustring>& m_sets;
  bool m_initialised = false;
  int m_mask = 0;
  pellard::ustring m_prefix;
  double m_period = 1.0;
  int m_shownRotation = 1;
  int m_multiplierPos = 1;
  int m_useFor = 0;
  qwl::ComboBox m_setList;
  qwl::ComboBox m_rinexList;
};
