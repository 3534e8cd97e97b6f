#include "tessanlib/receiver/ReceiverInfoTable.h"

#include <pellard/exception.h>

#include "tessanlib/receiver/ReceiverInfoStrings.h"

namespace tessanlib::info {

namespace {

namespace P = corvel::mate::P;
using R = CReceiverInfoReader;

enum class Unit { None, Blade, Body, Frame };

struct ReceiverInfoTableRow {
  int icon;
  int level;
  unsigned label;
  R::Getter getter;
  R::Getter alternate;
  const corvel::mate::PARAM* param;
  Unit unit = Unit::None;
};

constexpr ReceiverInfoTableRow kSeparator{ICON_NONE, 0, 0, nullptr, nullptr, nullptr};

ReceiverInfoTableRow ReceiverInfoTableHeading(unsigned label, int level = 0, int icon = ICON_RECEIVER) {
  return {icon, level, label, nullptr, nullptr, nullptr};
}
ReceiverInfoTableRow ReceiverInfoTableValue(unsigned label, R::Getter getter, const corvel::mate::PARAM* param = nullptr, int icon = ICON_RECEIVER,
          int level = 1) {
  return {icon, level, label, getter, nullptr, param};
}

std::vector<ReceiverInfoTableRow> BlockA() {
  return {
      ReceiverInfoTableHeading(IDS_RECEIVER),
      ReceiverInfoTableValue(IDS_NAME, &R::GetModelValue),
      ReceiverInfoTableValue(IDS_FIRMWARE_VERSION, &R::GetText, &P::RcvVerMain),
      ReceiverInfoTableValue(IDS_VENDOR, &R::GetText, &P::RcvVendor),
      ReceiverInfoTableValue(IDS_UPTIME, &R::GetUptimeValue),
      kSeparator,
      ReceiverInfoTableHeading(IDS_GNSS_BOARD),
      {ICON_RECEIVER, 1, IDS_MODEL, &R::GetBoardIdValue, &R::GetText, &P::ModelText},
      ReceiverInfoTableValue(IDS_ID, &R::GetText, &P::RcvId),
      {ICON_RECEIVER, 1, IDS_SERIAL_NUMBER, &R::GetSerialValue, &R::GetText, &P::SerialNumberText},
      {ICON_RECEIVER, 1, IDS_PAC, &R::GetPacValue, &R::GetText, &P::VpsDecPac},
      ReceiverInfoTableValue(IDS_VERSION, &R::GetText, &P::BoardVersion),
      ReceiverInfoTableValue(IDS_HARDWARE_VERSION, &R::GetSigned, &P::RcvVerHw),
      ReceiverInfoTableValue(IDS_TEMPERATURE, &R::GetOneDecimal, &P::DevThermoOut),
      kSeparator,
      ReceiverInfoTableHeading(IDS_AUX_BOARD),
      ReceiverInfoTableValue(IDS_FIRMWARE_VERSION, &R::GetText, &P::ExtRcvVerMain),
      ReceiverInfoTableValue(IDS_HARDWARE_VERSION, &R::GetText, &P::ExtHardwareVersion),
      kSeparator,
      ReceiverInfoTableHeading(IDS_POWER_BOARD),
      ReceiverInfoTableValue(IDS_FIRMWARE_VERSION, &R::GetText, &P::RcvVerPowFw),
      ReceiverInfoTableValue(IDS_HARDWARE_VERSION, &R::GetSigned, &P::RcvVerPowHw),
      kSeparator,
      ReceiverInfoTableHeading(IDS_LINUX),
      ReceiverInfoTableValue(IDS_VERSION, &R::GetOsValue, &P::AppOsVersion),
      ReceiverInfoTableValue(IDS_BUILD_NUMBER, &R::GetOsValue, &P::AppOsBuild),
      kSeparator,
      ReceiverInfoTableHeading(IDS_HIMU),
      ReceiverInfoTableValue(IDS_FIRMWARE_VERSION, &R::GetText, &P::RcvVerHimuFw),
      ReceiverInfoTableValue(IDS_HARDWARE_VERSION, &R::GetText, &P::RcvVerHimuHw),
      ReceiverInfoTableValue(IDS_SERIAL_NUMBER, &R::GetText, &P::RcvVerHimuSn),
      kSeparator,
  };
}

std::vector<ReceiverInfoTableRow> BlockB() {
  return {
      ReceiverInfoTableHeading(IDS_IMU),
      ReceiverInfoTableValue(IDS_FIRMWARE_VERSION, &R::GetRevision, &P::McDozerImuFwRevision),
      ReceiverInfoTableValue(IDS_PCB_REVISION, &R::GetRevision, &P::McDozerImuPcbRevision),
      kSeparator,
  };
}

ReceiverInfoTableRow UnitRow(unsigned label, const corvel::mate::PARAM& param, Unit unit) {
  return {ICON_RECEIVER, 2, label, &R::GetRevision, nullptr, &param, unit};
}

std::vector<ReceiverInfoTableRow> BlockC() {
  return {
      ReceiverInfoTableHeading(IDS_IMU),
      ReceiverInfoTableHeading(IDS_FIRMWARE_VERSION, 1),
      UnitRow(IDS_BLADE, P::McDozerBladeImuFwRevision, Unit::Blade),
      UnitRow(IDS_BODY, P::McDozerBodyImuFwRevision, Unit::Body),
      UnitRow(IDS_FRAME, P::McDozerFrameImuFwRevision, Unit::Frame),
      ReceiverInfoTableHeading(IDS_PCB_REVISION, 1),
      UnitRow(IDS_BLADE, P::McDozerBladeImuPcbRevision, Unit::Blade),
      UnitRow(IDS_BODY, P::McDozerBodyImuPcbRevision, Unit::Body),
      UnitRow(IDS_FRAME, P::McDozerFrameImuPcbRevision, Unit::Frame),
      kSeparator,
  };
}

constexpr int kCores = 4;

// D without its per-core rows, which follow row 8.
std::vector<ReceiverInfoTableRow> BlockD() {
  return {
      ReceiverInfoTableHeading(IDS_CELL_MODEM),
      ReceiverInfoTableValue(IDS_FIRMWARE_VERSION, &R::GetText, &P::RcvVerCellFw),
      ReceiverInfoTableValue(IDS_IMEI, &R::GetText, &P::RcvVerCellImei),
      kSeparator,
      ReceiverInfoTableHeading(IDS_CPU, 0, ICON_PROCESSOR),
      ReceiverInfoTableValue(IDS_FREQUENCY, &R::GetUnsigned, &P::CpuFrq, ICON_PROCESSOR),
      ReceiverInfoTableValue(IDS_LOAD, &R::GetLoadValue, nullptr, ICON_PROCESSOR),
      ReceiverInfoTableValue(IDS_TEMPERATURE, &R::GetSigned, &P::PwrPbCpuTemp, ICON_PROCESSOR),
      // the cores
      kSeparator,
      ReceiverInfoTableValue(IDS_RAM_SIZE, &R::GetMemoryValue, nullptr, ICON_MEMORY, 0),
      kSeparator,
      ReceiverInfoTableHeading(IDS_DEVICE_STORAGE, 0, ICON_STORAGE),
      ReceiverInfoTableValue(IDS_PHYSICAL_SIZE, &R::GetPhysicalSize, nullptr, ICON_STORAGE),
      ReceiverInfoTableValue(IDS_AVAILABLE_SIZE, &R::GetSize, &P::DevBlkASize, ICON_STORAGE),
      ReceiverInfoTableValue(IDS_FREE_SIZE, &R::GetSize, &P::DevBlkAFree, ICON_STORAGE),
      kSeparator,
      ReceiverInfoTableValue(IDS_BATTERY_A, &R::GetBatteryA, nullptr, ICON_POWER, 0),
      ReceiverInfoTableValue(IDS_BATTERY_B, &R::GetBatteryB, nullptr, ICON_POWER, 0),
      ReceiverInfoTableValue(IDS_EXT_BATTERY, &R::GetExtBattery, nullptr, ICON_POWER, 0),
      ReceiverInfoTableValue(IDS_POWER_SUPPLY, &R::GetTwoDecimals, &P::PwrExt, ICON_POWER, 0),
      ReceiverInfoTableValue(IDS_POWER_BOARD_V, &R::GetTwoDecimals, &P::PwrBoard, ICON_POWER, 0),
      ReceiverInfoTableValue(IDS_DCDC, &R::GetTwoDecimals, &P::PwrCharger, ICON_POWER, 0),
      kSeparator,
      ReceiverInfoTableHeading(IDS_DATE_TIME, 0, ICON_CLOCK),
      ReceiverInfoTableValue(IDS_UTC, &R::GetUtcValue, nullptr, ICON_CLOCK),
      ReceiverInfoTableValue(IDS_RTC, &R::GetRtcValue, nullptr, ICON_CLOCK),
  };
}
constexpr std::size_t kCoresAfter = 8;

std::vector<ReceiverInfoTableRow> CoreRows() {
  return {
      ReceiverInfoTableHeading(IDS_CORE, 1, ICON_PROCESSOR),
      ReceiverInfoTableValue(IDS_MODE, &R::GetCoreText, &P::CoreMode, ICON_PROCESSOR, 2),
      ReceiverInfoTableValue(IDS_STATE, &R::GetCoreText, &P::CoreState, ICON_PROCESSOR, 2),
      ReceiverInfoTableValue(IDS_BOOT_HASH, &R::GetBootHashValue, nullptr, ICON_PROCESSOR, 2),
      ReceiverInfoTableValue(IDS_BOOT_TIMESTAMP, &R::GetCoreText, &P::BootDataTimestamp, ICON_PROCESSOR, 2),
  };
}

void Append(std::vector<CReceiverInfoItemDefinition>& table, int id, const ReceiverInfoTableRow& row, int core = -1) {
  table.push_back({id, row.icon, row.level, row.label, row.getter, row.alternate, row.param, core});
}

bool Present(Unit unit, const ImuUnits& units) {
  switch (unit) {
    case Unit::None:
      return true;
    case Unit::Blade:
      return units.blade;
    case Unit::Body:
      return units.body;
    case Unit::Frame:
      return units.frame;
  }
  return false;
}

}  // namespace

ImuUnits ProbeImuUnits(corvel::CZqvReceiverMate& mate) {
  ImuUnits units;
  const struct {
    const corvel::mate::PARAM& revision;
    bool ImuUnits::*flag;
  } probes[] = {{P::McDozerBladeImuPcbRevision, &ImuUnits::blade},
                {P::McDozerBodyImuPcbRevision, &ImuUnits::body},
                {P::McDozerFrameImuPcbRevision, &ImuUnits::frame}};
  try {
    for (const auto& probe : probes) {
      units.*probe.flag = mate.IsParameterPresent(probe.revision.path) && mate.Get<int>(probe.revision) >= 1;
    }
  } catch (const pellard::CCommException&) {
    // The units not probed yet count as absent.
  }
  return units;
}

std::vector<CReceiverInfoItemDefinition> BuildItemTable(const ImuUnits& units) {
  std::vector<CReceiverInfoItemDefinition> table;
  int id = 1;
  for (const ReceiverInfoTableRow& row : BlockA()) Append(table, id++, row);
  const std::vector<ReceiverInfoTableRow> b = BlockB();
  const std::vector<ReceiverInfoTableRow> c = BlockC();
  if (units.Any()) {
    id += static_cast<int>(b.size());
    for (const ReceiverInfoTableRow& row : c) {
      if (Present(row.unit, units)) Append(table, id, row);
      ++id;
    }
  } else {
    for (const ReceiverInfoTableRow& row : b) Append(table, id++, row);
    id += static_cast<int>(c.size());
  }
  const std::vector<ReceiverInfoTableRow> d = BlockD();
  for (std::size_t i = 0; i < d.size(); ++i) {
    Append(table, id++, d[i]);
    if (i + 1 != kCoresAfter) continue;
    for (int core = 0; core < kCores; ++core) {
      for (const ReceiverInfoTableRow& row : CoreRows()) Append(table, id++, row, core);
    }
  }
  return table;
}

std::vector<CReceiverInfoItemDefinition> GetItemTable(CReceiverInfoReader& reader) {
  return BuildItemTable(ProbeImuUnits(reader));
}

}  // namespace tessanlib::info
