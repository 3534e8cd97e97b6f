// The description of a stream's messages, as the server pages and the caster's mountpoints show
// it.
#include <gtest/gtest.h>

#include <clocale>

#include "message_of.h"
#include "tessanlib/ntrip/StreamFormat.h"

namespace {

using corvel::zqv::MSG;
using ferrox::test::M;

pellard::ustring Describe(const std::vector<MSG>& messages) {
  pellard::ustring out;
  GetStreamFormatDescription(messages, out);
  return out;
}

TEST(StreamFormat, EachListDescribesItsFormatsAndDetails) {
  struct Case {
    std::vector<MSG> messages;
    const wchar_t* text;
  };
  // The version shown is the lowest that covers every message: 1004 and 1006 give 3.0, and adding
  // 1077 lifts the whole list to 3.2. Two known formats are both named, but their details shrink
  // to MIX. Messages of an unknown format are listed by the part after the slash, or by the whole
  // name without one, but only beside a known format; alone they leave just the semicolon.
  const Case cases[] = {
      {{}, L";"},
      {{M(L"rtcm3/1004", 1), M(L"rtcm3/1006", 10)}, L"RTCM 3.0;1004(1),1006(10)"},
      {{M(L"rtcm3/1004", 1), M(L"rtcm3/1006", 10), M(L"rtcm3/1077", 1)}, L"RTCM 3.2;1004(1),1006(10),1077(1)"},
      {{M(L"rtcm3/1004", 0.5)}, L"RTCM 3.0;1004(0.5)"},
      {{M(L"rtcm3/1033", 2)}, L"RTCM 3.1;1033(2)"},
      {{M(L"rtcm/18", 1)}, L"RTCM 2.1;18(1)"},
      {{M(L"rtcm/18", 1), M(L"rtcm/23", 5)}, L"RTCM 2.3;18(1),23(5)"},
      {{M(L"rtcm/31", 1)}, L"RTCM 2.2;31(1)"},
      {{M(L"nmea/GGA", 1)}, L"NMEA;GNGGA(1)"},
      {{M(L"cmr/0", 1)}, L"CMR;CMR"},
      {{M(L"cmr/9", 1)}, L"CMR;CMR+"},
      {{M(L"wyn/RT", 1), M(L"wyn/PO", 1)}, L"RAW;ZQV"},
      {{M(L"binex/7f", 1)}, L"BINEX;BINEX"},
      {{M(L"rtcm3/1004", 1), M(L"nmea/GGA", 1)}, L"NMEA,RTCM 3.0;MIX"},
      {{M(L"rtcm3/1004", 1), M(L"jps/ET", 1), M(L"plain", 2)}, L"RTCM 3.0;1004(1),ET(1),plain(2)"},
      {{M(L"jps/ET", 1), M(L"a/b/c", 1)}, L";"},
  };
  for (const Case& c : cases) EXPECT_EQ(Describe(c.messages), c.text) << pellard::ustring(c.text).toUtf8();
}

TEST(StreamFormat, PeriodsAreWrittenTheSameUnderACommaDecimalLocale) {
  const char* before = std::setlocale(LC_NUMERIC, nullptr);
  // Copied at once, because the next setlocale call may overwrite the text the pointer refers to.
  const std::string saved = before ? before : "C";
  if (!std::setlocale(LC_NUMERIC, "de_DE.UTF-8")) GTEST_SKIP() << "no comma-decimal locale installed";
  // The comma also separates the messages, so a period written as 0,5 would break the list. 0.1f
  // is not exactly a tenth, yet must still appear as 0.1.
  EXPECT_EQ(Describe({M(L"rtcm3/1004", 0.5), M(L"rtcm3/1006", 0.1f)}), L"RTCM 3.0;1004(0.5),1006(0.1)");
  // The locale belongs to the whole process; the check above is an EXPECT, so this line is reached
  // even when it fails.
  std::setlocale(LC_NUMERIC, saved.c_str());
}

}  // namespace
