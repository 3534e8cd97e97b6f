// CSatelliteSetPage: the page of one satellite system's satellites, driven by its row of the
// member table (SatelliteSetRows.h): which satellites the receiver tracks ("Track") and which it
// uses for positioning ("Use for Positioning"), one check box per satellite.
//
// The page reads both sets on its first activation and writes them on OK, each set with exactly
// the satellites read, in the order read (the receiver matches the flags by position). A set whose
// reply was not clean (a skipped, repeated or unordered item, unbalanced braces) is shown disabled
// and never written: its flags would land on other satellites. A refused positioning set of a
// guarded row only disables its list; any other failure is reported and ends the sheet.
//
// Thread safety: UI thread only; receiver requests wait on it without pumping.
#pragma once

#include <vector>

#include "quilmet/ListCtrlEx.h"
#include "tessanlib/TessanPropertyPage.h"
#include "tessanlib/satellites/SatelliteSetRows.h"

class CSatelliteSetPage : public CTessanPropertyPage {
 public:
  CSatelliteSetPage(ReceiverPtr receiver, const tessanlib::satellites::SATELLITE_PAGE& row);

  void DoDataExchange(qwl::DataExchange* pDX) override;
  qwl::BOOL OnInitDialog() override;
  void OnOK() override;
  qwl::BOOL OnSetActive() override;

  void OnTrackAllSatellites() { CheckAll(m_listTrack, true); }
  void OnTrackNoSatellites() { CheckAll(m_listTrack, false); }
  void OnUseAllSatellites() { CheckAll(m_listUse, true); }
  void OnUseNoSatellites() { CheckAll(m_listUse, false); }
  void OnUpdateTrackSatellites(qwl::CCmdUI* cmd);
  void OnUpdateUseSatellites(qwl::CCmdUI* cmd);

  const tessanlib::satellites::SATELLITE_PAGE& Row() const { return m_row; }
  bool IsLoaded() const { return m_bLoaded; }

  QWL_DECLARE_MESSAGE_MAP()

 private:
  // One shown satellite: its number as read and the set it came from.
  struct Item {
    int number;
    bool flag;
    std::size_t set;
  };

  void Load();
  void Fill(quilmet::CListCtrlEx& list, const std::vector<Item>& items);
  // The pairs of one set from the list, first item to last.
  tessanlib::satellites::SatelliteSet Collect(quilmet::CListCtrlEx& list, std::size_t set) const;
  pellard::ustring Label(int number) const;
  static void CheckAll(quilmet::CListCtrlEx& list, bool on);

  const tessanlib::satellites::SATELLITE_PAGE& m_row;
  bool m_bLoaded = false;
  // The sets were read clean and may be written back.
  bool m_trackWritable = false;
  bool m_useWritable = false;
  quilmet::CListCtrlEx m_listTrack{false};
  quilmet::CListCtrlEx m_listUse{false};
};
