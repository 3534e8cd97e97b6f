// The UHF radios written and commanded by their real drivers against the simulated dialect radio
// over a pty: the exact command log, the host following a new rate, the receive-only radio that
// never follows, and the factory reset and the channel-file upload.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "corvel/IPropertyNote.h"
#include "pellard/exception.h"
#include "sendrel/library.h"
#include "dialect/dialect_rig.h"

namespace {

using corvel::ONDREL_RX_UHF::COndrelRxModem;
using corvel::VIMBRA_UHF::CVimbraModem;
using ferrox::test::DialectRig;

// Sets a value the way an editor does, through the property, and passes on whether it was
// accepted, so a rejected choice stops the test before the write. Settings with options take the
// code, not the shown text: 2 for the baud rate reads back as 38400. The fixed locale keeps
// conversions independent of the machine.
bool UhfWriteChoose(const std::shared_ptr<corvel::IPropertySet>& set, const wchar_t* id, const pellard::Variant& value) {
  return set->GetItemById(id)->SetValue(value, pellard::LCID_EN_US);
}

TEST(VimbraUhfWrite, EverySettingThenThePortLastAndTheHostFollows) {
  DialectRig<CVimbraModem> rig("VIMBRA_UHF");
  const auto set = rig.Read();
  ASSERT_TRUE(UhfWriteChoose(set, L"Baud Rate, baud", pellard::Variant::Int(2)));
  ASSERT_TRUE(UhfWriteChoose(set, L"Flow Control", pellard::Variant::Bool(true)));
  // Goes out as "sltxadr,FF": the 0x and the leading zeros are dropped and the digits are upper
  // case.
  ASSERT_TRUE(UhfWriteChoose(set, L"Satel TX1 Address, hex", pellard::Variant(L"0x00ff")));
  const std::size_t from = rig.Radio().Commands().size();
  rig.Write(set);
  // Settings that were not touched are written as well, with the values just read. Of the 24
  // commands of the read three have no counterpart here: the two queries getdclf and getmdmode,
  // and the read-only callsign. The rate stands near the end because it changes the line the other
  // commands travel on.
  const std::vector<std::string> expected = {
      "set,modem/uhf/spacing,1",     "set,modem/uhf/scr,0",         "set,modem/uhf/fec,1",
      "set,modem/uhf/checkcrcenbl,1", "set,modem/uhf/slfec,0",      "set,modem/uhf/slcheckcrc,1",
      "set,modem/uhf/slnetworkid,1A2B", "set,modem/uhf/slenbltxadr,0", "set,modem/uhf/sltxadr,FF",
      "set,modem/uhf/sltxsecadr,2",  "set,modem/uhf/slenblrxadr,0", "set,modem/uhf/slrxadr,3",
      "set,modem/uhf/slrxsecadr,4",  "set,modem/uhf/chrx,1",        "set,modem/uhf/chtx,1",
      "set,modem/uhf/type,1",        "set,modem/uhf/mprot,1",       "set,modem/uhf/lpower,2",
      "set,modem/uhf/slmode,0",      "set,modem/uhf/brport0,2",     "set,modem/uhf/rtscts0,1"};
  EXPECT_EQ(rig.CommandsFrom(from), expected);
  // HostRate is the computer's side of the line and Rate, below, the radio's. Both must reach
  // 38400 for the next read to get answers.
  EXPECT_EQ(rig.modem.Wire().HostRate(), 38400u);
  // The radio runs at its new rate 100 ms after its answer; the link still reads.
  const auto again = rig.Read();
  EXPECT_EQ(rig.modem.Wire().Rate(), 38400u);
  EXPECT_EQ(ferrox::test::TextOf(again, L"Baud Rate, baud"), L"38400");
  EXPECT_EQ(ferrox::test::TextOf(again, L"Flow Control"), L"RTS/CTS");
}

// The port's own rate after each write; 14400 (which a pty's line cannot run) last.
TEST(VimbraUhfWrite, TheHostMeetsTheRadioAtTheRateWritten) {
  DialectRig<CVimbraModem> rig("VIMBRA_UHF");
  // Pairs of the code written and the rate the port must end at. Every round begins with a read at
  // the rate the round before left, so a host that failed to follow breaks there too; after 14400
  // no further read is needed.
  const std::pair<int, unsigned> cases[] = {{0, 115200}, {4, 9600}, {8, 14400}};
  for (const auto& [code, rate] : cases) {
    const auto set = rig.Read();
    ASSERT_TRUE(UhfWriteChoose(set, L"Baud Rate, baud", pellard::Variant::Int(code)));
    rig.Write(set);
    pellard::Variant baud;
    // Asks the port's own settings rather than the wire, because the pty's line cannot show 14400.
    ASSERT_TRUE(rig.port->GetSettings()->GetValueById(L"BaudRate", &baud));
    EXPECT_EQ(baud.ulVal(), rate) << code;
  }
}

TEST(VimbraUhfWrite, ARefusedSettingEndsTheWriteAndTheHostStays) {
  DialectRig<CVimbraModem> rig("VIMBRA_UHF");
  const auto set = rig.Read();
  // A new rate is chosen so that the host would have something to follow if the write wrongly ran
  // to its end.
  ASSERT_TRUE(UhfWriteChoose(set, L"Baud Rate, baud", pellard::Variant::Int(2)));
  std::string error;
  // The fault names the command without its value and still strikes "set,modem/uhf/lpower,2".
  // lpower is sent before brport0, so the radio never receives the new rate and the host has to
  // stay at 9600.
  rig.Radio().SetFaults({*ferrox::sim::ParseModemFault("error:Error: 9@set,modem/uhf/lpower", error)});
  std::string outcome;
  rig.clock->Idle([&] {
    try {
      rig.driver->WriteParameters(set);
    } catch (const pellard::CCommException& e) {
      outcome = e.GetReply().toUtf8() + " | " + e.GetCommand().toUtf8();
    }
  });
  // The exception carries the radio's reply and the full command, value included, so the user can
  // be told which setting was refused.
  EXPECT_EQ(outcome, "Error: 9 | set,modem/uhf/lpower,2");
  EXPECT_EQ(rig.modem.Wire().HostRate(), 9600u);
}

TEST(VimbraUhfWrite, BeforeAnyReadAWriteSendsNothing) {
  DialectRig<CVimbraModem> rig("VIMBRA_UHF");
  const std::size_t from = rig.Radio().Commands().size();
  // The driver has read nothing and the set is empty; the write must return without an error and
  // without a command.
  rig.Write(std::make_shared<corvel::CPropertySet>());
  EXPECT_TRUE(rig.CommandsFrom(from).empty());
}

TEST(OndrelRxUhfWrite, TheRateGoesLastAndTheHostNeverFollows) {
  DialectRig<COndrelRxModem> rig("ODC_RX_UHF");
  const auto set = rig.Read();
  ASSERT_TRUE(UhfWriteChoose(set, L"Baud Rate, baud", pellard::Variant::Int(2)));
  const std::size_t from = rig.Radio().Commands().size();
  rig.Write(set);
  const auto commands = rig.CommandsFrom(from);
  ASSERT_GE(commands.size(), 2u);
  EXPECT_EQ(commands.front(), "set,modem/uhf/spacing,1");
  // Same two-step ending as the Vimbra radio, rate and then flow control, but under the modem/dev
  // keys.
  EXPECT_EQ(commands[commands.size() - 2], "set,modem/dev/rateport,2");
  EXPECT_EQ(commands.back(), "set,modem/dev/defertscts,0");
  // A host that followed here would lose the radio, which still answers at 9600; the read below
  // works because neither side has moved.
  EXPECT_EQ(rig.modem.Wire().HostRate(), 9600u);
  // The radio takes its new rate at its next restart: until then it still talks at the old one.
  const auto again = rig.Read();
  // The value read is the stored rate, not the one the line is running at.
  EXPECT_EQ(ferrox::test::TextOf(again, L"Baud Rate, baud"), L"38400");
  // The row says so, through the reads, until a write that changes no rate.
  const auto* note = dynamic_cast<const corvel::IPropertyNote*>(again->GetItemById(L"Baud Rate, baud").get());
  ASSERT_NE(note, nullptr);
  EXPECT_EQ(note->GetNote(), L"takes effect when the radio restarts");
  // The set now holds the 38400 that was just read, so this write changes no rate and the note is
  // cleared.
  rig.Write(again);
  EXPECT_EQ(note->GetNote(), L"");
}

TEST(OndrelRxUhfRead, TheTransmitSettingsOfTheReceiverAreReadOnly) {
  DialectRig<COndrelRxModem> rig("ODC_RX_UHF");
  const auto set = rig.Read();
  for (const wchar_t* id : {L"TX Frequency, MHz", L"Power, mW", L"Satel TX Addressing", L"Satel TX1 Address, hex",
                            L"Satel TX2 Address, hex"}) {
    // An assertion, because the next line calls through the item.
    ASSERT_TRUE(set->GetItemById(id)) << id;
    EXPECT_EQ(set->GetItemById(id)->GetAccess(), corvel::CProperty::ACCESS_READ_ONLY) << id;
  }
  // The counterpart: receiving is still configurable, so the lock covers the transmit side and not
  // the frequencies as such.
  EXPECT_EQ(set->GetItemById(L"RX Frequency, MHz")->GetAccess(), corvel::CProperty::ACCESS_FULL);
  // None of them goes out.
  const std::size_t from = rig.Radio().Commands().size();
  rig.Write(set);
  for (const std::string& command : rig.CommandsFrom(from)) {
    for (const char* key : {"chtx", "lpower", "slenbltxadr", "sltxadr", "sltxsecadr"}) {
      // The slash before and the comma after make the whole key match, as "/chtx," does in
      // "set,modem/uhf/chtx,1", and not a part of a longer one.
      EXPECT_EQ(command.find(std::string("/") + key + ","), std::string::npos) << command;
    }
  }
}

// --- commands --------------------------------------------------------------------------------------

std::shared_ptr<corvel::IPropertySet> FileArgument(const pellard::Variant& value) {
  // The property takes its type from the value, so a test can also pass an argument of the wrong
  // type, such as text where bytes are expected.
  auto set = std::make_shared<corvel::CPropertySet>();
  set->Add(std::make_shared<corvel::CProperty>(L"File", 0, value.vt(), 0, 0, value));
  return set;
}
// Copies by length, so a zero byte inside the text reaches the driver.
pellard::Variant Bytes(const std::string& text) { return pellard::Variant::Blob(pellard::ByteArray(text.begin(), text.end())); }

TEST(VimbraUhfCommands, TheListAndTheUploadArgument) {
  DialectRig<CVimbraModem> rig("VIMBRA_UHF");
  std::shared_ptr<corvel::IPropertySet> list, arguments;
  rig.clock->Idle([&] {
    // Without a name the call lists the commands; with a name but no arguments, as on the next
    // line, it describes the arguments that command wants. The command itself is not run.
    list = rig.driver->EscapeFunction(nullptr, nullptr, nullptr);
    arguments = rig.driver->EscapeFunction(L"UploadFile", nullptr, nullptr);
  });
  ASSERT_EQ(list->GetCount(), 2u);
  EXPECT_EQ(std::wstring(list->GetItem(0)->GetId()), L"FactoryReset");
  EXPECT_EQ(std::wstring(list->GetItem(1)->GetId()), L"UploadFile");
  ASSERT_EQ(arguments->GetCount(), 1u);
  const auto file = arguments->GetItem(0);
  EXPECT_EQ(std::wstring(file->GetId()), L"File");
  // An array of bytes: the caller passes the file's content, not its path.
  EXPECT_EQ(file->GetVarType(), pellard::VT_ARRAY | pellard::VT_UI1);
  EXPECT_EQ(std::wstring(file->GetFileExt()), L".dclf");
  EXPECT_EQ(file->GetFileFilter(), corvel::LoadSendrelString(116));
}

TEST(VimbraUhfCommands, FactoryResetRestartsTheRadio) {
  DialectRig<CVimbraModem> rig("VIMBRA_UHF");
  // Starts at a value the driver does not report, so a flag that was left unset would show.
  int reboot = -1;
  // Starts as a real set, so the null found below must come from the call.
  std::shared_ptr<corvel::IPropertySet> result = std::make_shared<corvel::CPropertySet>();
  rig.clock->Idle([&] { result = rig.driver->EscapeFunction(L"FactoryReset", std::make_shared<corvel::CPropertySet>(), &reboot); });
  EXPECT_EQ(reboot, 1);
  EXPECT_FALSE(result);
  EXPECT_EQ(rig.Radio().Commands().back(), "set,modem/uhf/default");
  // The restart drops the radio out of command mode, which is why the caller is told through the
  // reboot flag.
  EXPECT_FALSE(rig.Radio().InCommandMode());
}

TEST(VimbraUhfCommands, AChannelFileGoesAsOneLineAndBadFilesAreRefused) {
  DialectRig<CVimbraModem> rig("VIMBRA_UHF");
  // The text form the channel-file editor saves: hexadecimal, one trailing CR LF allowed.
  const std::string hex = "44434C4601010000000000000000000000000000000000000000";
  struct Case {
    pellard::Variant file;
    std::string outcome;
    std::string sent;
  };
  // The first two are accepted: one CR LF at the end is cut off, and an empty file sends the
  // command with nothing after the comma. The rest are refused with 87, Windows'
  // ERROR_INVALID_PARAMETER: text instead of bytes, a line break in the middle, a zero byte, and a
  // lone LF. The zero-byte literal is split so that the 43 is not read as part of the octal
  // escape; its length is 2 + 1 + 2 = 5.
  const Case cases[] = {
      {Bytes(hex + "\r\n"), "ok", "set,modem/uhf/loadcf," + hex},
      {Bytes(""), "ok", "set,modem/uhf/loadcf,"},
      {pellard::Variant(L"4443"), "win 87", ""},
      {Bytes("4443\r\n4C46"), "win 87", ""},
      {Bytes(std::string("44\0" "43", 5)), "win 87", ""},
      {Bytes("4443\n"), "win 87", ""},
  };
  for (const Case& c : cases) {
    // Noted for each case, so that what an earlier case sent does not count for this one.
    const std::size_t from = rig.Radio().Commands().size();
    int reboot = -1;
    std::string outcome = "ok";
    std::shared_ptr<corvel::IPropertySet> result;
    rig.clock->Idle([&] {
      try {
        result = rig.driver->EscapeFunction(L"UploadFile", FileArgument(c.file), &reboot);
      } catch (const pellard::CWinException& e) {
        outcome = "win " + std::to_string(e.GetErrorCode());
      }
    });
    EXPECT_EQ(outcome, c.outcome) << c.sent;
    const auto sent = rig.CommandsFrom(from);
    if (c.sent.empty()) {
      // A refused file must be caught before the line is used. The message is evaluated on failure
      // alone, so front() is not called on an empty list.
      EXPECT_TRUE(sent.empty()) << sent.front();
    } else {
      EXPECT_EQ(sent, std::vector<std::string>{c.sent});
      EXPECT_EQ(reboot, 0);
      // A finished upload returns an empty set and asks for no restart, where the factory reset
      // returns null and does.
      ASSERT_TRUE(result);
      EXPECT_EQ(result->GetCount(), 0u);
    }
  }
  // The empty file was the last one to go out; the refused ones after it left the radio's upload
  // as it was.
  EXPECT_EQ(rig.Radio().LastUpload(), "");
  // The next read asks the radio for its channels again.
  const std::size_t from = rig.Radio().Commands().size();
  rig.Read();
  EXPECT_EQ(rig.CommandsFrom(from).front(), "print,modem/uhf/getdclf");
}

}  // namespace
