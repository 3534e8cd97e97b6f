// The FTP page over the pty to the simulated receiver: what OK writes, the range checks that keep
// the page, and a receiver without an account password.
#include "network_fixture.h"
#include "tessanlib/network/NetworkFTPPP.h"

namespace tessanlib::testing {
namespace {

using namespace tessanlib::network;

// Runs the FTP page on the simulated receiver and compares the commands that OK sends, in their
// exact order. The list here is what an untouched page writes, and the tests derive their
// expectations from it. Writes leaves out the Ethernet page's mode and returns only what was sent
// since the previous call, so several runs can follow one another in a test.
const std::vector<std::wstring> kWrites = {L"set,net/ftp/port,21", L"set,net/ftp/timeout,300",
                                           L"set,net/ftp/login,\"surveyor\"", L"set,net/ftp/passwd,\"ftp-pw\""};

TEST_F(NetworkPageTest, TheFtpPageWritesPortTimeOutAndAccountAndAnEmptyPasswordAsTwoQuotes) {
  EXPECT_EQ(RunPage<CNetworkFTPPP>(true, [](CNetworkFTPPP& page) {
              EXPECT_EQ(page.GetDlgItemText(IDC_FTP_LOGIN), L"surveyor");
              EXPECT_EQ(page.GetDlgItemText(IDC_FTP_PASSWORD), L"ftp-pw");
            }),
            qwl::IDOK);
  EXPECT_EQ(Writes(), kWrites);
  RunPage<CNetworkFTPPP>(true, [](CNetworkFTPPP& page) {
    // 65535 is the highest port the page accepts, so this OK must go through.
    page.SetDlgItemText(IDC_FTP_PORT, L"65535");
    page.SetDlgItemText(IDC_FTP_PASSWORD, L"");
  });
  // The emptied password is still written, as a pair of quotes, and is not left out.
  EXPECT_EQ(Writes(), (std::vector<std::wstring>{L"set,net/ftp/port,65535", L"set,net/ftp/timeout,300",
                                               L"set,net/ftp/login,\"surveyor\"", L"set,net/ftp/passwd,\"\""}));
}

TEST_F(NetworkPageTest, TheFtpPageRefusesNumbersOutOfRangeAndWritesNothing) {
  struct Case {
    qwl::UINT edit;
    const wchar_t* text;
    const wchar_t* box;
  };
  // The port values lie directly outside the range: 0 is one below 1, and 65536 is one above
  // 65535. The time-out is tried only at its lower end.
  for (const Case& c : {Case{IDC_FTP_PORT, L"0", L"between 1 and 65535"}, Case{IDC_FTP_PORT, L"65536", L"between 1 and 65535"},
                        Case{IDC_FTP_TIMEOUT, L"0", L"between 1 and 2147483647"}}) {
    SCOPED_TRACE(c.text);
    // OK brings up the box and leaves the sheet open; RunPage then records stayed and cancels it.
    RunPage<CNetworkFTPPP>(true, [&](CNetworkFTPPP& page) { page.SetDlgItemText(int(c.edit), c.text); }, {{c.box}});
    EXPECT_TRUE(stayed) << "the page keeps the sheet open";
    EXPECT_TRUE(Writes().empty());
    // The box log lasts for the whole test, so it is emptied before the next case.
    env.boxes().Clear();
  }
}

TEST_F(NetworkPageTest, WithoutAnAccountPasswordTheFtpPageHidesItsLineAndSendsThreeCommands) {
  Set(L"net/ftp/passwd", Answer::Missing());
  RunPage<CNetworkFTPPP>(true, [](CNetworkFTPPP& page) {
    EXPECT_FALSE(page.GetDlgItem(IDC_FTP_PASSWORD)->GetStyle() & qwl::WS_VISIBLE);
    EXPECT_FALSE(page.GetDlgItem(IDC_FTP_PASSWORD_LABEL)->GetStyle() & qwl::WS_VISIBLE);
  });
  // The range ends before the fourth element, so port, time-out and login remain and the password
  // write is gone.
  EXPECT_EQ(Writes(), (std::vector<std::wstring>(kWrites.begin(), kWrites.begin() + 3)));
}

}  // namespace
}  // namespace tessanlib::testing
