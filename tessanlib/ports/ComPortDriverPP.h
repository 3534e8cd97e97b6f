// CReceiverPortComDriverPP: the "Driver" page of a communication slot's sheet: the name, version
// and description of the driver installed in the slot (read on the first activation, and again
// when the sheet is told the driver changed), its files, its update through the driver wizard and
// its removal. After a finished update or a removal it posts WM_COM_PORT_CHANGED to the sheet.
//
// Thread safety: UI thread.
#pragma once

#include "tessanlib/TessanPropertyPage.h"

class CReceiverPortComDriverPP : public CTessanPropertyPage {
 public:
  static constexpr qwl::UINT WM_COM_PORT_CHANGED = qwl::WM_APP + 100;

  CReceiverPortComDriverPP(ReceiverPtr receiver, int slot);

  // Reads the installed driver and shows it; a slot without one, or a failed read, shows nothing.
  void Refresh();

  QWL_DECLARE_MESSAGE_MAP()

 protected:
  void DoDataExchange(qwl::DataExchange* pDX) override;
  qwl::BOOL OnInitDialog() override;
  void OnOK() override;
  qwl::BOOL OnSetActive() override;

 private:
  void OnDetails();
  void OnUpdate();
  void OnUninstall();
  void TellSheet();

  int m_slot;
  pellard::ustring m_name;
  pellard::ustring m_version;
  pellard::ustring m_description;
  bool m_loaded = false;
};
