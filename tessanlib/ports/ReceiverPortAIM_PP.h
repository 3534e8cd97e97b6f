// CReceiverPortAIM_PP: the routing table of a port that carries several input streams: per stream
// its mode, identifier byte, whether that byte is skipped and where the stream goes. A row is
// edited in the AIM dialog; OK writes, stream by stream, only the fields that changed (all four for
// a stream the receiver did not have). A table the receiver sends malformed is reported and
// nothing is written.
//
// Thread safety: UI thread, as every window.
#pragma once

#include <array>

#include "quilmet/ListCtrlEx.h"
#include "rcvlib/zqv/aimroute.h"
#include "tessanlib/ports/ReceiverPortBasePP.h"

class CReceiverPortAIM_PP : public CReceiverPortBasePP {
 public:
  CReceiverPortAIM_PP(ReceiverPtr receiver, corvel::zqv::EDev port, bool readOnly);

  void DoDataExchange(qwl::DataExchange* pDX) override;
  qwl::BOOL OnInitDialog() override;
  qwl::BOOL OnSetActive() override;
  void OnOK() override;

  quilmet::CListCtrlEx& List() { return m_list; }
  // One row: stream, mode, id ("65 'A'", "32", "-1 (Any value)"), skip and destination; the row's
  // item data is the stream.
  void FillRow(int row, std::uint8_t stream, const corvel::zqv::AIM_Route& route);
  QWL_DECLARE_MESSAGE_MAP()

 private:
  enum EColumn { COL_STREAM, COL_MODE, COL_ID, COL_SKIP, COL_PORT, COL_COUNT };
  void OnEdit();
  void OnUpdateEdit(qwl::CCmdUI* cmd);
  void OnItemActivate(qwl::NMHDR*, qwl::LRESULT* result);
  int SelectedRow() const;

  quilmet::CListCtrlEx m_list;
  std::array<int, COL_COUNT> m_columns{};
  corvel::zqv::AIM_Routes m_routes;
  corvel::zqv::AIM_Routes m_baseline;
  bool m_loaded = false;
  bool m_read = false;
};
