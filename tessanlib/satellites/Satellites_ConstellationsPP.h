// The satellites sheet's "Constellations" page: one check box per satellite system the receiver
// knows, whether the receiver uses it for positioning (the constellation table). A system whose
// reading the receiver refuses is not listed and so never written.
//
// Thread safety: UI thread only; receiver requests wait on it without pumping.
#pragma once

#include "quilmet/ListCtrlEx.h"
#include "tessanlib/TessanPropertyPage.h"

class CSatellites_ConstellationsPP : public CTessanPropertyPage {
 public:
  explicit CSatellites_ConstellationsPP(ReceiverPtr receiver);

  void DoDataExchange(qwl::DataExchange* pDX) override;
  qwl::BOOL OnInitDialog() override;
  void OnOK() override;
  qwl::BOOL OnSetActive() override;

  void OnUseAll() { CheckAll(true); }
  void OnUseNone() { CheckAll(false); }

  QWL_DECLARE_MESSAGE_MAP()

 private:
  void CheckAll(bool on);

  bool m_readDone = false;
  quilmet::CListCtrlEx m_list{false};
};
