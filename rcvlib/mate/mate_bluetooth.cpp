// The Bluetooth settings whose value is more than one row kind holds: the module's two powers and
// the base's address as a number.
#include <climits>
#include <cwchar>
#include <vector>

#include "corvel/IPortAddr.h"
#include "pellard/exception.h"
#include "rcvlib/mate/mate.h"
#include "rcvlib/zqv/text.h"

namespace corvel {

bool CZqvReceiverMate::GetBtDeviceTxPower(int& maxPower, int& defPower) {
  pellard::ustring text = Get<pellard::ustring>(mate::P::BtDeviceTxPower);
  maxPower = 0;
  defPower = 0;
  std::vector<pellard::ustring> items;
  zqv::StripBraces(text);
  zqv::SplitList(text, items, L',');
  if (items.size() != 2) return false;
  int* const targets[] = {&maxPower, &defPower};
  for (std::size_t i = 0; i < 2; ++i) {
    wchar_t* end = nullptr;
    const long value = std::wcstol(items[i].c_str(), &end, 10);
    *targets[i] = (end != items[i].c_str() && value >= INT_MIN && value <= INT_MAX) ? static_cast<int>(value) : 0;
  }
  return true;
}

const mate::PARAM& CZqvReceiverMate::ModeRow(const mate::BT_DEVICE_TREE& tree) {
  if (!tree.mode) THROW_WIN(L"ZqvReceiverMate", 87);
  return *tree.mode;
}

std::uint64_t CZqvReceiverMate::GetBtClientAddress() {
  return CBluetoothPortAddr::Str2BluetoothAddr(Get<pellard::ustring>(mate::P::BtClientAddress));
}

void CZqvReceiverMate::SetBtClientAddress(std::uint64_t address) {
  Set(mate::P::BtClientAddress, {}, CBluetoothPortAddr::BluetoothAddr2Str(address));
}

}  // namespace corvel
