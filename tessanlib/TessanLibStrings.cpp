#include "tessanlib/TessanLibStrings.h"

#include <pellard/stringtable.h>

#include <iterator>

namespace tessanlib {

namespace {

const pellard::StringRow kTessanLibStringsStrings[] = {
    {IDS_VERSION_FORMAT, L"Version 3.6.2, build %ls"},
    {IDS_LONG_APPLICATION_NAME, L"Kestrival"},
    {IDS_COMPANY_NAME, L"Brenlow"},
    {IDS_RECEIVER_UNPOWERED,
     L"You are connecting to the unpowered receiver. Please use the Setup dialog (Device -> HVL Tools, "
     L"Receiver tab) to turn power on manually, or allow Ferrox to change power state of the receiver."},
    {IDS_MODEM_UNPOWERED,
     L"You are connecting to the unpowered modem. Please use the Setup dialog (Device -> HVL Tools, Modem "
     L"tab) to turn power on manually, or allow Ferrox to change power state of the modem."},
    {IDS_SHORT_APPLICATION_NAME, L"Delvar"},
    {IDS_RECEIVER_UNPOWERED_BACKPACK,
     L"You are connecting to the unpowered receiver. Please use the Setup dialog (Device -> Backpack "
     L"Tools, Receiver tab) to turn power on manually, or allow Ferrox to change power state of the "
     L"receiver."},
};
}  // namespace

std::size_t EnsureStringTable() {
  // Registered by the first caller, whatever order the library's static objects are built in.
  static const bool registered = (pellard::RegisterStringTable(kModuleName, kTessanLibStringsStrings), true);
  (void)registered;
  return std::size(kTessanLibStringsStrings);
}

}  // namespace tessanlib
