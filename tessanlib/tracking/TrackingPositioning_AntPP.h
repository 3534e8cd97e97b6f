// The "Antenna" page, first of the tracking and positioning sheet: which antenna input the
// receiver uses (the choices the model and board have), the input in use right now kept live by
// a poll on the page's worker, the twin antenna system and the marker-to-ARP offset. It reads the
// receiver when its window is made; what the receiver refuses stays hidden (or its buttons
// disabled) and is not written; a receiver that stops answering ends the sheet with the page's
// box at the first time-out.
//
// The poll asks for the current input every 100 ms after the previous answer and posts each value
// to the page; a failed request keeps the last text and the next period tries again. Only the
// page's stop event, which also cancels a waiting request, ends it.
//
// Thread safety: UI thread, but BackgroundTask on the page's worker, which touches no control.
#pragma once

#include <qwl/edit.h>

#include <vector>

#include "rcvlib/zqv/positions.h"
#include "tessanlib/tracking/TrackingPage.h"

class CTrackingPositioning_AntPP : public CTrackingPage {
 public:
  static constexpr qwl::UINT WM_CURRENT_INPUT = qwl::WM_APP + 2;
  static constexpr std::uint32_t kPollPeriodMs = 100;
  static constexpr int kLineMate = 158;
  static constexpr int kLineWrite = 206;

  // The offset editor the "..." button runs (the exported launcher unless a test puts its own).
  using OffsetEditor = int (*)(ReceiverPtr receiver, qwl::Window* parent, corvel::zqv::POS_NEH& offset);
  static OffsetEditor& Editor();

  explicit CTrackingPositioning_AntPP(ReceiverPtr receiver);

  qwl::BOOL OnInitDialog() override;
  void OnOK() override;
  void DoDataExchange(qwl::DataExchange* pDX) override;
  qwl::DWORD BackgroundTask() override;

 protected:
  void OnInternalClicked();
  void OnExternalClicked();
  void OnTwinAntennaClicked();
  void OnEditOffset();
  qwl::LRESULT OnCurrentInput(qwl::WPARAM wParam, qwl::LPARAM lParam);
  QWL_DECLARE_MESSAGE_MAP()

 private:
  // Reads the input in use, the model and the board; the input buttons the receiver has not.
  std::vector<qwl::UINT> ReadInputChoices(corvel::CZqvReceiverMate& mate);

  pellard::ustring m_model;
  pellard::ustring m_board;
  corvel::zqv::POS_NEH m_offset;
  int m_input = -1;
  int m_twin = 0;
  pellard::ustring m_offsetText;
  bool m_twinShown = false;
  bool m_offsetShown = false;
};
