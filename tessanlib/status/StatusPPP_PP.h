// CStatusPPP_PP: the "PPP" page of the status sheet: in one parameter/value list the correction
// services the receiver decodes, the subscriptions it holds and the state of its L-band
// demodulator, each block under a heading row, the rows of neighbouring entries in two tints. The
// list is rebuilt only when its shape changes; a record is shown at most twice a second unless it
// changes the shape; each part stays until more than 10 s after it last arrived.
//
// Thread safety: UI thread only.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "corvel/IPPPAndLBandListener.h"
#include "quilmet/ListCtrlEx.h"
#include "tessanlib/TessanPropertyPage.h"

class CStatusPPP_PP : public CTessanPropertyPage {
 public:
  using STATUS = corvel::IPPPAndLBandListener::STATUS;
  static constexpr std::uintptr_t kAgeTimer = 100;
  static constexpr std::uint32_t kRefreshMs = 500;
  static constexpr std::uint32_t kStaleMs = 10000;
  static constexpr int kEvenWeight = 32;
  static constexpr int kOddWeight = 64;

  explicit CStatusPPP_PP(ReceiverPtr receiver);

  void UpdatePPPStatus(const STATUS& status);
  void ShowStatus(const STATUS& status);

  quilmet::CListCtrlEx& List() { return m_list; }
  // The highlight colour mixed into the list's background by weight (0..255).
  static qwl::COLORREF MixColors(qwl::COLORREF a, qwl::COLORREF b, int weight);

  qwl::BOOL OnInitDialog() override;
  void DoDataExchange(qwl::DataExchange* pDX) override;
  QWL_DECLARE_MESSAGE_MAP()

 private:
  void OnTimer(std::uintptr_t id);
  void OnDestroy();
  void Rebuild();
  void AddSeparator();
  int AddHeading(const pellard::ustring& text);
  int AddRow(const pellard::ustring& label, int weight);
  void SetValue(int row, const pellard::ustring& text);
  void ShowLBand(const STATUS& status);
  void ShowServices();
  void ShowSubscriptions();

  std::uintptr_t m_timer = 0;
  std::uint32_t m_lbandShown = 0;
  std::uint32_t m_servicesTime = 0;
  std::uint32_t m_subscriptionsTime = 0;
  STATUS m_cache;
  bool m_lbandRows = false;
  std::array<int, 12> m_lbandIndex{};
  std::vector<std::array<int, 7>> m_serviceRows;
  std::vector<std::array<int, 6>> m_subscriptionRows;
  quilmet::CListCtrlEx m_list;
};
