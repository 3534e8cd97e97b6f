// CReceiverPortComModemPP: the "Modem" page of a communication slot's sheet: the serial port that
// serves the slot and the radio and cellular modems found on it, read on every activation, and
// "Detect Modems", which detects them again and stores them in the slot's identity. A failed read
// is shown and ends the sheet.
//
// Thread safety: UI thread.
#pragma once

#include "tessanlib/TessanPropertyPage.h"

class CReceiverPortComModemPP : public CTessanPropertyPage {
 public:
  CReceiverPortComModemPP(ReceiverPtr receiver, int slot);

  // Reads the slot's identity and shows it (also when the sheet is told the driver changed).
  void Refresh();

  QWL_DECLARE_MESSAGE_MAP()

 protected:
  void DoDataExchange(qwl::DataExchange* pDX) override;
  qwl::BOOL OnInitDialog() override;
  qwl::BOOL OnSetActive() override;

 private:
  void OnDetect();

  int m_slot;
  pellard::ustring m_port;
  pellard::ustring m_radio;
  pellard::ustring m_cell;
};
