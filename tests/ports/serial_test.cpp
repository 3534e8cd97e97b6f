// The serial driver on a pseudo-terminal: settings as termios sees them, refused settings, the
// settings set, escape functions without modem lines, and port names.
#include <fcntl.h>
#include <grp.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

#include "corvelport/portname.h"
#include "corvelport/pty.h"
#include "corvelport/serialconfig.h"
#include "corvelport/serialport.h"
#include "port_test_util.h"
#include "rcvlib/props/property.h"
#include "rcvlib/props/propertyset.h"

namespace ferrox::test::ports {
namespace {

using corvel::CProperty;
using corvel::CPropertySet;
using corvel::IPort;
using corvel::IPortAddr;
using pellard::Variant;

class PtySerial : public ::testing::Test {
 protected:
  // Each test starts with an open port; one that needs it closed closes it itself.
  void SetUp() override { port->Open(); }
  void TearDown() override { port->Close(); }

  // Asks the port for a new set on each call, so it shows what the port has kept and not what a
  // test changed in its own copy. The conversion lets narrow fields such as ByteSize, a VT_UI1, be
  // compared as 32-bit numbers.
  std::uint32_t SettingUi4(const char* id) {
    Variant v;
    EXPECT_TRUE(port->GetSettings()->GetValueById(pellard::ustring::fromUtf8(id), &v));
    EXPECT_TRUE(pellard::VariantChangeType(pellard::LCID_EN_US, pellard::VT_UI4, v, 0));
    return v.ulVal();
  }

