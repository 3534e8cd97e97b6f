// CSelectOmniSTARSatelliteDlg: "OmniSTAR Satellite Selection", the nominal OmniSTAR beam (a
// frequency in kHz and a symbol rate) picked from the known satellites of the OmniSTAR data file
// or typed; the list and the typed values follow each other. It writes the caller's values only
// when it ends with IDOK and sends nothing to the receiver.
//
// Thread safety: UI thread only.
#pragma once

#include <qwl/combobox.h>
#include <qwl/listctrl.h>

#include <optional>
#include <vector>

#include "quilmet/ResizableWnd.h"
#include "quilmet/SipEdit.h"
#include "rcvlib/zqv/enums.h"
#include "tessanlib/TessanDialog.h"
#include "tessanlib/omnistar.h"

class CSelectOmniSTARSatelliteDlg : public CTessanDialog {
 public:
  using SymbolRate = std::optional<corvel::zqv::OmniSymbolRate::EOmniSymbolRate>;

  CSelectOmniSTARSatelliteDlg(ReceiverPtr receiver, qwl::Window* parent, int* frequency,
                              SymbolRate* symbolRate);

  void DoDataExchange(qwl::DataExchange* pDX) override;
  qwl::BOOL OnInitDialog() override;
  void OnOK() override;

  void OnSatelliteItemChanged(qwl::NMHDR* header, qwl::LRESULT* result);
  void OnSatelliteActivated(qwl::NMHDR* header, qwl::LRESULT* result);
  void OnValuesChanged();

  QWL_DECLARE_MESSAGE_MAP()

 private:
  const COmniSTARRegistry::Satellite* RowSatellite(int row) const;
  void Select(int row);

  int* m_pFrequency;
  SymbolRate* m_pSymbolRate;
  bool m_bUpdating = false;
  std::vector<COmniSTARRegistry::Region> m_regions;
  quilmet::CMFCBase<qwl::ListCtrl> m_listSatellites;
  quilmet::CSipEdit m_editFrequency;
  int m_frequency = 0;
  qwl::ComboBox m_comboSymbolRate;
};
