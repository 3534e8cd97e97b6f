// CStatusDataLinkPP: the "Data Link" page of the status sheet: the receiver's correction links as a
// transposed table, one column per link (port, decoder, reference station, quality, delay and
// message counts; for receivers with a Bluetooth link also the radio's signal and the remote
// address). A record is taken at most once a second; more than ten seconds without one leave only
// the row names.
//
// Thread safety: UI thread only.
#pragma once

#include <cstdint>
#include <vector>

#include "corvel/IDataLinkListener.h"
#include "quilmet/ListCtrlEx.h"
#include "tessanlib/TessanPropertyPage.h"

class CStatusDataLinkPP : public CTessanPropertyPage {
 public:
  using DATA_LINK = corvel::IDataLinkListener::DATA_LINK;
  static constexpr std::uintptr_t kStaleTimer = 1005;
  static constexpr std::uint32_t kRefreshMs = 1000;
  static constexpr std::uint32_t kStaleMs = 10000;
  // The table's rows: fields of a link.
  enum ERow { PORT, DECODER, REF_STATION, QUALITY, DELAY, RECEIVED, CORRUPTED, RSSI, SIGNAL, ADDRESS, ROW_COUNT };

  explicit CStatusDataLinkPP(ReceiverPtr receiver);

  void OnDataLink(const std::vector<DATA_LINK>& links);

  quilmet::CListCtrlEx& List() { return m_list; }
  // Whether the receiver's links carry the differential-source mark (its icon is shown).
  bool HasMarkIcon() const { return m_images.IsCreated(); }

  qwl::BOOL OnInitDialog() override;
  void DoDataExchange(qwl::DataExchange* pDX) override;
  QWL_DECLARE_MESSAGE_MAP()

 private:
  void OnTimer(std::uintptr_t id);
  void OnDestroy();
  void SetCellText(int row, int col, const pellard::ustring& text);

  // The list holds a pointer to the image list: the images outlive it.
  qwl::ImageList m_images;
  quilmet::CListCtrlEx m_list;
  std::uint32_t m_lastUpdate = 0;
  std::uintptr_t m_timer = 0;
};
