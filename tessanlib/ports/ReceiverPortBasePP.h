// CReceiverPortBasePP: what every page of a port's settings sheet shares: the port, whether it is
// read-only (the page shows the settings with its controls disabled and writes nothing), and the
// receiver work of its handlers, each on a mate of its own under the wait cursor. A failure is
// reported over the page with the page's source and the handler's line; a failed read ends the
// sheet (a page that could not read never writes), a failed write keeps the page open.
//
// Thread safety: UI thread, as every window.
#pragma once

#include <pellard/exception.h>

#include <functional>
#include <initializer_list>

#include "rcvlib/mate/mate.h"
#include "rcvlib/zqv/tables.h"
#include "tessanlib/TessanPropertyPage.h"

class CReceiverPortBasePP : public CTessanPropertyPage {
 public:
  static constexpr unsigned kMateFlags = 0;
  static constexpr unsigned kMateFactor = 5;

  CReceiverPortBasePP(ReceiverPtr receiver, corvel::zqv::EDev port, bool readOnly, qwl::UINT templateId,
                      qwl::UINT wideTemplateId);
  CReceiverPortBasePP(ReceiverPtr receiver, corvel::zqv::EDev port, bool readOnly, qwl::UINT templateId);

  corvel::zqv::EDev GetPort() const { return m_port; }
  bool IsReadOnly() const { return m_readOnly; }

 protected:
  // The page's controls disabled when it is read-only.
  void DisableWhenReadOnly(std::initializer_list<qwl::UINT> ids);
  // Reads on a new mate; false after a failure, which is reported and ends the sheet.
  bool ReadWith(const wchar_t* source, int line, const std::function<void(corvel::CZqvReceiverMate&)>& reads);
  // OK: nothing for a read-only page; else the controls into the members (a refused value keeps
  // the page), the writes, and the base's OnOK once every write went through.
  void WriteOnOK(const wchar_t* source, int line, const std::function<void(corvel::CZqvReceiverMate&)>& writes);

  corvel::zqv::EDev m_port;
  bool m_readOnly;

 private:
  bool WithMate(const wchar_t* source, int line, const std::function<void(corvel::CZqvReceiverMate&)>& work);
};
