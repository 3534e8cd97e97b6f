// Secrets never reach error texts: the redaction table and the device-error exception.
#include <gtest/gtest.h>

#include "pellard/exception.h"
#include "pellard/redact.h"

namespace {

using namespace pellard;

// Checks which paths count as secret and how RedactSecrets puts *** in place of their values, then
// that CCommException masks its texts while keeping the raw command. The last part of the path
// decides, whatever its case: modem/pin is secret, modem/pin/enable is not. Quotes, blanks and a
// closing slash around a path do not matter.
TEST(Redact, SecretPaths) {
  const std::pair<const wchar_t*, bool> cases[] = {
      {L"modem/pin", true},
      {L"/par/net/ftp/passwd", true},
      {L"/app/notif/email/password", true},
      {L"bt/client/pincode", true},
      {L"/app/ntrip/caster/usr/03/passwd", true},
      {L"gsmpin", true},
      {L"GsmPin", true},
      {L"btpin", true},
      {L"net/ftppush/ftppasswd", true},
      {L" \"wlan/ap/passwd/\" ", true},
      {L"net/ftp/user", false},
      {L"modem/pin/enable", false},
      {L"pinmode", false},
      {L"spin", false},
      {L"com/b/var/pass", true},
      {L"bypass", false},
      {L"group/key", false},
      {L"", false},
  };
  for (auto [path, secret] : cases) EXPECT_EQ(IsSecretPath(path), secret) << ustring(path).toUtf8();
}

TEST(Redact, CommandTable) {
  // A null expectation means that the text comes back unchanged, as for a print or a set without a
  // value. In a masked set all that follows the path's comma goes, up to the line end:
  // "se,cr\"et"@5A becomes ***, while \r\n and the next command stay.
  const std::pair<const wchar_t*, const wchar_t*> cases[] = {
      {L"set,modem/pin,1234", L"set,modem/pin,***"},
      {L"SET,/PAR/MODEM/UHF/GSMPIN,\"1234\"", L"SET,/PAR/MODEM/UHF/GSMPIN,***"},
      {L"%sgl?12%set,/par/net/ftp/passwd,\"se,cr\\\"et\"@5A", L"%sgl?12%set,/par/net/ftp/passwd,***"},
      {L"set,bt/client/pincode,\"123456\"\r\nprint,/par/pos\r\n",
       L"set,bt/client/pincode,***\r\nprint,/par/pos\r\n"},
      {L"set,btpin,4321\r\n", L"set,btpin,***\r\n"},
      {L">>set,/app/notif/email/password,pw", L">>set,/app/notif/email/password,***"},
      {L"set,/par/net/ftp/user,\"bob\"", nullptr},
      {L"print,modem/pin", nullptr},
      {L"set,modem/pin", nullptr},
      {L"set,modem/pin,", nullptr},
      {L"reset,modem/pin,1", nullptr},
      {L"AT+CPIN=1234\r", L"AT+CPIN=***\r"},
      {L"at+cpin=\"1234\",\"5678\"", L"at+cpin=***"},
      {L"AT+CPIN?", nullptr},
      {L"AT+CLCK=\"SC\",1,\"1234\"", L"AT+CLCK=\"SC\",1,***"},
      {L"AT+CLCK=\"SC\",2", nullptr},
      {L"AT+CPWD=\"SC\",\"1111\",\"2222\"", L"AT+CPWD=\"SC\",***"},
      {L"BT PIN \"0000\"\r\n", L"BT PIN ***\r\n"},
      {L"set,/par/pos/elm,10", nullptr},
  };
  for (auto [in, out] : cases) EXPECT_EQ(RedactSecrets(in), out ? out : in) << ustring(in).toUtf8();
}

TEST(Redact, DeviceErrorsNeverShowThePinButKeepItRaw) {
  // The PIN stands in the command and again in the device's reply, so both have to be masked
  // before 4711 is gone from the message.
  const CCommException e(PELLARD_HERE, L"ZqvReceiverMate", L"set,/par/modem/pin,\"4711\"",
                         L"ER{set,/par/modem/pin,\"4711\"}", L"Modem");
  const std::string what = e.what();
  EXPECT_EQ(what.find("4711"), std::string::npos) << what;
  EXPECT_EQ(e.GetMessage().find(L"4711"), ustring::npos);
  EXPECT_NE(what.find("Modem"), std::string::npos);
  EXPECT_NE(what.find("set,/par/modem/pin,***"), std::string::npos);
  EXPECT_EQ(e.GetCommand(), L"set,/par/modem/pin,\"4711\"") << "callers that resend need the raw command";
  EXPECT_EQ(e.Clone()->GetMessage(), e.GetMessage());
}

}  // namespace
