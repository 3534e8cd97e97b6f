// CSatelliteSetPage: the page of one satellite system's satellites, driven by its row of the
// member table (SatelliteSetRows.h): which satellites the receiver tracks ("Track") and which it
// uses for positioning ("Use for Positioning"), one check box per satellite.
//
// The page reads its sets on its first activation and writes them on OK, each set with exactly
// the satellites read, in the order read (the receiver matches the flags by position). A list
// with a set whose reply was not clean (a skipped, repeated or unordered item, unbalanced braces)
// is shown disabled and never written: its flags would land on other satellites. A refused
// positioning set of a guarded row only disables its list; a set the receiver refuses otherwise
// is reported and its list disabled, the page showing what it read; any other failure is reported
// and ends the sheet. A derived page reads and writes more through LoadMore and WriteMore.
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

 protected:
  // After the first tracking set has been read, and after every set has been written.
  virtual void LoadMore(corvel::CZqvReceiverMate& /*mate*/) {}
  virtual void WriteMore(corvel::CZqvReceiverMate& /*mate*/) {}

  QWL_DECLARE_MESSAGE_MAP()

 private:
  // One shown satellite: its number as read and the set it came from.
  struct Item {
    int number;
    bool flag;
    std::size_t set;
  };

  // A list's items and whether each of its sets has been read and all read clean.
  struct ListState {
    std::vector<Item> items;
    std::array<bool, 2> read{};
    bool clean = true;
  };

  void Load();
  // Reads one set into the list's state and shows the list.
  void Read(corvel::CZqvReceiverMate& mate, const tessanlib::satellites::SATELLITE_SET_SOURCE& source,
            std::size_t set, quilmet::CListCtrlEx& list, ListState& state);
  void ReadUse(corvel::CZqvReceiverMate& mate);
  void Fill(quilmet::CListCtrlEx& list, const std::vector<Item>& items);
  // The pairs of one set from the list, first item to last.
  tessanlib::satellites::SatelliteSet Collect(quilmet::CListCtrlEx& list, std::size_t set) const;
  pellard::ustring Label(int number) const;
  static void CheckAll(quilmet::CListCtrlEx& list, bool on);

  const tessanlib::satellites::SATELLITE_PAGE& m_row;
  bool m_bLoaded = false;
  ListState m_track;
  ListState m_use;
  quilmet::CListCtrlEx m_listTrack{false};
  quilmet::CListCtrlEx m_listUse{false};
};
