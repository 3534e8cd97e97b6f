// CStatusSatListPP: the "SVs" page of the status sheet, the satellite list of one antenna. The
// sheet hands it every status record; the list takes at most two a second, also while another
// page is shown.
//
// Thread safety: UI thread only.
#pragma once

#include "corvel/IStatusListener.h"
#include "pellard/stopwatch.h"
#include "pellard/ustring.h"
#include "tessanlib/TessanPropertyPage.h"
#include "tessanlib/status/SatListCtrl.h"

class CStatusSatListPP : public CTessanPropertyPage {
 public:
  using STATUS = corvel::IStatusListener::STATUS;
  static constexpr int kRefreshMs = 500;

  explicit CStatusSatListPP(ReceiverPtr receiver);

  // The antenna shown and the tab's text (the second and third antennas' pages).
  void SetAntenna(int antenna, const pellard::ustring& caption);
  int GetAntenna() const { return m_antenna; }
  pellard::ustring GetCaption() const override { return m_caption; }
  void OnStatus(const STATUS& status);
  // Whether OnStatus would show this record now (the sheet completes only records a page takes).
  bool TakesStatus(const STATUS& status) const;

  CSatListCtrl& List() { return m_list; }

  qwl::BOOL OnInitDialog() override;
  qwl::BOOL OnSetActive() override;
  qwl::BOOL OnKillActive() override;
  void DoDataExchange(qwl::DataExchange* pDX) override;

 private:
  pellard::CStopWatch m_watch;
  int m_antenna = 0;
  pellard::ustring m_caption;
  CSatListCtrl m_list;
};
