// CExplorerRinexHeaderDlg ("RINEX Header"): edits the RINEX page's header record: the country
// from the country table (a code the table lacks is kept as the receiver gave it), agency,
// observer, marker name and number, antenna number, and the antenna position through the
// Cartesian coordinate editor. It sends nothing; OK stores every field into the record, Cancel
// leaves the record as it was, a position accepted in the editor included.
//
// Thread safety: UI thread, as every window.
#pragma once

#include <qwl/combobox.h>

#include "quilmet/SipEdit.h"
#include "tessanlib/TessanDialog.h"
#include "tessanlib/logging/RinexHeader.h"

class CExplorerRinexHeaderDlg : public CTessanDialog {
 public:
  CExplorerRinexHeaderDlg(ReceiverPtr receiver, qwl::Window* parent, RinexHeader* header);

  void DoDataExchange(qwl::DataExchange* pDX) override;
  qwl::BOOL OnInitDialog() override;
  void OnOK() override;

  QWL_DECLARE_MESSAGE_MAP()

 private:
  void OnEditPosition();
  void ShowPosition();

  RinexHeader* m_header;
  corvel::zqv::POS_XYZ m_position;  // the header's until OK
  qwl::ComboBox m_comboCountry;
  quilmet::CSipEdit m_edits[5];
  quilmet::CSipEdit m_editPosition;
  pellard::ustring m_agency;
  pellard::ustring m_observer;
  pellard::ustring m_markerName;
  pellard::ustring m_markerNumber;
  pellard::ustring m_antennaNumber;
};
