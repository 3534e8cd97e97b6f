#include "sendrel/library.h"

#include "pellard/stringtable.h"

namespace corvel {

namespace {

const pellard::StringRow kStrings[] = {
    {101, L"Pyrelo"},
    {102, L"No error."},
    {103, L"Unknown error."},
    {104, L"Unsupported hardware."},
    {105, L"No response from the device."},
    {106, L"Invalid response from the device."},
    {107, L"Programming error."},
    {108, L"Invalid firmware image."},
    {109, L"The file is being uploaded."},
    {110, L".ccx"},
    {111, L"CCX Files (*.ccx)|*.ccx|All Files (*.*)|*.*||"},
    {112, L".dcf"},
    {113, L"Dealer Configuration Files (*.dcf)|*.dcf|Country Configuration Files (*.ccf)|*.ccf|All Files (*.*)|*.*||"},
    {114, L"Modem Configuration Files (*.mcf)|*.mcf|All Files (*.*)|*.*||"},
    {115, L".mcf"},
    {116, L"Dealer Configuration Files (*.dclf)|*.dclf|Region Configuration Files (*.rclf)|*.rclf|All Files (*.*)|*.*||"},
    {117, L"Checksum Error."},
    {118, L"OK"},
    {119, L"Invalid file format"},
};

// Registered while the library loads, before any of its code runs.
const pellard::StringTableRegistrar kRegistrar(kSendrelModule, kStrings);

}  // namespace

pellard::ustring LoadSendrelString(unsigned id) {
  auto text = pellard::FindString(kSendrelModule, id);
  return text ? *text : pellard::ustring();
}

}  // namespace corvel