  // The port's initializer reads the slave path, so pty has to be declared before port.
  corvel::CPty pty;
  corvel::IPortPtr port =
      IPort::CreateInstance(IPortAddr::CreateInstance_Serial(pellard::ustring::fromUtf8(pty.SlavePath())));
};

TEST_F(PtySerial, SettingsShowUpInTheTerminalAttributesOfTheMaster) {
  auto settings = port->GetSettings();
  // The forms the detectors write: numbers as VT_INT or VT_UI4, flags as VT_BOOL.
  ASSERT_TRUE(settings->SetValueById(L"BaudRate", Variant(38400u)));
  ASSERT_TRUE(settings->SetValueById(L"ByteSize", Variant::Int(7)));
  ASSERT_TRUE(settings->SetValueById(L"Parity", Variant::Int(2)));
  ASSERT_TRUE(settings->SetValueById(L"StopBits", Variant::Int(0)));
  ASSERT_TRUE(settings->SetValueById(L"fOutxCtsFlow", Variant(true)));
  ASSERT_TRUE(settings->SetValueById(L"fRtsControl", Variant::Int(2)));
  // Until this call the changes exist only in the caller's set; the port applies them together.
  port->SetSettings(settings);

  // On Linux the master descriptor reports the attributes of the slave side, so this sees what the
  // driver set on its own descriptor.
  const termios t = pty.GetAttributes();
  EXPECT_EQ(cfgetospeed(&t), static_cast<speed_t>(B38400));
  EXPECT_EQ(cfgetispeed(&t), static_cast<speed_t>(B38400));
  EXPECT_TRUE(t.c_cflag & CRTSCTS);
  // Parity 2 leaves PARODD clear, while 1 sets it further down. PARENB cannot tell them apart
  // here, because the pty drops it.
  EXPECT_FALSE(t.c_cflag & PARODD) << "even parity";
  EXPECT_FALSE(t.c_cflag & CMSPAR);
  EXPECT_FALSE(t.c_cflag & CSTOPB);
  EXPECT_FALSE(t.c_lflag & (ICANON | ECHO)) << "raw mode";
  // Linux gives every pseudo-terminal CS8 without parity, whatever was set: a pty has no line.
  EXPECT_EQ(t.c_cflag & (CSIZE | PARENB), static_cast<tcflag_t>(CS8));

  // The terminal reports CS8 without parity, yet the port still answers 7 and 2: its settings come
  // from what it was given, not from reading the terminal back.
  EXPECT_EQ(SettingUi4("BaudRate"), 38400u);
  EXPECT_EQ(SettingUi4("ByteSize"), 7u);
  EXPECT_EQ(SettingUi4("Parity"), 2u);
  EXPECT_EQ(SettingUi4("fRtsControl"), 2u);

  // The other direction of each bit the pty keeps.
  ASSERT_TRUE(settings->SetValueById(L"BaudRate", Variant(9600u)));
  ASSERT_TRUE(settings->SetValueById(L"Parity", Variant::Int(1)));
  ASSERT_TRUE(settings->SetValueById(L"StopBits", Variant::Int(1)));  // one and a half: two
  ASSERT_TRUE(settings->SetValueById(L"fOutxCtsFlow", Variant(false)));
  ASSERT_TRUE(settings->SetValueById(L"fRtsControl", Variant::Int(1)));
  port->SetSettings(settings);
  const termios u = pty.GetAttributes();
  EXPECT_EQ(cfgetospeed(&u), static_cast<speed_t>(B9600));
  EXPECT_FALSE(u.c_cflag & CRTSCTS);
  EXPECT_TRUE(u.c_cflag & PARODD);
  EXPECT_TRUE(u.c_cflag & CSTOPB);
}

TEST_F(PtySerial, ARateOutsideTheStandardTableGoesThroughTermios2) {
  auto settings = port->GetSettings();
  // 14400 has no B constant in termios, so cfgetospeed cannot be compared with one. The speed is
  // read as a plain number from the master instead.
  ASSERT_TRUE(settings->SetValueById(L"BaudRate", Variant(14400u)));
  ASSERT_TRUE(settings->SetValueById(L"Parity", Variant::Int(3)));  // mark
  port->SetSettings(settings);
  EXPECT_EQ(corvel::detail::GetActualSpeed(pty.MasterFd()), 14400u);
  const termios t = pty.GetAttributes();
  // Mark parity is PARODD together with CMSPAR; CMSPAR alone would be space parity.
  EXPECT_EQ(t.c_cflag & (PARODD | CMSPAR), static_cast<tcflag_t>(PARODD | CMSPAR));
  EXPECT_EQ(SettingUi4("BaudRate"), 14400u);
}

TEST_F(PtySerial, AnUnsupportedRateOrFormatRaises87AndChangesNothing) {
  // Puts the port at 38400, away from its initial 9600, so that a refused call which reset the
  // rate would be noticed at the end.
  auto good = port->GetSettings();
  ASSERT_TRUE(good->SetValueById(L"BaudRate", Variant(38400u)));
  port->SetSettings(good);

  struct Case {
    const wchar_t* id;
    Variant value;
  };
  // Covers a rate that is not offered, a zero rate, numbers just outside a field's range, and a
  // text that is no number.
  const Case cases[] = {{L"BaudRate", Variant(12345u)}, {L"BaudRate", Variant::Int(0)},
                        {L"ByteSize", Variant::Int(9)}, {L"Parity", Variant::Int(5)},
                        {L"StopBits", Variant::Int(3)}, {L"fDtrControl", Variant::Int(3)},
                        {L"BaudRate", Variant(L"fast")}};
  for (const Case& c : cases) {
    // A free property, as a settings text or another writer may hand over.
    auto set = std::make_shared<CPropertySet>();
    // The port's own set refuses such values in SetValueById, so they would never reach
    // SetSettings that way. A property typed after the value itself carries them there and tests
    // the port's own check.
    set->Add(std::make_shared<CProperty>(c.id, CProperty::ACCESS_FULL, c.value.vt(), 0, 0, c.value));
    EXPECT_EQ(CodeOf([&] { port->SetSettings(set); }), 87u) << pellard::ustring(c.id).toUtf8();
  }
  // Checked after all the cases, so no refused set may have left a trace, either in the port's
  // settings or in the terminal.
  EXPECT_EQ(SettingUi4("BaudRate"), 38400u);
  EXPECT_EQ(SettingUi4("ByteSize"), 8u);
  const termios t = pty.GetAttributes();
  EXPECT_EQ(cfgetospeed(&t), static_cast<speed_t>(B38400));
}

TEST_F(PtySerial, TheSettingsSetHasTheDcbFieldsWithFixedTypesAndTheRatesAsOptions) {
  auto settings = port->GetSettings();
  // The order counts as well: item i of the set is compared with row i, so moving a field fails
  // the test just as changing its type does.
  const std::pair<const wchar_t*, pellard::VARTYPE> expected[] = {{L"BaudRate", pellard::VT_UI4},
                                                                  {L"ByteSize", pellard::VT_UI1},
                                                                  {L"Parity", pellard::VT_UI1},
                                                                  {L"StopBits", pellard::VT_UI1},
                                                                  {L"fOutxCtsFlow", pellard::VT_BOOL},
                                                                  {L"fRtsControl", pellard::VT_UI1},
                                                                  {L"fParity", pellard::VT_BOOL},
                                                                  {L"fOutxDsrFlow", pellard::VT_BOOL},
                                                                  {L"fDtrControl", pellard::VT_UI1},
                                                                  {L"fDsrSensitivity", pellard::VT_BOOL},
                                                                  {L"fTXContinueOnXoff", pellard::VT_BOOL},
                                                                  {L"fOutX", pellard::VT_BOOL},
                                                                  {L"fInX", pellard::VT_BOOL},
                                                                  {L"fErrorChar", pellard::VT_BOOL},
                                                                  {L"fNull", pellard::VT_BOOL},
                                                                  {L"fAbortOnError", pellard::VT_BOOL},
                                                                  {L"XonLim", pellard::VT_UI2},
                                                                  {L"XoffLim", pellard::VT_UI2},
                                                                  {L"XonChar", pellard::VT_UI1},
                                                                  {L"XoffChar", pellard::VT_UI1}};
  // Has to be fatal, because the loop below indexes expected with the set's own count.
  ASSERT_EQ(settings->GetCount(), std::size(expected));
  for (unsigned i = 0; i < settings->GetCount(); ++i) {
    auto p = settings->GetItem(i);
    EXPECT_EQ(p->GetId(), expected[i].first);
    EXPECT_EQ(p->GetVarType(), expected[i].second) << p->GetId().toUtf8();
    // The stored value must have the declared type too, not only the property that holds it.
    EXPECT_EQ(p->GetValue().vt(), expected[i].second) << p->GetId().toUtf8();
  }
  auto rate = settings->GetItemById(L"BaudRate");
  EXPECT_EQ(rate->GetKind(), CProperty::KIND_OPTIONS);
  std::vector<std::uint32_t> rates;
  for (unsigned i = 0; i < rate->GetOptions()->GetCount(); ++i)
    rates.push_back(rate->GetOptions()->GetAt(i)->GetValue().ulVal());
  EXPECT_EQ(rates,
            (std::vector<std::uint32_t>{300, 600, 1200, 2400, 4800, 7200, 9600, 14400, 19200, 38400, 56000,
                                        57600, 115200, 128000, 153600, 230400, 256000, 460800, 921600}));
  EXPECT_FALSE(settings->SetValueById(L"BaudRate", Variant(12345u)))
      << "the set itself refuses a rate not offered";
  // Still the initial rate: the refused value changed nothing, and the set was never handed back
  // to the port.
  EXPECT_EQ(corvel::GetPortBaudRate(port), 9600u);
}

// Every set a port hands out is the caller's own, down to the option lists: what one caller
// changes in its set reaches neither the port nor the next caller's set.
TEST_F(PtySerial, EachSettingsSetIsTheCallersOwnDownToItsOptions) {
  auto first = port->GetSettings();
  ASSERT_TRUE(first->SetValueById(L"BaudRate", Variant(115200u)));
  // The cast to the concrete class gives access to GetOptionSet, through which the option list
  // itself can be changed.
  auto rate = std::dynamic_pointer_cast<CProperty>(first->GetItemById(L"BaudRate"));
  auto parity = std::dynamic_pointer_cast<CProperty>(first->GetItemById(L"Parity"));
  auto flag = std::dynamic_pointer_cast<CProperty>(first->GetItemById(L"fOutX"));
  ASSERT_TRUE(rate && parity && flag);
  // Each change aims at a list that might be shared: one more rate in the first set, emptied lists
  // for Parity and fOutX, and one extra field.
  ASSERT_TRUE(rate->GetOptionSet().AddOption(Variant(12345u)));
  parity->GetOptionSet().Reset(pellard::VT_NULL);
  flag->GetOptionSet().Reset(pellard::VT_NULL);
  ASSERT_TRUE(first->Add(std::make_shared<CProperty>(L"Extra", CProperty::ACCESS_FULL, pellard::VT_UI4, 0, 0)));

  const auto second = port->GetSettings();
  // A shared set would count 21 fields with Extra, and a shared rate list 20 options with 12345.
  // The new set has to show 20 and 19.
  EXPECT_EQ(second->GetCount(), 20u);
  EXPECT_EQ(corvel::GetPortBaudRate(port), 9600u);
  EXPECT_EQ(second->GetItemById(L"BaudRate")->GetOptions()->GetCount(), 19u);
  // Would succeed if the option added to the first set had reached this one.
  EXPECT_FALSE(second->SetValueById(L"BaudRate", Variant(12345u)));
  EXPECT_EQ(second->GetItemById(L"Parity")->GetOptions()->GetCount(), 5u);
  EXPECT_EQ(second->GetItemById(L"Parity")->GetValueText(pellard::LCID_EN_US), L"None");
  EXPECT_EQ(second->GetItemById(L"fOutX")->GetOptions()->GetCount(), 2u);
}

TEST_F(PtySerial, APtyHasNoModemLinesSoItsEscapeFunctionsRaise1) {
  EXPECT_EQ(port->GetLineStatus()->GetCount(), 0u);
  // EscapeFunction works in three steps: without a name it lists the functions, with a name and no
  // arguments it returns the arguments to fill in, and with both it carries the function out.
  auto functions = port->EscapeFunction(nullptr, nullptr);
  ASSERT_TRUE(functions);
  ASSERT_EQ(functions->GetCount(), 1u);
  EXPECT_EQ(functions->GetItem(0)->GetId(), L"EscapeCommFunction");

  auto arguments = port->EscapeFunction(L"EscapeCommFunction", nullptr);
  ASSERT_TRUE(arguments);
  ASSERT_TRUE(arguments->GetItem(0));
  EXPECT_EQ(arguments->GetItem(0)->GetVarType(), pellard::VT_UI4);
  ASSERT_TRUE(arguments->SetValue(0, Variant(4u)));  // CLRRTS
  // The value 4 is accepted by the argument set, so the error comes from carrying the function out
  // on a terminal without modem lines. An unknown function name raises the same code.
  EXPECT_EQ(CodeOf([&] { port->EscapeFunction(L"EscapeCommFunction", arguments); }), 1u);
  EXPECT_EQ(CodeOf([&] { port->EscapeFunction(L"NoSuchFunction", nullptr); }), 1u);
  EXPECT_FALSE(arguments->SetValue(0, Variant(7u))) << "only the listed codes are offered";
}

TEST_F(PtySerial, SettingsGivenWhileClosedApplyAtTheNextOpen) {
  // SetUp has opened the port already, so it is closed first. The settings are then given to a
  // closed port and must be kept until Open applies them.
  port->Close();
  auto settings = port->GetSettings();
  ASSERT_TRUE(settings->SetValueById(L"BaudRate", Variant(115200u)));
  port->SetSettings(settings);
  port->Open();
  const termios t = pty.GetAttributes();
  EXPECT_EQ(cfgetospeed(&t), static_cast<speed_t>(B115200));
}

TEST(SerialOpen, AMissingDeviceOrOneThatIsNoTerminalIsRefused) {
  auto missing = IPort::CreateInstance(IPortAddr::CreateInstance_Serial(L"/dev/ttyFERROX-does-not-exist"));
  EXPECT_EQ(CodeOf([&] { missing->Open(); }), 2u);
  EXPECT_FALSE(missing->IsOpen());

  char path[] = "/tmp/ferrox-not-a-device-XXXXXX";
  // Creates an ordinary file, so opening the path finds something, but no device. The missing path
  // above raises 2, this one 87.
  const int fd = ::mkstemp(path);
  ASSERT_GE(fd, 0);
  ::close(fd);
  auto file = IPort::CreateInstance(IPortAddr::CreateInstance_Serial(pellard::ustring::fromUtf8(path)));
  EXPECT_EQ(CodeOf([&] { file->Open(); }), 87u);
  ::unlink(path);

  // /dev/null would pass a check for a character device, so the refusal has to come from a check
  // for a terminal.
  auto notATerminal = IPort::CreateInstance(IPortAddr::CreateInstance_Serial(L"/dev/null"));
  EXPECT_EQ(CodeOf([&] { notATerminal->Open(); }), 87u) << "a character device that is no terminal";
}

TEST(SerialOpen, AnAccessRefusalNamesTheGroupTheUserLacks) {
  // A group of the system that this process is not in (root is in none but its own).
  group* g = ::getgrnam("dialout");
  if (!g) g = ::getgrnam("uucp");
  // The test needs a group this process does not have; without one, or when it is the effective
  // group, there is nothing to show.
  if (!g || ::getegid() == g->gr_gid) GTEST_SKIP() << "no serial-device group to test with";
  char path[] = "/tmp/ferrox-device-XXXXXX";
  const int fd = ::mkstemp(path);
  ASSERT_GE(fd, 0);
  ::close(fd);
  // An owner of -1 leaves the owner as it is. Giving a file to a group one is not in takes
  // privilege, so an ordinary user ends up in the skip.
  if (::chown(path, static_cast<uid_t>(-1), g->gr_gid) != 0) {
    ::unlink(path);
    GTEST_SKIP() << "cannot give the file to the group";
  }
  // Built while the file still exists; the file is then removed before any later skip or failure
  // can leave the test.
  const std::string hint = corvel::detail::AccessHint(path).toUtf8();
  ::unlink(path);
  gid_t groups[64];
  const int n = ::getgroups(64, groups);
  // getgroups returns -1 on failure, for instance with more than 64 groups. Taking at least 0
  // makes the searched range empty then, instead of letting it end before the array.
  const bool member = std::find(groups, groups + std::max(n, 0), g->gr_gid) != groups + std::max(n, 0);
  if (member) GTEST_SKIP() << "the user is in the group";
  EXPECT_NE(hint.find(std::string("\"") + g->gr_name + "\""), std::string::npos) << hint;
  EXPECT_NE(hint.find("not in the group"), std::string::npos) << hint;
}

TEST(PortNames, NamesResolveToDevicePathsAndUncheckedNamesAreRefused) {
  // The second key is in lower case with a colon, while the case below asks for "com4", so keys
  // and names have to be brought to one form before they are compared.
  corvel::SetComPortTable({{L"COM3", "/dev/ttyUSB1"}, {L"com4:", "/dev/pts/7"}});
  struct Case {
    const wchar_t* name;
    const char* path;  // null: refused with 87
  };
  // Without a table entry the COM number less one gives the ttyS number: COM1 is ttyS0 and COM12
  // is ttyS11. COM3 would be ttyS2, but its entry wins. The device prefix and outer blanks are
  // dropped, and a bare name is looked up under /dev. An empty name, a relative path with a slash
  // or a ".." part is refused.
  const Case cases[] = {
      {L"\\\\.\\COM3", "/dev/ttyUSB1"},
      {L"COM3:", "/dev/ttyUSB1"},
      {L"com4", "/dev/pts/7"},
      {L"\\\\.\\COM1", "/dev/ttyS0"},
      {L"COM12", "/dev/ttyS11"},
      {L"\\\\.\\/dev/pts/4", "/dev/pts/4"},
      {L"/dev/serial/by-id/usb-FTDI_FT232R-if00-port0", "/dev/serial/by-id/usb-FTDI_FT232R-if00-port0"},
      {L" /dev/ttyACM0 ", "/dev/ttyACM0"},
      {L"ttyUSB0", "/dev/ttyUSB0"},
      {L"", nullptr},
      {L"\\\\.\\", nullptr},
      {L"../etc/passwd", nullptr},
      {L"/dev/../etc/shadow", nullptr},
      {L"dev/ttyS0", nullptr},
      {L"..", nullptr},
  };
  for (const Case& c : cases) {
    const std::string label = pellard::ustring(c.name).toUtf8();
    if (c.path) {
      EXPECT_EQ(corvel::ResolveSerialDevicePath(c.name), c.path) << label;
    } else {
      EXPECT_EQ(CodeOf([&] { corvel::ResolveSerialDevicePath(c.name); }), 87u) << label;
    }
  }
  // The table outlives the test, so it is emptied for later tests in the same process.
  corvel::SetComPortTable({});
}

}  // namespace
}  // namespace ferrox::test::ports
