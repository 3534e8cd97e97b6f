#include "tessanlib/modems/BackpackResources.h"

#include <qwl/resources.h>

#include <pellard/stringtable.h>

#include <array>

#include "tessanlib/TessanLibApp.h"
#include "tessanlib/TessanLibStrings.h"

namespace tessanlib::backpack {

namespace {

using frequency::ControlKind;
using frequency::FormControl;
using frequency::FormFit;
using K = ControlKind;

constexpr FormFit kBackpackResourcesStay{0, 0, 0, 0}, kWiden{0, 0, 1, 0}, kFill{0, 0, 1, 1};
constexpr FormFit kBackpackResourcesHalf1{0, 0, 0.5, 0}, kHalf2{0.5, 0, 0.5, 0};

constexpr std::array<FormControl, 8> kReceiverPage = {{
    {IDC_POWER_GROUP, K::Group, L"GNSS Receiver Power Management", {3, 3, 149, 62}, {3, 3, 202, 48}, kFill, kFill},
    {0, K::Label, L"Current Power State:", {8, 15, 74, 8}, {8, 15, 84, 8}, kBackpackResourcesStay, kBackpackResourcesStay},
    {IDC_POWER_STATE, K::CentredText, L"Off", {84, 15, 63, 8}, {94, 15, 106, 8}, kWiden, kWiden},
    {IDC_POWER_BUTTON, K::Button, L"Power On", {8, 28, 139, 14}, {8, 30, 96, 15}, kWiden, kBackpackResourcesHalf1},
    {IDC_RESET_BUTTON, K::Button, L"Reset the Receiver", {8, 46, 139, 14}, {106, 30, 96, 15}, kWiden, kHalf2},
    {IDC_ON_AT_CONNECT, K::Check, L"Turn power ON when connecting to the internal receiver", {5, 70, 147, 20},
     {5, 55, 200, 16}, kWiden, kWiden},
    {IDC_OFF_AT_DISCONNECT, K::Check, L"Turn power OFF when disconnecting from the internal receiver",
     {5, 93, 147, 20}, {5, 74, 200, 16}, kWiden, kWiden},
    {IDC_OFF_AT_EXIT, K::Check, L"Turn power OFF on exit", {5, 116, 147, 12}, {5, 93, 200, 12}, kWiden, kWiden},
}};

constexpr frequency::DialogForm kReceiverPageForm{
    IDD_BACKPACK_RECEIVER, IDD_BACKPACK_RECEIVER_WIDE, 155, 165, 208, 114, L"Receiver", kReceiverPage};

const pellard::StringRow kBackpackResourcesStrings[] = {
    {IDS_STATE_ON, L"On"},
    {IDS_STATE_OFF, L"Off"},
    {IDS_POWER_ON, L"Power On"},
    {IDS_POWER_OFF, L"Power Off"},
    {IDS_BACKPACK_TOOLS, L"Backpack Tools"},
    {IDS_NO_BACKPACK, L"GNSS Backpack not found or its drivers have not been installed."},
};

}  // namespace

const frequency::DialogForm& ReceiverPageForm() {
  return kReceiverPageForm;
}

void EnsureBackpackResources() {
  static const bool added = [] {
    pellard::RegisterStringTable(kModuleName, kBackpackResourcesStrings);
    g_TessanLibApp.GetModuleState();  // the module exists from here on
    if (qwl::ResourceModule* module = qwl::ResourceModule::Find(kModuleName)) AddForm(*module, kReceiverPageForm);
    return true;
  }();
  (void)added;
}

}  // namespace tessanlib::backpack
