// The option tables of the maker's UHF radios, one copy for every model that offers them. The
// numbers are what the radios read and write; levels above 0 hide slow rates, low powers and
// expert choices from a user below that level.
//
// Thread safety: constant tables.
#pragma once

#include "sendrel/dialect/dialectparameter.h"

namespace corvel::dialect::uhf {

inline constexpr DialectValue kBaudRates[] = {
    {7, false, L"1200", nullptr, 2},  {6, false, L"2400", nullptr, 2},  {5, false, L"4800", nullptr, 2},
    {4, false, L"9600", nullptr, 2},  {8, false, L"14400", nullptr, 2}, {3, false, L"19200", nullptr, 0},
    {2, false, L"38400", nullptr, 0}, {1, false, L"57600", nullptr, 0}, {0, false, L"115200", nullptr, 0}};
// The rate a baud code stands for (the radios' own numbering); 115200 for any other code.
unsigned BaudOfCode(unsigned code);

inline constexpr DialectValue kFlow[] = {{0, true, L"None", nullptr, 0}, {1, true, L"RTS/CTS", nullptr, 0}};
inline constexpr DialectValue kFirmwareModes[] = {{1, false, L"Factory", nullptr, 0}, {3, false, L"User", nullptr, 0}};
inline constexpr DialectValue kOffOn[] = {{0, true, L"Off", nullptr, 0}, {1, true, L"On", nullptr, 0}};

inline constexpr DialectValue kModulationsA1[] = {{0, false, L"OFF", nullptr, 4},
                                                  {1, false, L"4FSK", nullptr, 0},
                                                  {2, false, L"GMSK", nullptr, 0},
                                                  {3, false, L"DQPSK", nullptr, 0}};
inline constexpr DialectValue kModulationsA2[] = {{0, false, L"OFF", nullptr, 4},
                                                  {1, false, L"4FSK", nullptr, 0},
                                                  {2, false, L"GMSK", nullptr, 0},
                                                  {3, false, L"DQPSK", nullptr, 2}};
inline constexpr DialectValue kModulationsB[] = {
    {0, false, L"OFF", nullptr, 4}, {1, false, L"4FSK", nullptr, 0}, {2, false, L"GMSK", nullptr, 0}};

inline constexpr DialectValue kProtocolsA[] = {
    {0, false, L"ZQV RX/TX", nullptr, 0},          {5, false, L"ZQV Receiver", nullptr, 0},
    {6, false, L"ZQV Transmitter", nullptr, 0},    {1, false, L"PDL RX/TX", nullptr, 0},
    {12, false, L"PDL Receiver", nullptr, 0},      {13, false, L"PDL Transmitter", nullptr, 0},
    {14, false, L"PDL Repeater", nullptr, 0},      {4, false, L"TrimTalk RX/TX", nullptr, 0},
    {7, false, L"TrimTalk Receiver", nullptr, 0},  {8, false, L"TrimTalk Transmitter", nullptr, 0},
    {11, false, L"TrimTalk Repeater", nullptr, 0}, {2, false, L"Satel 3AS RX/TX", nullptr, 0},
    {15, false, L"Satel 3AS Receiver", nullptr, 0}, {16, false, L"Satel 3AS Transmitter", nullptr, 0},
    {17, false, L"Satel 3AS Repeater", nullptr, 0}, {18, false, L"Satel 3AS FCS Receiver", nullptr, 0},
    {19, false, L"Satel 3AS FCS Transmitter", nullptr, 0}, {20, false, L"Satel 3AS FCS Repeater", nullptr, 0}};
inline constexpr DialectValue kProtocolsB[] = {
    {1, false, L"PDL RX/TX", nullptr, 0},          {12, false, L"PDL Receiver", nullptr, 0},
    {13, false, L"PDL Transmitter", nullptr, 0},   {14, false, L"PDL Repeater", nullptr, 0},
    {4, false, L"TrimTalk RX/TX", nullptr, 0},     {7, false, L"TrimTalk Receiver", nullptr, 0},
    {8, false, L"TrimTalk Transmitter", nullptr, 0}, {11, false, L"TrimTalk Repeater", nullptr, 0},
    {2, false, L"Satel 3AS RX/TX", nullptr, 0},    {15, false, L"Satel 3AS Receiver", nullptr, 0},
    {16, false, L"Satel 3AS Transmitter", nullptr, 0}, {17, false, L"Satel 3AS Repeater", nullptr, 0},
    {18, false, L"Satel 3AS FCS Receiver", nullptr, 0}, {19, false, L"Satel 3AS FCS Transmitter", nullptr, 0},
    {20, false, L"Satel 3AS FCS Repeater", nullptr, 0}, {21, false, L"Satel 3AS FCS RX + Repeater", nullptr, 0},
    {22, false, L"Satel 3AS FCS TX + Repeater", nullptr, 0}, {23, false, L"RTCM SC135 RX/TX", nullptr, 0},
    {24, false, L"RTCM SC135 Receiver", nullptr, 0}, {25, false, L"RTCM SC135 Transmitter", nullptr, 0}};
inline constexpr DialectValue kReceiverProtocols[] = {
    {5, false, L"ZQV Receiver", nullptr, 0},       {12, false, L"PDL Receiver", nullptr, 0},
    {7, false, L"TrimTalk Receiver", nullptr, 0},  {15, false, L"Satel 3AS Receiver", nullptr, 0},
    {18, false, L"Satel 3AS FCS Receiver", nullptr, 0}};

inline constexpr DialectValue kSatelModes[] = {
    {0, false, L"Receiver/Transmitter", nullptr, 0}, {1, false, L"Repeater", nullptr, 0},
    {2, false, L"FCS Transmitter", nullptr, 0},      {3, false, L"FCS Receiver", nullptr, 0},
    {5, false, L"FCS Repeater", nullptr, 0},         {4, false, L"FCS TX + Repeater", nullptr, 0},
    {6, false, L"FCS RX + Repeater", nullptr, 0},    {7, false, L"Source Message Routing", nullptr, 2},
    {8, false, L"Virtual Message Routing", nullptr, 2}};
// A receive-only radio names its first mode for what it does.
inline constexpr DialectValue kReceiverSatelModes[] = {
    {0, false, L"Receiver", nullptr, 0},          {1, false, L"Repeater", nullptr, 0},
    {2, false, L"FCS Transmitter", nullptr, 0},   {3, false, L"FCS Receiver", nullptr, 0},
    {5, false, L"FCS Repeater", nullptr, 0},      {4, false, L"FCS TX + Repeater", nullptr, 0},
    {6, false, L"FCS RX + Repeater", nullptr, 0}, {7, false, L"Source Message Routing", nullptr, 2},
    {8, false, L"Virtual Message Routing", nullptr, 2}};

// The ids the face's dependencies name.
inline constexpr const wchar_t* kSpacing = L"Spacing, kHz";
inline constexpr const wchar_t* kRx = L"RX Frequency, MHz";
inline constexpr const wchar_t* kTx = L"TX Frequency, MHz";
inline constexpr const wchar_t* kModulation = L"Modulation";
inline constexpr const wchar_t* kProtocol = L"Protocol";
inline constexpr const wchar_t* kPower = L"Power, mW";
inline constexpr const wchar_t* kScrambling = L"Scrambling";
inline constexpr const wchar_t* kFec = L"FEC";
inline constexpr const wchar_t* kSatelMode = L"Satel Mode";
inline constexpr const wchar_t* kBaud = L"Baud Rate, baud";

}  // namespace corvel::dialect::uhf
