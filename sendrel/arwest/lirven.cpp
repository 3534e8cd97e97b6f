#include "sendrel/arwest/lirven.h"

#include <algorithm>
#include <iterator>
#include <string_view>

namespace corvel::lirven {

namespace {

using arwest::ArValue;

constexpr ArValue kLirvenPowers[] = {
    {27, L"500", nullptr, 0},   {28, L"630", nullptr, 2},   {29, L"800", nullptr, 2},   {30, L"1000", nullptr, 0},
    {31, L"1300", nullptr, 0},  {32, L"1600", nullptr, 0},  {33, L"2000", nullptr, 0},  {34, L"2500", nullptr, 0},
    {35, L"3200", nullptr, 0},  {36, L"4000", nullptr, 0},  {37, L"5000", nullptr, 0},  {38, L"6300", nullptr, 0},
    {39, L"8000", nullptr, 0},  {40, L"10000", nullptr, 0}, {41, L"13000", nullptr, 0}, {42, L"16000", nullptr, 0},
    {43, L"20000", nullptr, 0}, {44, L"25000", nullptr, 0}, {45, L"32000", nullptr, 0}};
// The same codes as the AW401's, shown with their unit.
constexpr ArValue kLirvenSpacings[] = {{0, L"25 kHz", nullptr, 0}, {1, L"12.5 kHz", nullptr, 0}};
constexpr std::wstring_view kSpacingId = L"Spacing, kHz";
constexpr const wchar_t* kLirvenHosts[] = {L"EXT"};
constexpr arwest::ModelFace kLirvenFace{L"ArWest|AW435", L"Lirven", L"AW435Tc", false, kLirvenPowers, 45, kLirvenHosts, false};

}  // namespace

CLirvenModem::CLirvenModem() : CArWestRadio(kLirvenFace) {
  const arwest::ParamRow& row = *std::find_if(std::begin(arwest::kRows), std::end(arwest::kRows),
                                              [](const arwest::ParamRow& r) { return kSpacingId == r.id; });
  Replace(kSpacingId, arwest::MakeParameter(row, arwest::EntriesOf(kLirvenSpacings), true));
  AddAgain();
}

}  // namespace corvel::lirven
