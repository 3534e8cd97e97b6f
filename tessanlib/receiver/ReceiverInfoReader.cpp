#include "tessanlib/receiver/ReceiverInfoReader.h"

#include <pellard/exception.h>
#include <pellard/systime.h>

#include <cmath>

#include "tessanlib/receiver/ReceiverInfoStrings.h"
#include "tessanlib/receiver/ReceiverInfoTable.h"

namespace {

using tessanlib::info::Cell;
using tessanlib::info::SetText;
using tessanlib::info::Text;
namespace ids = tessanlib::info;

constexpr const wchar_t* kReceiverInfoReaderSource = L"ReceiverInfoDlg";

pellard::ustring TwoDecimals(double v) {
  return pellard::ustring::fcvt(v, 2, false);
}

pellard::ustring DateAndTime(const pellard::CSystemTime& t, bool safe) {
  if (safe) {
    return pellard::ustring::format(L"%ls %ls",
                                    t.GetDateFormatSafe(pellard::LOCALE_USER_DEFAULT, pellard::DATE_SHORTDATE),
                                    t.GetTimeFormatSafe(pellard::LOCALE_USER_DEFAULT));
  }
  return pellard::ustring::format(L"%ls %ls", t.GetDateFormatW(pellard::LOCALE_USER_DEFAULT, pellard::DATE_SHORTDATE),
                                  t.GetTimeFormatW(pellard::LOCALE_USER_DEFAULT, 0));
}

}  // namespace

CReceiverInfoReader::CReceiverInfoReader(const std::shared_ptr<corvel::IReceiver>& receiver, pellard::CEvent* cancel)
    : CZqvReceiverMate(receiver, cancel, 0, kDefaultFactor) {
  tessanlib::info::EnsureInfoStrings();
  m_model = GetModel();
}

int CReceiverInfoReader::GetBatteryPercent(double voltage) const {
  double lower = 6.5, upper = 8.1;
  for (std::wstring_view small : {L"PLC4", L"PLC6", L"Arvex Q3"}) {
    if (pellard::CompareNoCase(m_model, small) == 0) {
      lower = 3.3;
      upper = 4.05;
    }
  }
  if (voltage <= lower) return 0;
  if (voltage >= upper) return 100;
  const double c = 100.0 / (upper - lower);
  const double x = c * voltage - c * lower;
  return static_cast<int>(x >= 0 ? x + 0.5 : x - 0.5);
}

void CReceiverInfoReader::FillLabel(const CReceiverInfoItemDefinition& row, Cell& name) const {
  if (row.label == 0) {
    name.clear();
    return;
  }
  const pellard::ustring label = Text(row.label);
  SetText(name, row.core >= 0 ? pellard::ustring::format(label, static_cast<unsigned>(row.core)) : label);
}

bool CReceiverInfoReader::IsRun(const pellard::ustring& coreState) {
  return pellard::CompareNoCase(coreState, L"run") == 0;
}

corvel::mate::ParamArg CReceiverInfoReader::CoreArg(const CReceiverInfoItemDefinition& row) const {
  return corvel::mate::ParamArg::Number(row.core);
}

void CReceiverInfoReader::GetText(const CReceiverInfoItemDefinition& row, const pellard::ustring&, Cell& name,
                                  Cell& value) {
  FillLabel(row, name);
  SetText(value, Get<pellard::ustring>(*row.param));
}

void CReceiverInfoReader::GetSigned(const CReceiverInfoItemDefinition& row, const pellard::ustring&, Cell& name,
                                    Cell& value) {
  FillLabel(row, name);
  SetText(value, pellard::ustring::format(L"%d", Get<int>(*row.param)));
}

void CReceiverInfoReader::GetUnsigned(const CReceiverInfoItemDefinition& row, const pellard::ustring&, Cell& name,
                                      Cell& value) {
  FillLabel(row, name);
  SetText(value, pellard::ustring::format(L"%u", Get<unsigned>(*row.param)));
}

void CReceiverInfoReader::GetOneDecimal(const CReceiverInfoItemDefinition& row, const pellard::ustring&, Cell& name,
                                        Cell& value) {
  FillLabel(row, name);
  SetText(value, pellard::ustring::fcvt(Get<double>(*row.param), 1, false));
}

void CReceiverInfoReader::GetTwoDecimals(const CReceiverInfoItemDefinition& row, const pellard::ustring&, Cell& name,
                                         Cell& value) {
  FillLabel(row, name);
  SetText(value, TwoDecimals(Get<double>(*row.param)));
}

