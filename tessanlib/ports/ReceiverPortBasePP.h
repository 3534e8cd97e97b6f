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

#include <qwl/combobox.h>

#include <cstdint>
#include <vector>

#include "rcvlib/mate/mate.h"
#include "tessanlib/messagesets.h"
#include "rcvlib/zqv/tables.h"
#include "tessanlib/TessanPropertyPage.h"

class CReceiverPortBasePP : public CTessanPropertyPage {
 public:
  static constexpr unsigned kMateFlags = 0;
  static constexpr unsigned kMateFactor = 5;

  CReceiverPortBasePP(ReceiverPtr receiver, corvel::zqv::EDev port, bool readOnly, qwl::UINT templateId,
                      qwl::UINT wideTemplateId);
  CReceiverPortBasePP(ReceiverPtr receiver, corvel::zqv::EDev port, bool readOnly, qwl::UINT templateId);

  // work on a new mate (flags 0, factor 5) under the wait cursor; false after a failure, which
  // is reported over owner with the source and line. Every handler of the port windows runs so.
  static bool OnNewMate(const ReceiverPtr& receiver, qwl::HWND owner, const wchar_t* source, int line,
                        const std::function<void(corvel::CZqvReceiverMate&)>& work);

  corvel::zqv::EDev GetPort() const { return m_port; }
  bool IsReadOnly() const { return m_readOnly; }

  // The message-set combo: "None" (item data 0), "User Defined" (1) and each set of the catalog
  // ((index << 16) | 2) that is not obsolete or that the current messages match; the entry that
  // describes current is selected and "User Defined" is kept only when it is the one. period is
  // the one period the matched set leaves to the user (0 when it gives every period itself), the
  // current messages' common period for "User Defined" (1 when they differ), else 1.
  static constexpr std::uint32_t kItemNone = 0;
  static constexpr std::uint32_t kItemUser = 1;
  static constexpr std::uint32_t kItemSet = 2;
  static void FillMessageSetCombo(qwl::ComboBox& combo, const std::vector<corvel::zqv::MSG>& current,
                                  double& period, const CPredefinedMessageSets& catalog);
  // Whether current is the set's list, position by position: equal names, phases, counts and
  // flags, and equal periods where the set gives one; where the set gives 0 the current periods
  // must all be one period, which goes into period (0 when the set gives every period).
  static bool MatchMessageSet(const std::vector<corvel::zqv::MSG>& current,
                              const std::vector<corvel::zqv::MSG>& set, double& period);
  // The baud rates from 300 to 921600, the current one selected; each item's data is its value.
  static void FillBaudRateCombo(qwl::ComboBox& combo, corvel::zqv::EBaudRate current);

  // The sheet's OK reaches every page here: a page that refused its values keeps the sheet open.
  qwl::BOOL OnApply() override;

 protected:
  // The page's controls enabled or disabled; disabled when the page is read-only.
  void EnableControls(std::initializer_list<qwl::UINT> ids, bool on);
  void DisableWhenReadOnly(std::initializer_list<qwl::UINT> ids) {
    if (m_readOnly) EnableControls(ids, false);
  }
  // Reads on a new mate; false after a failure, which is reported and ends the sheet.
  bool ReadWith(const wchar_t* source, int line, const std::function<void(corvel::CZqvReceiverMate&)>& reads);
  // OK: nothing for a read-only page; else the controls into the members (a refused value keeps
  // the page), the writes, and the base's OnOK once every write went through.
  void WriteOnOK(const wchar_t* source, int line, const std::function<void(corvel::CZqvReceiverMate&)>& writes);

  // Called by OnOK when the page refused what the user entered: the sheet stays open on it.
  void KeepOpen() { m_keepOpen = true; }

  corvel::zqv::EDev m_port;
  bool m_readOnly;

 private:
  bool m_keepOpen = false;
};
