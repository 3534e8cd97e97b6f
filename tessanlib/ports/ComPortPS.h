// CComPortPS: the "Properties" sheet of one communication slot of the receiver (index 0 to 3,
// com/a to com/d): its modem page and its driver page. It only shows and acts: its one button is
// "Close" and it writes nothing when it closes. A slot the receiver does not have, or a slot list
// that cannot be read, ends DoModal with IDCANCEL before any window shows.
//
// Thread safety: UI thread.
#pragma once

#include "tessanlib/TessanPropertySheet.h"
#include "tessanlib/ports/ComPortDriverPP.h"
#include "tessanlib/ports/ComPortModemPP.h"

class CComPortPS : public CTessanPropertySheet {
 public:
  CComPortPS(ReceiverPtr receiver, qwl::Window* parent, qwl::UINT firstPage, int slot);

  qwl::INT_PTR DoModal() override;

  QWL_DECLARE_MESSAGE_MAP()

 protected:
  qwl::BOOL OnInitDialog() override;

 private:
  qwl::LRESULT OnChanged(qwl::WPARAM, qwl::LPARAM);

  int m_slot;
  CReceiverPortComModemPP m_modem;
  CReceiverPortComDriverPP m_driver;
};