void CReceiverInfoReader::GetRevision(const CReceiverInfoItemDefinition& row, const pellard::ustring&, Cell& name,
                                      Cell& value) {
  FillLabel(row, name);
  const int revision = Get<int>(*row.param);
  SetText(value, revision == -1 ? Text(ids::IDS_NA) : pellard::ustring::format(L"%d", revision));
}

void CReceiverInfoReader::GetModelValue(const CReceiverInfoItemDefinition& row, const pellard::ustring&, Cell& name,
                                        Cell& value) {
  FillLabel(row, name);
  SetText(value, GetModel());
}

void CReceiverInfoReader::GetBoardIdValue(const CReceiverInfoItemDefinition& row, const pellard::ustring&,
                                          Cell& name, Cell& value) {
  FillLabel(row, name);
  SetText(value, GetBoardId());
}

void CReceiverInfoReader::GetSerialValue(const CReceiverInfoItemDefinition& row, const pellard::ustring&, Cell& name,
                                         Cell& value) {
  FillLabel(row, name);
  SetText(value, GetSerialNumber());
}

pellard::ustring CReceiverInfoReader::FormatUptime(const pellard::CSystemTimeSpan& span) {
  return span.Format((span.GetDays() & 0xFFFF) != 0 ? L"%Dd %H:%M:%S" : L"%H:%M:%S");
}

void CReceiverInfoReader::GetUptimeValue(const CReceiverInfoItemDefinition& row, const pellard::ustring&, Cell& name,
                                         Cell& value) {
  FillLabel(row, name);
  SetText(value, FormatUptime(GetUptime()));
}

void CReceiverInfoReader::GetPacValue(const CReceiverInfoItemDefinition& row, const pellard::ustring&, Cell& name,
                                      Cell& value) {
  FillLabel(row, name);
  if (GetUserId() < 100000u && pellard::CompareNoCase(GetBoardId(), L"KB32") == 0) {
    SetText(value, Text(ids::IDS_PAC_HINT));
    return;
  }
  SetText(value, PrintVpsDecPac());
}

void CReceiverInfoReader::GetOsValue(const CReceiverInfoItemDefinition& row, const pellard::ustring& coreState,
                                     Cell& name, Cell& value) {
  if (coreState.empty()) {
    // No application processor: the row is not shown, as for a parameter the receiver lacks.
    throw pellard::CCommException(__FILE__, 343, __func__, kReceiverInfoReaderSource, pellard::ustring(row.param->path),
                                  L"{2,,wrong 1st parameter}", L"Receiver");
  }
  FillLabel(row, name);
  SetText(value, IsRun(coreState) ? Get<pellard::ustring>(*row.param) : Text(ids::IDS_NOT_READY));
}

void CReceiverInfoReader::GetLoadValue(const CReceiverInfoItemDefinition& row, const pellard::ustring&, Cell& name,
                                       Cell& value) {
  FillLabel(row, name);
  SetText(value, pellard::ustring::format(L"%u", GetLoad()));
}

void CReceiverInfoReader::GetCoreText(const CReceiverInfoItemDefinition& row, const pellard::ustring&, Cell& name,
                                      Cell& value) {
  FillLabel(row, name);
  SetText(value, Get<pellard::ustring>(*row.param, CoreArg(row)));
}

void CReceiverInfoReader::GetBootHashValue(const CReceiverInfoItemDefinition& row, const pellard::ustring&,
                                           Cell& name, Cell& value) {
  FillLabel(row, name);
  try {
    AppendIcon(name, IsBootDataValid(static_cast<unsigned>(row.core)) ? ids::ICON_VALID : ids::ICON_NOT_VALID);
  } catch (const pellard::CCommException&) {
    // A receiver that does not judge its boot data: the label goes without a mark.
  }
  SetText(value, GetBootDataHash(static_cast<unsigned>(row.core)));
}

void CReceiverInfoReader::GetMemoryValue(const CReceiverInfoItemDefinition& row, const pellard::ustring&, Cell& name,
                                         Cell& value) {
  FillLabel(row, name);
  SetText(value, pellard::ustring::format(L"%I64u", GetMemorySize() / 1024u));
}

