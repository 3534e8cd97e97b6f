// CSiteConfigurationDlg: "Site Configuration", the site record of the global settings (site name,
// description, antenna type and height, slant or vertical height, static or dynamic occupation,
// and whether the record goes to the receiver by itself when logging starts). The antenna types
// come from the receiver's antenna database; a type it does not list stays as typed. OK stores the
// record and at once sends it to the receiver as five events.
//
// Thread safety: UI thread only; WriteSiteParameters on the caller's thread.
#pragma once

#include <vector>

#include "quilmet/SipEdit.h"
#include "rcvlib/mate/mate.h"
#include "tessanlib/TessanDialog.h"
#include "tessanlib/TessanGlobalSettings.h"

class CSiteConfigurationDlg : public CTessanDialog {
 public:
  static constexpr int kLineRead = 1;
  static constexpr int kLineWrite = 2;
  static constexpr int kMaxSiteName = 20;
  static constexpr int kMaxDescription = 100;

  CSiteConfigurationDlg(ReceiverPtr receiver, qwl::Window* parent);

  // The record as five receiver events in this order: "_SIT" site name, "_DSC" description, "_ANH"
  // height ("%f", with "s" after a slant height), "_DYM" "DYNAMIC" or "STATIC", "_ANT" antenna type.
  // The first failure ends the sequence and reaches the caller.
  static void WriteSiteParameters(corvel::CZqvReceiverMate& mate, const CTessanGlobalSettings::SiteParameters& site);

  // A receiver without an antenna database runs the dialog with an empty type list; another
  // failure to read it is reported and gives IDCANCEL without the dialog.
  qwl::INT_PTR DoModal() override;
  void DoDataExchange(qwl::DataExchange* pDX) override;
  qwl::BOOL OnInitDialog() override;
  void OnOK() override;

 private:
  quilmet::CSipEdit m_editName;
  quilmet::CSipEdit m_editDescription;
  quilmet::CSipEdit m_editHeight;
  quilmet::CSipComboBox m_comboType;
  std::vector<pellard::ustring> m_antennaIds;
  pellard::ustring m_siteName;
  pellard::ustring m_description;
  float m_height = 0;
  int m_slant = 0;
  int m_dynamics = 0;
  int m_autoSend = 1;
};
