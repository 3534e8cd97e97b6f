// CReceiverInfoReader: the reading context of the receiver information rows. A receiver mate
// (flags 0, time-out factor 5) with the model name read once at construction; its getters fill
// the name and value cells of one row each.
//
// Every getter has the signature (row definition, core state, name, value): it sets the name from
// the definition's label (formatted with the core number for the per-core rows) and then reads
// the receiver. A parameter the receiver lacks leaves as pellard::CCommException, a time-out as
// pellard::CWinException 1460; the caller decides what becomes of the row. Only the operating
// system and storage getters look at the core state (the state text of core 1; empty when the
// receiver has no application processor).
//
// Thread safety: one thread at a time, like the mate.
#pragma once

#include <pellard/event.h>
#include <pellard/ustring.h>
#include <rcvlib/mate/mate.h>

#include <initializer_list>
#include <memory>

#include "tessanlib/receiver/ReceiverInfoItem.h"

struct CReceiverInfoItemDefinition;

class CReceiverInfoReader : public corvel::CZqvReceiverMate {
 public:
  using Getter = void (CReceiverInfoReader::*)(const CReceiverInfoItemDefinition& row,
                                               const pellard::ustring& coreState, tessanlib::info::Cell& name,
                                               tessanlib::info::Cell& value);

  // cancel: the event whose signal ends any command of the reader at once (1223); null: the
  // reader's own, which nothing sets.
  CReceiverInfoReader(const std::shared_ptr<corvel::IReceiver>& receiver, pellard::CEvent* cancel = nullptr);

  const pellard::ustring& GetModelName() const { return m_model; }
  // 0 to 100 from the battery voltage: 3.3 V to 4.05 V for the models PLC4, PLC6 and Arvex Q3
  // (any letter case), 6.5 V to 8.1 V for every other; rounded half away from zero.
  int GetBatteryPercent(double voltage) const;

  // The row's label alone (the label is set before every getter; headings need nothing more).
  void FillLabel(const CReceiverInfoItemDefinition& row, tessanlib::info::Cell& name) const;

  // Readings of the row's parameter: its text, a signed or unsigned decimal, one or two decimals,
  // a revision (-1 shows "N/A").
  void GetText(const CReceiverInfoItemDefinition&, const pellard::ustring&, tessanlib::info::Cell&,
               tessanlib::info::Cell&);
  void GetSigned(const CReceiverInfoItemDefinition&, const pellard::ustring&, tessanlib::info::Cell&,
                 tessanlib::info::Cell&);
  void GetUnsigned(const CReceiverInfoItemDefinition&, const pellard::ustring&, tessanlib::info::Cell&,
                   tessanlib::info::Cell&);
  void GetOneDecimal(const CReceiverInfoItemDefinition&, const pellard::ustring&, tessanlib::info::Cell&,
                     tessanlib::info::Cell&);
  void GetTwoDecimals(const CReceiverInfoItemDefinition&, const pellard::ustring&, tessanlib::info::Cell&,
                      tessanlib::info::Cell&);
  void GetRevision(const CReceiverInfoItemDefinition&, const pellard::ustring&, tessanlib::info::Cell&,
                   tessanlib::info::Cell&);
  // The rules of single rows.
  void GetModelValue(const CReceiverInfoItemDefinition&, const pellard::ustring&, tessanlib::info::Cell&,
                     tessanlib::info::Cell&);
  void GetBoardIdValue(const CReceiverInfoItemDefinition&, const pellard::ustring&, tessanlib::info::Cell&,
                       tessanlib::info::Cell&);
  void GetSerialValue(const CReceiverInfoItemDefinition&, const pellard::ustring&, tessanlib::info::Cell&,
                      tessanlib::info::Cell&);
  void GetUptimeValue(const CReceiverInfoItemDefinition&, const pellard::ustring&, tessanlib::info::Cell&,
                      tessanlib::info::Cell&);
  void GetPacValue(const CReceiverInfoItemDefinition&, const pellard::ustring&, tessanlib::info::Cell&,
                   tessanlib::info::Cell&);
  void GetOsValue(const CReceiverInfoItemDefinition&, const pellard::ustring&, tessanlib::info::Cell&,
                  tessanlib::info::Cell&);
  void GetLoadValue(const CReceiverInfoItemDefinition&, const pellard::ustring&, tessanlib::info::Cell&,
                    tessanlib::info::Cell&);
  void GetCoreText(const CReceiverInfoItemDefinition&, const pellard::ustring&, tessanlib::info::Cell&,
                   tessanlib::info::Cell&);
  void GetBootHashValue(const CReceiverInfoItemDefinition&, const pellard::ustring&, tessanlib::info::Cell&,
                        tessanlib::info::Cell&);
  void GetMemoryValue(const CReceiverInfoItemDefinition&, const pellard::ustring&, tessanlib::info::Cell&,
                      tessanlib::info::Cell&);
  void GetPhysicalSize(const CReceiverInfoItemDefinition&, const pellard::ustring&, tessanlib::info::Cell&,
                       tessanlib::info::Cell&);
  void GetSize(const CReceiverInfoItemDefinition&, const pellard::ustring&, tessanlib::info::Cell&,
               tessanlib::info::Cell&);
  void GetBatteryA(const CReceiverInfoItemDefinition&, const pellard::ustring&, tessanlib::info::Cell&,
                   tessanlib::info::Cell&);
  void GetBatteryB(const CReceiverInfoItemDefinition&, const pellard::ustring&, tessanlib::info::Cell&,
                   tessanlib::info::Cell&);
  void GetExtBattery(const CReceiverInfoItemDefinition&, const pellard::ustring&, tessanlib::info::Cell&,
                     tessanlib::info::Cell&);
  void GetUtcValue(const CReceiverInfoItemDefinition&, const pellard::ustring&, tessanlib::info::Cell&,
                   tessanlib::info::Cell&);
  void GetRtcValue(const CReceiverInfoItemDefinition&, const pellard::ustring&, tessanlib::info::Cell&,
                   tessanlib::info::Cell&);

  // The size rule: the label's format filled with KB, MB or GB and the value with two decimals;
  // "Not Ready" with KB while the core state is neither empty nor "run".
  static void FormatSize(unsigned labelFormat, std::int64_t bytes, tessanlib::info::Cell& name,
                         tessanlib::info::Cell& value);
  // The battery value: two decimals, then " (<percent>%)" unless the voltage is exactly 0.
  static pellard::ustring FormatBattery(double voltage, int percent);
  // An uptime: "%Dd %H:%M:%S" from one day on, else "%H:%M:%S".
  static pellard::ustring FormatUptime(const pellard::CSystemTimeSpan& span);

 private:
  static bool IsRun(const pellard::ustring& coreState);
  // While the application processor boots its storage is not known: "Not Ready" under the KB label.
  static bool StorageNotReady(const CReceiverInfoItemDefinition& row, const pellard::ustring& coreState,
                              tessanlib::info::Cell& name, tessanlib::info::Cell& value);
  // A battery row: the voltage, then the percent of the first capacity reading the receiver
  // answers (an error reply tries the next), else the percent from the voltage.
  void FillBattery(const CReceiverInfoItemDefinition& row, tessanlib::info::Cell& name, tessanlib::info::Cell& value,
                   double (CZqvReceiverMate::*voltage)(),
                   std::initializer_list<int (CZqvReceiverMate::*)()> capacities);
  corvel::mate::ParamArg CoreArg(const CReceiverInfoItemDefinition& row) const;

  pellard::ustring m_model;
};
