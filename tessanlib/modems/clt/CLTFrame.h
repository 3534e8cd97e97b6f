// CCLTFrame: what the command-line tools share. An outside caller runs a tool with a map of
// one-letter arguments and reads back an exit code; the tools show no error boxes of their own,
// so the exit code (one table for all tools) is the whole report.
//
// The steps, in the order the tools use them:
//   PortName     the handheld's serial port from "p": the device prefix "\\.\" put in front unless
//                the value holds it already; "\\.\COM1" without "p" (keys match exactly: "P" is
//                not "p");
//   OpenPort     the port's address (exit code 3 when none is made) and the port (5 when it cannot
//                be created or opened);
//   Connect      the receiver detected on the port without error boxes of the detection, created
//                and opened (6; 4 when the user cancelled the detection);
//   ConnectModem the modem detected on the port (an external modem) or behind the receiver's port
//                (first connected as above; the receiver's path gives the port), then created and
//                opened: 4 when the user cancelled its detection; any other failure 1 for an
//                external modem and 6 for one inside the receiver;
//   Release      the modem (closed with false: out of command mode, the port's settings back),
//                the receiver, then the port, dropped (each closes with its last owner);
//   Run          the body under the failure handler: a pellard::CStdException (Fail raises one
//                after setting its code) sets exit code 1 unless a code is set, releases, and
//                gives the result 3; a body that returns gives 1.
//
// Thread safety: the caller's UI thread; one run at a time.
#pragma once

#include <corvel/IDeviceDescription.h>
#include <corvel/IModem.h>
#include <corvel/IPort.h>
#include <corvel/IReceiver.h>
#include <pellard/ustring.h>

#include <functional>
#include <map>
#include <memory>
#include <optional>

namespace qwl {
class Window;
}

namespace tessanlib::clt {

using Arguments = std::map<pellard::ustring, pellard::ustring>;

enum EExitCode : int {
  EXIT_SUCCESS_CODE = 0,
  EXIT_FAILED = 1,
  EXIT_NO_ADDRESS = 3,
  EXIT_CANCELLED = 4,
  EXIT_NO_PORT = 5,
  EXIT_NO_RECEIVER = 6,
  EXIT_MODEM_NOT_DETECTED = 7,
  EXIT_SCRIPT_MISSING = 10,
  EXIT_NO_SCRIPT_ARGUMENT = 11,
  EXIT_NOT_SOREN2 = 9,
  EXIT_RAM_IMAGE_MISSING = 100,
  EXIT_FLASH_IMAGE_MISSING = 101,
  EXIT_RADIO_FILE_MISSING = 200,
  EXIT_RADIO_FILE_WRONG_KIND = 201,
  EXIT_TEMPLATES_NOT_LOADED = 300,
  EXIT_NO_MATCHING_TEMPLATE = 301,
  EXIT_SEVERAL_TEMPLATES = 302,
  EXIT_FIRMWARE_MISSING = 500,
};

// The launchers' results of a tool without a window of its own.
inline constexpr int kRunDone = 1;
inline constexpr int kRunFailed = 3;

inline constexpr wchar_t kDevicePrefix[] = L"\\\\.\\";

class CCLTFrame {
 public:
  CCLTFrame(qwl::Window* parent, int& exitCode, const Arguments& arguments);
  ~CCLTFrame();
  CCLTFrame(const CCLTFrame&) = delete;
  CCLTFrame& operator=(const CCLTFrame&) = delete;

  // The value of key, none when absent (used as given, no trimming).
  std::optional<pellard::ustring> Argument(const wchar_t* key) const;
  // The value of key as a decimal integer (no locale); 0 when absent or not a number.
  int Number(const wchar_t* key) const;
  pellard::ustring PortName() const;
  void OpenPort();
  void Connect();
  // receiverPort: the modem is inside the receiver on that port (DEV_NULL for a path the port
  // table does not know); none: it is on the handheld's port.
  void ConnectModem(std::optional<int> receiverPort);
  void Release();
  int Run(const std::function<void()>& body);
  // Sets the exit code and raises, to reach Run's handler.
  [[noreturn]] void Fail(int exitCode);

  qwl::Window* Parent() const { return m_parent; }
  int& ExitCode() { return m_exitCode; }
  const std::shared_ptr<corvel::IPort>& Port() const { return m_port; }
  const std::shared_ptr<corvel::IReceiver>& Receiver() const { return m_receiver; }
  const std::shared_ptr<corvel::IModem>& Modem() const { return m_modem; }

 private:
  qwl::Window* m_parent;
  int& m_exitCode;
  const Arguments& m_arguments;
  std::shared_ptr<corvel::IPort> m_port;
  std::shared_ptr<corvel::IReceiver> m_receiver;
  std::shared_ptr<corvel::IModem> m_modem;
};

}  // namespace tessanlib::clt
