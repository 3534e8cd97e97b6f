// Constants of the platform the system was written for, with their original values, so that
// device tables, port settings and message-box styles carry over unchanged.
//
// The wait results (WAIT_OBJECT_0, WAIT_TIMEOUT, WAIT_FAILED, INFINITE) live with the waits in
// wait.h and are included here.
//
// Thread safety: constants only.
#pragma once

#include <cstdint>
#include <string_view>

#include "pellard/wait.h"

namespace pellard {

// --- serial device-control block --------------------------------------------------------------
// The layout of the platform's DCB (28 bytes); serial settings sets use its field names.
struct DCB {
  std::uint32_t DCBlength;
  std::uint32_t BaudRate;
  // The bit-fields from here to fDummy2 add up to 32 bits and share one word; changing one width
  // shifts every field after it.
  std::uint32_t fBinary : 1;
  std::uint32_t fParity : 1;
  std::uint32_t fOutxCtsFlow : 1;
  std::uint32_t fOutxDsrFlow : 1;
  // Two bits wide because it holds one of the DTR_CONTROL_ numbers, not a yes/no flag.
  std::uint32_t fDtrControl : 2;
  std::uint32_t fDsrSensitivity : 1;
  std::uint32_t fTXContinueOnXoff : 1;
  std::uint32_t fOutX : 1;
  std::uint32_t fInX : 1;
  std::uint32_t fErrorChar : 1;
  std::uint32_t fNull : 1;
  std::uint32_t fRtsControl : 2;
  std::uint32_t fAbortOnError : 1;
  // Fills the word: the 14 fields above take 15 bits, and 15 + 17 = 32.
  std::uint32_t fDummy2 : 17;
  std::uint16_t wReserved;
  std::uint16_t XonLim;
  std::uint16_t XoffLim;
  // Holds the number of data bits itself, such as 8, not a DATABITS_ mask.
  std::uint8_t ByteSize;
  std::uint8_t Parity;
  std::uint8_t StopBits;
  // Plain char may be signed, so a character of 0x80 or above can compare as negative; cast to
  // uint8_t before comparing it with a byte.
  char XonChar;
  char XoffChar;
  char ErrorChar;
  char EofChar;
  char EvtChar;
  std::uint16_t wReserved1;
};
// 12 bytes of 32-bit words, 6 of 16-bit words, 8 single bytes and a last 16-bit word make 28
// without padding. Only the size is checked here, not the order of the fields or bits.
static_assert(sizeof(DCB) == 28, "DCBlength is 28 on the original platform");
inline constexpr std::uint32_t DCB_LENGTH = 28;

// The field names as serial settings sets spell them, in DCB order (fDummy2 and the reserved
// words are not settings).
inline constexpr std::wstring_view kDcbFieldNames[] = {
    L"DCBlength",   L"BaudRate",        L"fBinary",           L"fParity",  L"fOutxCtsFlow", L"fOutxDsrFlow",
    L"fDtrControl", L"fDsrSensitivity", L"fTXContinueOnXoff", L"fOutX",    L"fInX",         L"fErrorChar",
    L"fNull",       L"fRtsControl",     L"fAbortOnError",     L"XonLim",   L"XoffLim",      L"ByteSize",
    L"Parity",      L"StopBits",        L"XonChar",           L"XoffChar", L"ErrorChar",    L"EofChar",
    L"EvtChar",
};

// DCB Parity and StopBits codes.
inline constexpr std::uint8_t NOPARITY = 0;
// A code for DCB's Parity, not a capability bit. The matching mask is PARITY_NONE shifted left by
// the code: ODDPARITY 1 gives 0x200, which is PARITY_ODD.
inline constexpr std::uint8_t ODDPARITY = 1;
inline constexpr std::uint8_t EVENPARITY = 2;
inline constexpr std::uint8_t MARKPARITY = 3;
inline constexpr std::uint8_t SPACEPARITY = 4;
inline constexpr std::uint8_t ONESTOPBIT = 0;
// Code 1 means one and a half stop bits, so a plain count of stop bits cannot be stored in
// StopBits. STOPBITS_10 shifted left by the code gives the capability mask: 1 gives 0x2,
// STOPBITS_15.
inline constexpr std::uint8_t ONE5STOPBITS = 1;
inline constexpr std::uint8_t TWOSTOPBITS = 2;

// fDtrControl and fRtsControl.
inline constexpr std::uint32_t DTR_CONTROL_DISABLE = 0;
inline constexpr std::uint32_t DTR_CONTROL_ENABLE = 1;
inline constexpr std::uint32_t DTR_CONTROL_HANDSHAKE = 2;
inline constexpr std::uint32_t RTS_CONTROL_DISABLE = 0;
inline constexpr std::uint32_t RTS_CONTROL_ENABLE = 1;
inline constexpr std::uint32_t RTS_CONTROL_HANDSHAKE = 2;
// 3 is the largest value the two-bit fRtsControl can hold; the DTR set has no toggle counterpart.
inline constexpr std::uint32_t RTS_CONTROL_TOGGLE = 3;

// --- port capabilities (COMMPROP) ---------------------------------------------------------------
inline constexpr std::uint32_t PCF_DTRDSR = 0x1;
// Each PCF_ value is a single bit, so capabilities are joined with | and tested one by one with &.
inline constexpr std::uint32_t PCF_RTSCTS = 0x2;
inline constexpr std::uint32_t PCF_RLSD = 0x4;
inline constexpr std::uint32_t PCF_PARITY_CHECK = 0x8;
inline constexpr std::uint32_t PCF_XONXOFF = 0x10;
inline constexpr std::uint32_t PCF_SETXCHAR = 0x20;
inline constexpr std::uint32_t PCF_TOTALTIMEOUTS = 0x40;
inline constexpr std::uint32_t PCF_INTTIMEOUTS = 0x80;
inline constexpr std::uint32_t PCF_SPECIALCHARS = 0x100;
inline constexpr std::uint32_t PCF_16BITMODE = 0x200;

// Settable baud rates. The masks above 128000 follow the receiver library's own continuation of
// the platform's table.
inline constexpr std::uint32_t BAUD_075 = 0x1;
// These are bits, not rates: BAUD_9600 is 0x800, while DCB's BaudRate takes 9600 itself.
// kBaudRateMasks translates between the two.
inline constexpr std::uint32_t BAUD_110 = 0x2;
// Rates in the table are whole numbers, so this one is listed there as 134.
inline constexpr std::uint32_t BAUD_134_5 = 0x4;
inline constexpr std::uint32_t BAUD_150 = 0x8;
inline constexpr std::uint32_t BAUD_300 = 0x10;
inline constexpr std::uint32_t BAUD_600 = 0x20;
inline constexpr std::uint32_t BAUD_1200 = 0x40;
inline constexpr std::uint32_t BAUD_1800 = 0x80;
inline constexpr std::uint32_t BAUD_2400 = 0x100;
inline constexpr std::uint32_t BAUD_4800 = 0x200;
inline constexpr std::uint32_t BAUD_7200 = 0x400;
inline constexpr std::uint32_t BAUD_9600 = 0x800;
inline constexpr std::uint32_t BAUD_14400 = 0x1000;
inline constexpr std::uint32_t BAUD_19200 = 0x2000;
inline constexpr std::uint32_t BAUD_38400 = 0x4000;
inline constexpr std::uint32_t BAUD_56K = 0x8000;
// From here the bits stop following the size of the rate: 128000 comes before 115200, and that
// before 57600. Comparing two masks therefore does not tell which rate is higher.
inline constexpr std::uint32_t BAUD_128K = 0x10000;
inline constexpr std::uint32_t BAUD_115200 = 0x20000;
inline constexpr std::uint32_t BAUD_57600 = 0x40000;
inline constexpr std::uint32_t BAUD_153600 = 0x80000;
inline constexpr std::uint32_t BAUD_230400 = 0x100000;
inline constexpr std::uint32_t BAUD_460800 = 0x200000;
inline constexpr std::uint32_t BAUD_921600 = 0x400000;
// Stands for no particular rate and has no pair in kBaudRateMasks, so a walk over the table passes
// it by.
inline constexpr std::uint32_t BAUD_USER = 0x10000000;

// Rate and mask pairs, in mask order.
struct BaudRateMask {
  // Bits per second, in the form BaudRate takes.
  std::uint32_t rate;
  std::uint32_t mask;
};
// Entry i has the mask 1 << i: 1200 is entry 6 and its mask is 0x40. To list the rates in a
// capability word, test each mask: 0x1800 gives 9600 and 14400. The rates are not in ascending
// order, so a search by rate has to be linear.
inline constexpr BaudRateMask kBaudRateMasks[] = {
    {75, BAUD_075},        {110, BAUD_110},       {134, BAUD_134_5},     {150, BAUD_150},
    {300, BAUD_300},       {600, BAUD_600},       {1200, BAUD_1200},     {1800, BAUD_1800},
    {2400, BAUD_2400},     {4800, BAUD_4800},     {7200, BAUD_7200},     {9600, BAUD_9600},
    {14400, BAUD_14400},   {19200, BAUD_19200},   {38400, BAUD_38400},   {56000, BAUD_56K},
    {128000, BAUD_128K},   {115200, BAUD_115200}, {57600, BAUD_57600},   {153600, BAUD_153600},
    {230400, BAUD_230400}, {460800, BAUD_460800}, {921600, BAUD_921600},
};

// Settable data bits.
inline constexpr std::uint16_t DATABITS_5 = 0x1;
inline constexpr std::uint16_t DATABITS_6 = 0x2;
// A mask, not a count: 7 data bits are 0x4. DATABITS_8 and DATABITS_16 happen to equal their
// counts, so a mix-up with ByteSize does not show at 8 bits.
inline constexpr std::uint16_t DATABITS_7 = 0x4;
inline constexpr std::uint16_t DATABITS_8 = 0x8;
inline constexpr std::uint16_t DATABITS_16 = 0x10;
inline constexpr std::uint16_t DATABITS_16X = 0x20;

// Settable stop bits and parity (one mask).
inline constexpr std::uint16_t STOPBITS_10 = 0x1;
inline constexpr std::uint16_t STOPBITS_15 = 0x2;
inline constexpr std::uint16_t STOPBITS_20 = 0x4;
// Parity starts at bit 8, clear of the stop bits in the low bits, so one 16-bit word holds both:
// STOPBITS_10 | PARITY_NONE is 0x101.
inline constexpr std::uint16_t PARITY_NONE = 0x100;
inline constexpr std::uint16_t PARITY_ODD = 0x200;
inline constexpr std::uint16_t PARITY_EVEN = 0x400;
inline constexpr std::uint16_t PARITY_MARK = 0x800;
inline constexpr std::uint16_t PARITY_SPACE = 0x1000;

// --- purge and line functions ---------------------------------------------------------------
inline constexpr std::uint32_t PURGE_TXABORT = 0x1;
// The ABORT bits end pending operations and the CLEAR bits empty the buffers. They combine:
// PURGE_RXABORT | PURGE_RXCLEAR, 0xA, does both for the receive side.
inline constexpr std::uint32_t PURGE_RXABORT = 0x2;
inline constexpr std::uint32_t PURGE_TXCLEAR = 0x4;
inline constexpr std::uint32_t PURGE_RXCLEAR = 0x8;

// EscapeCommFunction codes.
inline constexpr std::uint32_t SETXOFF = 1;
inline constexpr std::uint32_t SETXON = 2;
// The codes are plain numbers and must not be joined: SETXOFF | SETXON would be 3, which is
// SETRTS. Each line change takes its own call.
inline constexpr std::uint32_t SETRTS = 3;
inline constexpr std::uint32_t CLRRTS = 4;
inline constexpr std::uint32_t SETDTR = 5;
inline constexpr std::uint32_t CLRDTR = 6;
inline constexpr std::uint32_t SETBREAK = 8;
inline constexpr std::uint32_t CLRBREAK = 9;

// --- message boxes ----------------------------------------------------------------------------
inline constexpr std::uint32_t MB_OK = 0x0;
inline constexpr std::uint32_t MB_OKCANCEL = 0x1;
inline constexpr std::uint32_t MB_ABORTRETRYIGNORE = 0x2;
inline constexpr std::uint32_t MB_YESNOCANCEL = 0x3;
inline constexpr std::uint32_t MB_YESNO = 0x4;
inline constexpr std::uint32_t MB_RETRYCANCEL = 0x5;
// The button set is a number in the low four bits, so mask first and then compare. Testing single
// bits misleads: MB_YESNOCANCEL, 3, contains the bits of MB_OKCANCEL and MB_ABORTRETRYIGNORE.
inline constexpr std::uint32_t MB_TYPEMASK = 0xF;
inline constexpr std::uint32_t MB_ICONHAND = 0x10;
// Aliases share one value, so a switch over icons can list only one name of each group.
inline constexpr std::uint32_t MB_ICONERROR = MB_ICONHAND;
inline constexpr std::uint32_t MB_ICONSTOP = MB_ICONHAND;
inline constexpr std::uint32_t MB_ICONQUESTION = 0x20;
// 0x30 is also MB_ICONHAND | MB_ICONQUESTION, so an icon too is compared after masking, with
// MB_ICONMASK.
inline constexpr std::uint32_t MB_ICONEXCLAMATION = 0x30;
inline constexpr std::uint32_t MB_ICONWARNING = MB_ICONEXCLAMATION;
inline constexpr std::uint32_t MB_ICONASTERISK = 0x40;
inline constexpr std::uint32_t MB_ICONINFORMATION = MB_ICONASTERISK;
inline constexpr std::uint32_t MB_ICONMASK = 0xF0;
inline constexpr std::uint32_t MB_DEFBUTTON1 = 0x0;
inline constexpr std::uint32_t MB_DEFBUTTON2 = 0x100;
inline constexpr std::uint32_t MB_DEFBUTTON3 = 0x200;
// A style splits into its parts by the three masks: MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2 is
// 0x124, which gives 0x4, 0x20 and 0x100.
inline constexpr std::uint32_t MB_DEFMASK = 0xF00;
// Zero, like MB_OK and MB_DEFBUTTON1: it is what a style without other modality bits means and
// cannot be found with &.
inline constexpr std::uint32_t MB_APPLMODAL = 0x0;
inline constexpr std::uint32_t MB_SYSTEMMODAL = 0x1000;
inline constexpr std::uint32_t MB_TASKMODAL = 0x2000;
inline constexpr std::uint32_t MB_SETFOREGROUND = 0x10000;
inline constexpr std::uint32_t MB_TOPMOST = 0x40000;

// Buttons a message box returns.
inline constexpr int IDOK = 1;
// Results are a numbering of their own, unrelated to the styles: 4 is MB_YESNO as a style but
// IDRETRY as a result.
inline constexpr int IDCANCEL = 2;
inline constexpr int IDABORT = 3;
inline constexpr int IDRETRY = 4;
inline constexpr int IDIGNORE = 5;
inline constexpr int IDYES = 6;
inline constexpr int IDNO = 7;

// --- waits --------------------------------------------------------------------------------------
inline constexpr std::uint32_t WAIT_ABANDONED_0 = 0x80;

// --- virtual keys ------------------------------------------------------------------------------
inline constexpr std::uint32_t VK_LBUTTON = 0x01;
inline constexpr std::uint32_t VK_RBUTTON = 0x02;
inline constexpr std::uint32_t VK_BACK = 0x08;
inline constexpr std::uint32_t VK_TAB = 0x09;
inline constexpr std::uint32_t VK_RETURN = 0x0D;
inline constexpr std::uint32_t VK_SHIFT = 0x10;
inline constexpr std::uint32_t VK_CONTROL = 0x11;
// The Alt key.
inline constexpr std::uint32_t VK_MENU = 0x12;
inline constexpr std::uint32_t VK_PAUSE = 0x13;
inline constexpr std::uint32_t VK_CAPITAL = 0x14;
inline constexpr std::uint32_t VK_ESCAPE = 0x1B;
inline constexpr std::uint32_t VK_SPACE = 0x20;
// Page Up; VK_NEXT is Page Down.
inline constexpr std::uint32_t VK_PRIOR = 0x21;
inline constexpr std::uint32_t VK_NEXT = 0x22;
inline constexpr std::uint32_t VK_END = 0x23;
inline constexpr std::uint32_t VK_HOME = 0x24;
// Key codes are not characters: 0x25 is also the code of '%', and VK_DELETE, 0x2E, that of '.'. Do
// not compare them with character input.
inline constexpr std::uint32_t VK_LEFT = 0x25;
inline constexpr std::uint32_t VK_UP = 0x26;
inline constexpr std::uint32_t VK_RIGHT = 0x27;
inline constexpr std::uint32_t VK_DOWN = 0x28;
inline constexpr std::uint32_t VK_INSERT = 0x2D;
inline constexpr std::uint32_t VK_DELETE = 0x2E;
inline constexpr std::uint32_t VK_APPS = 0x5D;
inline constexpr std::uint32_t VK_NUMPAD0 = 0x60;
// The keypad digits are consecutive, so the digit is the code minus VK_NUMPAD0: 0x65 gives 5.
inline constexpr std::uint32_t VK_NUMPAD9 = 0x69;
inline constexpr std::uint32_t VK_MULTIPLY = 0x6A;
inline constexpr std::uint32_t VK_ADD = 0x6B;
inline constexpr std::uint32_t VK_SEPARATOR = 0x6C;
inline constexpr std::uint32_t VK_SUBTRACT = 0x6D;
inline constexpr std::uint32_t VK_DECIMAL = 0x6E;
inline constexpr std::uint32_t VK_DIVIDE = 0x6F;
inline constexpr std::uint32_t VK_F1 = 0x70;
inline constexpr std::uint32_t VK_F12 = 0x7B;
// Function keys run without a gap from VK_F1, so key n is VK_F1 + n - 1: F5 is 0x74 and F24 is
// 0x87.
inline constexpr std::uint32_t VK_F24 = 0x87;
// The sided codes come in pairs in the order of VK_SHIFT, VK_CONTROL and VK_MENU, so VK_SHIFT +
// (code - VK_LSHIFT) / 2 gives the general key: 0xA3 leads to 0x11, VK_CONTROL.
inline constexpr std::uint32_t VK_LSHIFT = 0xA0;
inline constexpr std::uint32_t VK_RSHIFT = 0xA1;
inline constexpr std::uint32_t VK_LCONTROL = 0xA2;
inline constexpr std::uint32_t VK_RCONTROL = 0xA3;
inline constexpr std::uint32_t VK_LMENU = 0xA4;
inline constexpr std::uint32_t VK_RMENU = 0xA5;

}  // namespace pellard
