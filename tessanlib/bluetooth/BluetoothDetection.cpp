#include "tessanlib/bluetooth/BluetoothDetection.h"

#include <string_view>

#include "rcvlib/mate/mate.h"
#include "tessanlib/TessanLibApp.h"
#include "tessanlib/bluetooth/SimResources.h"

namespace BluetoothDetection {
namespace {

using corvel::zqv::EDev;

struct SerialModel {
  std::wstring_view model;  // the whole model text, any case
  EDev port;
};

// First match wins.
constexpr SerialModel kSerialModels[] = {
    {L"ARVEX", corvel::zqv::DEV_SER_B}, {L"WQ2", corvel::zqv::DEV_SER_D},   {L"WQ4", corvel::zqv::DEV_SER_D},
    {L"WQ-4", corvel::zqv::DEV_SER_D},  {L"WQ-4+", corvel::zqv::DEV_SER_D}, {L"WQ4+", corvel::zqv::DEV_SER_D},
    {L"MX-k7", corvel::zqv::DEV_SER_C}, {L"MX-k8", corvel::zqv::DEV_SER_C},
};

// Asked in this order; the first present one decides.
constexpr std::wstring_view kTrees[] = {L"bt/device", L"/app/bt/device", L"bts/device"};

}  // namespace

EDevType GetTypeOfDevice(std::shared_ptr<corvel::IReceiver> receiver, EDev& port, pellard::ustring& text) {
  text.clear();
  if (!receiver) return DT_NONE;
  corvel::CZqvReceiverMate mate(receiver, 0, corvel::CZqvReceiverMate::kDefaultFactor);
  if (mate.HasExtBoard()) return DT_EXT_BOARD;
  for (std::wstring_view tree : kTrees) {
    if (mate.IsParameterPresent(tree)) return DT_PARAMETER_TREE;
  }
  const pellard::ustring model = mate.GetModel();
  for (const SerialModel& entry : kSerialModels) {
    if (pellard::CompareNoCase(model, entry.model) == 0) {
      port = entry.port;
      return DT_SERIAL_MODULE;
    }
  }
  tessanlib::bluetooth::EnsureSimResources();
  text = g_TessanLibApp.XLoadString(tessanlib::bluetooth::IDS_NOT_SUPPORTED);
  return DT_NONE;
}

}  // namespace BluetoothDetection