void CReceiverInfoReader::FormatSize(unsigned labelFormat, std::int64_t bytes, Cell& name, Cell& value) {
  const std::int64_t kb = bytes / 1024;
  const std::int64_t mb = kb / 1024;
  unsigned unit = ids::IDS_KB;
  double shown = static_cast<double>(kb);
  if (mb > 1024) {
    unit = ids::IDS_GB;
    shown = static_cast<double>(kb) / 1024.0 / 1024.0;
  } else if (kb > 1024) {
    unit = ids::IDS_MB;
    shown = static_cast<double>(kb) / 1024.0;
  }
  SetText(name, pellard::ustring::format(Text(labelFormat), Text(unit)));
  SetText(value, TwoDecimals(shown));
}

bool CReceiverInfoReader::StorageNotReady(const CReceiverInfoItemDefinition& row, const pellard::ustring& coreState,
                                          Cell& name, Cell& value) {
  if (coreState.empty() || IsRun(coreState)) return false;
  SetText(name, pellard::ustring::format(Text(row.label), Text(ids::IDS_KB)));
  SetText(value, Text(ids::IDS_NOT_READY));
  return true;
}

void CReceiverInfoReader::GetPhysicalSize(const CReceiverInfoItemDefinition& row, const pellard::ustring& coreState,
                                          Cell& name, Cell& value) {
  if (StorageNotReady(row, coreState, name, value)) return;
  const std::int64_t blocks = PrintDevBlkABlocks();
  FormatSize(row.label, blocks * PrintDevBlkABlockSize(), name, value);
}

void CReceiverInfoReader::GetSize(const CReceiverInfoItemDefinition& row, const pellard::ustring& coreState,
                                  Cell& name, Cell& value) {
  if (StorageNotReady(row, coreState, name, value)) return;
  FormatSize(row.label, Get<std::int64_t>(*row.param), name, value);
}

pellard::ustring CReceiverInfoReader::FormatBattery(double voltage, int percent) {
  const pellard::ustring volts = TwoDecimals(voltage);
  if (voltage == 0.0) return volts;
  return pellard::ustring::format(L"%ls (%d%%)", volts, percent);
}

void CReceiverInfoReader::FillBattery(const CReceiverInfoItemDefinition& row, Cell& name, Cell& value,
                                      double (CZqvReceiverMate::*voltageOf)(),
                                      std::initializer_list<int (CZqvReceiverMate::*)()> capacities) {
  FillLabel(row, name);
  const double voltage = (this->*voltageOf)();
  int percent = GetBatteryPercent(voltage);
  for (int (CZqvReceiverMate::*capacity)() : capacities) {
    try {
      percent = (this->*capacity)();
      break;
    } catch (const pellard::CCommException&) {
      // Not told by this receiver: the next reading, else the voltage's percent.
    }
  }
  SetText(value, FormatBattery(voltage, percent));
}

void CReceiverInfoReader::GetBatteryA(const CReceiverInfoItemDefinition& row, const pellard::ustring&, Cell& name,
                                      Cell& value) {
  FillBattery(row, name, value, &CZqvReceiverMate::PrintPwrBatA,
              {&CZqvReceiverMate::PrintPwrPbBatACap, &CZqvReceiverMate::PrintPwrChargeLevel});
}

void CReceiverInfoReader::GetBatteryB(const CReceiverInfoItemDefinition& row, const pellard::ustring&, Cell& name,
                                      Cell& value) {
  FillBattery(row, name, value, &CZqvReceiverMate::PrintPwrBatB, {&CZqvReceiverMate::PrintPwrPbBatBCap});
}

void CReceiverInfoReader::GetExtBattery(const CReceiverInfoItemDefinition& row, const pellard::ustring&, Cell& name,
                                        Cell& value) {
  FillBattery(row, name, value, &CZqvReceiverMate::PrintPwrExtbat, {});
}

void CReceiverInfoReader::GetUtcValue(const CReceiverInfoItemDefinition& row, const pellard::ustring&, Cell& name,
                                      Cell& value) {
  FillLabel(row, name);
  pellard::CSystemTime utc;
  GetUtcTime(utc, true);
  SetText(value, DateAndTime(utc, false));
}

void CReceiverInfoReader::GetRtcValue(const CReceiverInfoItemDefinition& row, const pellard::ustring&, Cell& name,
                                      Cell& value) {
  FillLabel(row, name);
  AppendIcon(name, IsRtcValid() ? ids::ICON_VALID : ids::ICON_NOT_VALID);
  pellard::CSystemTime rtc;
  GetRtcTime(rtc);
  SetText(value, DateAndTime(rtc, true));
}
