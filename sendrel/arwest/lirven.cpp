#include "sendrel/arwest/lirven.h"

namespace corvel::lirven {

namespace {

using arwest::ArValue;

constexpr ArValue kLirvenPowers[] = {
    {27, L"500", nullptr, 0},   {28, L"630", nullptr, 2},   {29, L"800", nullptr, 2},   {30, L"1000", nullptr, 0},
    {31, L"1300", nullptr, 0},  {32, L"1600", nullptr, 0},  {33, L"2000", nullptr, 0},  {34, L"2500", nullptr, 0},
    {35, L"3200", nullptr, 0},  {36, L"4000", nullptr, 0},  {37, L"5000", nullptr, 0},  {38, L"6300", nullptr, 0},
    {39, L"8000", nullptr, 0},  {40, L"10000", nullptr, 0}, {41, L"13000", nullptr, 0}, {42, L"16000", nullptr, 0},
    {43, L"20000", nullptr, 0}, {44, L"25000", nullptr, 0}, {45, L"32000", nullptr, 0}};
constexpr const wchar_t* kLirvenHosts[] = {L"EXT"};
constexpr arwest::ModelFace kLirvenFace{L"ArWest|AW435", L"Lirven", L"AW435Tc", false, kLirvenPowers, 45, kLirvenHosts, false};

}  // namespace

CLirvenModem::CLirvenModem() : CArWestRadio(kLirvenFace) {}

}  // namespace corvel::lirven
