#include "ferrox/ActionAvailability.h"

#include <pellard/exception.h>

#include <functional>

#include "rcvlib/mate/mate.h"
#include "tessanlib/Launchers.h"
#include "tessanlib/bluetooth/BluetoothDetection.h"

namespace availability {

namespace {

using corvel::CZqvReceiverMate;
namespace zqv = corvel::zqv;

constexpr unsigned kActionAvailabilityTimeoutFactor = 5;

// The test's answer: noReceiver without a receiver, false on any error of the library's family.
bool Ask(const AvailabilityContext& context, bool noReceiver, const std::function<bool(CZqvReceiverMate&)>& test) {
  if (!context.receiver) return noReceiver;
  try {
    CZqvReceiverMate mate(context.receiver, context.stop, 0, kActionAvailabilityTimeoutFactor);
    return test(mate);
  } catch (const pellard::CStdException&) {
    return false;
  }
}

// Whether the reading answers (returns without throwing).
template <class F>
bool Answers(F&& reading) {
  try {
    reading();
    return true;
  } catch (const pellard::CStdException&) {
    return false;
  }
}

}  // namespace

bool FileExplorer(const AvailabilityContext& context) {
  return Ask(context, true, [](CZqvReceiverMate& mate) { return Answers([&] { mate.PrintDevBlkAMaxFiles(); }); });
}

bool ModemDriver(const AvailabilityContext& context) {
  return Ask(context, true, [](CZqvReceiverMate& mate) {
    if (mate.IsArvexQ3() || mate.HasIcommLocal()) return false;
    return !mate.GetComSlots().empty();
  });
}

bool Power(const AvailabilityContext& context) {
  return Ask(context, false, [](CZqvReceiverMate& mate) {
    if (Answers([&] { mate.GetUhfPower(); })) return !mate.IsArvexQ3();
    if (Answers([&] { mate.PrintPwrPbR2Mode(); })) return true;
    return Answers([&] { mate.GetPowerSwitches(); });
  });
}

bool VolumeControl(const AvailabilityContext& context) {
  return Ask(context, false, [](CZqvReceiverMate& mate) { return Answers([&] { mate.GetExtHardwareVersion(); }); });
}

// Offered where nothing can be asked; on a receiver, when it carries a module the program can
// manage. A receiver that fails the question has none.
bool Bluetooth(const AvailabilityContext& context) {
  if (!context.receiver) return true;
  try {
    zqv::EDev port = zqv::DEV_NULL;
    pellard::ustring text;
    return BluetoothDetection::GetTypeOfDevice(context.receiver, port, text) != BluetoothDetection::DT_NONE;
  } catch (const pellard::CStdException&) {
    return false;
  }
}

bool BluetoothLE(const AvailabilityContext& context) {
  return Ask(context, false, [](CZqvReceiverMate& mate) {
    zqv::EDev module = zqv::DEV_NULL;
    if (mate.IsWQ7() || mate.IsArvexQ5()) {
      module = zqv::DEV_BLE_A;
    } else if (mate.IsModel({L"PLC6", L"Arvex Q3"})) {
      module = zqv::DEV_SER_D;
    }
    return module != zqv::DEV_NULL && module != mate.GetTerminalPort();
  });
}

bool Network(const AvailabilityContext& context) {
  if (!context.receiver) return false;
  try {
    return run_NetworkPS_PageCount(context.receiver, context.parent) != 0;
  } catch (const pellard::CStdException&) {
    return false;
  }
}

bool Ntrip(const AvailabilityContext& context) {
  return Ask(context, false, [](CZqvReceiverMate& mate) {
    return mate.IsParameterPresent(L"/par/ntrip") || mate.IsParameterPresent(L"/app/ntrip");
  });
}

bool Notifications(const AvailabilityContext& context) {
  return Ask(context, false, [](CZqvReceiverMate& mate) { return mate.IsParameterPresent(L"/app/notif"); });
}

bool SIMManagement(const AvailabilityContext& context) {
  return Ask(context, false, [](CZqvReceiverMate& mate) {
    mate.GetModel();
    if (mate.IsArvexQ3()) return false;
    if (mate.IsNodeW8() || mate.IsWQ7() || mate.IsArvexQ5()) return true;
    return Answers([&] { mate.PrintPppSim(); });
  });
}

bool LevelCompass(const AvailabilityContext& context) {
  return Ask(context, false, [](CZqvReceiverMate& mate) { return Answers([&] { mate.PrintInsElcMode(); }); });
}

bool Pulses(const AvailabilityContext& context) {
  return Ask(context, false, [](CZqvReceiverMate& mate) {
    for (const wchar_t* path : {L"dev/pps", L"dev/event", L"frq", L"osc"}) {
      if (mate.IsParameterPresent(path)) return true;
    }
    return false;
  });
}

}  // namespace availability
