// Values and their receiver text forms: the reply read, the value held, the text sent to the
// receiver and the text shown, under a comma-decimal locale.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "pellard/ustring.h"
#include "support/locale_guard.h"
#include "tessanlib/settingsfile/Helpers.h"
#include "tessanlib/settingsfile/Value.h"

// The converter's names are seen by this file only, not by the next file of a batch.
namespace settings_value_tests {
namespace {

using namespace MIVO2JSON;

// "%f" without the locale (std::to_string would follow the comma-decimal locale).
std::string F(double d) { return pellard::ustring::format(L"%f", d).toUtf8(); }

// The value as one text, whatever its type (what the table compares).
std::string Held(const Value& v) {
  std::string out;
  // The separator goes in only once out holds text, so an empty first item leaves no trace: ""
  // then "b" gives "b", not "|b". An array without items gives "", the same as an empty string.
  auto add = [&](const std::string& s) { out += (out.empty() ? "" : "|") + s; };
  // Count and flags go out in decimal, so a reply's 0xff is compared as 255, and period 0.5 as
  // 0.500000.
  auto message = [](const MessageValue& m) {
    return m.name + "/" + F(m.period) + "/" + F(m.phase) + "/" + std::to_string(m.count) +
           "/" + std::to_string(m.flags);
  };
  switch (v.GetType()) {
    case Boolean: return v.GetBoolean() ? "true" : "false";
    case Integer: return std::to_string(v.GetInteger());
    case Float: return F(v.GetFloat());
    case String:
    case MIVO2JSON::QString: return v.GetString();
    case Message: return message(v.GetMessage());
    case BooleanArray: for (bool b : v.GetBooleans()) add(b ? "true" : "false"); return out;
    case IntegerArray: for (int n : v.GetIntegers()) add(std::to_string(n)); return out;
    case FloatArray: for (double d : v.GetFloats()) add(F(d)); return out;
    case StringArray:
    case MIVO2JSON::QStringArray: for (const auto& s : v.GetStrings()) add(s); return out;
    case MessageArray: for (const auto& m : v.GetMessages()) add(message(m)); return out;
    // Unknown ends here. Its row in the table does not parse, so the table never compares this
    // text.
    default: return "?";
  }
}

TEST(SettingsValue, RepliesValuesTextsSentAndShown) {
  // The guard has to outlive the whole loop. Without an active comma locale the Float rows would
  // pass and prove nothing about the decimal sign, so the test stops instead.
  ferrox::test::CommaLocale comma;
  ASSERT_TRUE(comma.active());
  struct Case {
    ValueType type;
    std::string reply;
    // Used to read the reply and to compose the sent text; the shown text is composed in radix 10
    // whatever stands here.
    int radix;
    bool parses;
    std::string held;   // the value
    std::string sent;   // radix, "on"/"off", not spaced; empty: composes nothing
    std::string shown;  // radix 10, "true"/"false", spaced
  };
  // The numbers at the edges: -1 goes out in radix 16 as its 32-bit pattern FFFFFFFF, 99999999999
  // is held at the int limit 2147483647, and a blank reply reads as 0 while a bare "0x" fails.
  // Radix 8 reads "7" but composes nothing. Held floats have six decimals, so 0.0000004 is
  // compared as 0.000000. In "{a,{b,c},\"d,e\",}" the commas inside braces or quotes do not split
  // and the last comma adds no item, which leaves three.
  const Case cases[] = {
      {Integer, "1F", 16, true, "31", "1F", "31"},
      {Integer, " 0x1F ", 16, true, "31", "1F", "31"},
      {Integer, "-1", 16, true, "-1", "FFFFFFFF", "-1"},
      {Integer, "0x", 16, false, "", "", ""},
      {Integer, "12abc", 10, false, "", "", ""},
      {Integer, "   ", 10, true, "0", "0", "0"},
      {Integer, "+7", 10, true, "7", "7", "7"},
      {Integer, "99999999999", 10, true, "2147483647", "2147483647", "2147483647"},
      {Integer, "-99999999999", 10, true, "-2147483648", "-2147483648", "-2147483648"},
      {Integer, "7", 8, true, "7", "", ""},
      {Float, "3.10", 10, true, "3.100000", "3.1", "3.1"},
      {Float, "100", 10, true, "100.000000", "100.0", "100.0"},
      {Float, "0.0000004", 10, true, "0.000000", "0.0", "0.0"},
      {Float, "-2.5e1", 10, true, "-25.000000", "-25.0", "-25.0"},
      {Float, "1,5", 10, false, "", "", ""},
      {Float, "nan", 10, false, "", "", ""},
      {Float, "inf", 10, false, "", "", ""},
      {Float, "1e300", 10, true, F(1e300), "", ""},
      {Boolean, "ON", 10, true, "true", "on", "true"},
      {Boolean, " off ", 10, true, "false", "off", "false"},
      {Boolean, "yes", 10, false, "", "", ""},
      {String, " \"Base 1\" ", 10, true, "Base 1", "Base 1", "Base 1"},
      // A bare text that would split the command is refused; a quoted one goes escaped.
      {String, "\"Base 1", 10, true, "\"Base 1", "", "\"Base 1"},
      {String, "on;set,/par/lock/elm,77", 10, true, "on;set,/par/lock/elm,77", "", "on;set,/par/lock/elm,77"},
      {String, "a b/c-d.e", 10, true, "a b/c-d.e", "a b/c-d.e", "a b/c-d.e"},
      {MIVO2JSON::QString, "\"a\\\"b\"", 10, true, "a\\\"b", "\"a\\\\\\\"b\"", "\"a\\\"b\""},
      {MIVO2JSON::QString, "x\";set,/par/lock/elm,79", 10, true, "x\";set,/par/lock/elm,79",
       "\"x\\\";set,/par/lock/elm,79\"", "\"x\";set,/par/lock/elm,79\""},
      {Message, "wyn/RT={1.00,0.00,0,0x1}", 10, true, "wyn/RT/1.000000/0.000000/0/1",
       "wyn/RT:{1.000000,0.000000,0,0x1}", "wyn/RT:{1.000000,0.000000,0,0x1}"},
      {Message, " nmea/GGA : {0.5, 0.25,3,0xff} ", 10, true, "nmea/GGA/0.500000/0.250000/3/255",
       "nmea/GGA:{0.500000,0.250000,3,0xff}", "nmea/GGA:{0.500000,0.250000,3,0xff}"},
      {Message, "wyn/RT={1.00,0.00,0, 0x1}", 10, false, "", "", ""},
      {Message, "wyn/RT={1.00,0.00,0}", 10, false, "", "", ""},
      {Message, std::string(130, 'm') + "={1,0,0,0x0}", 10, true,
       std::string(130, 'm') + "/1.000000/0.000000/0/0", "", ""},
      {IntegerArray, "{1, 2 ,3}", 10, true, "1|2|3", "{1,2,3}", "{1, 2, 3}"},
      {IntegerArray, "{}", 10, true, "", "{}", "{}"},
      {IntegerArray, "{1,2", 10, false, "", "", ""},
      {IntegerArray, "{1,x}", 10, false, "", "", ""},
      {StringArray, "{a,}b}", 10, false, "", "", ""},
      {StringArray, "{a,{b,c},\"d,e\",}", 10, true, "a|{b,c}|d,e", "", "{a, {b,c}, d,e}"},
      {StringArray, "{a,b c}", 10, true, "a|b c", "{a,b c}", "{a, b c}"},
      {MIVO2JSON::QStringArray, "{\"a,b\",c}", 10, true, "a,b|c", "{\"a,b\",\"c\"}", "{\"a,b\", \"c\"}"},
      {StringArray, "{\"a,b}", 10, false, "", "", ""},
      {BooleanArray, "{on,OFF}", 10, true, "true|false", "{on,off}", "{true, false}"},
      {FloatArray, "{1.5,2}", 10, true, "1.500000|2.000000", "{1.5,2.0}", "{1.5, 2.0}"},
      {MessageArray, "{rtcm3/1004={1.00,0.00,0,0x0},rtcm3/1006={10.00,0.00,0,0x0}}", 10, true,
       "rtcm3/1004/1.000000/0.000000/0/0|rtcm3/1006/10.000000/0.000000/0/0",
       "{rtcm3/1004:{1.000000,0.000000,0,0x0},rtcm3/1006:{10.000000,0.000000,0,0x0}}",
       "{rtcm3/1004:{1.000000,0.000000,0,0x0}, rtcm3/1006:{10.000000,0.000000,0,0x0}}"},
      {Unknown, "1", 10, false, "", "", ""},
  };
  for (const Case& c : cases) {
    // Names the failing row; the cut at 40 characters keeps the row with the 130-character message
    // name readable.
    SCOPED_TRACE(std::string(GetValueTypeName(c.type)) + " " + c.reply.substr(0, 40));
    Value v(c.type);
    EXPECT_EQ(v.FromReply(c.reply, c.radix, "on", "off"), c.parses);
    // Empty means that no reply was read, not that there is no content: "{}" parses to an array
    // without items, and that value is not empty.
    EXPECT_EQ(v.IsEmpty(), !c.parses);
    EXPECT_EQ(v.GetType(), c.type);
    if (c.parses) { EXPECT_EQ(Held(v), c.held); }
    // Filled beforehand so that a composer which appends, or reports success without assigning,
    // fails the comparison below.
    std::string sent = "old";
    EXPECT_EQ(v.ToCommandText(sent, c.radix, "on", "off", false), !c.sent.empty());
    if (!c.sent.empty()) { EXPECT_EQ(sent, c.sent); }
    std::string shown;
    const bool shows = v.ToCommandText(shown, 10, "true", "false", true);
    // A row without a shown text checks nothing here, neither the result nor the text; the 1e300
    // row is one that parses and is still left open.
    if (!c.shown.empty()) {
      EXPECT_TRUE(shows);
      EXPECT_EQ(shown, c.shown);
    }
  }
}

TEST(SettingsValue, AFailedReplyLeavesTheValueEmptyAndAnEmptyValueComposesNothing) {
  Value v(Integer);
  ASSERT_TRUE(v.FromReply("5", 10, "", ""));
  // The 5 read just before must not survive the failed reply; the getter then gives 0 rather than
  // the old number.
  EXPECT_FALSE(v.FromReply("x", 10, "", ""));
  EXPECT_TRUE(v.IsEmpty());
  EXPECT_EQ(v.GetInteger(), 0);
  // Walks the enum by number, so it covers just the types from Unknown to MessageArray; one
  // numbered outside that range would need its own check.
  for (int type = Unknown; type <= MessageArray; ++type) {
    std::string out;
    EXPECT_FALSE(Value(static_cast<ValueType>(type)).ToCommandText(out, 10, "on", "off", false)) << type;
  }
  // An integer array whose radix cannot be written composes nothing and leaves no text.
  Value list(IntegerArray);
  // Read in radix 10 so that the list itself is good and the radix 8 below is the sole cause of
  // the failure.
  ASSERT_TRUE(list.FromReply("{1,2}", 10, "", ""));
  std::string out = "old";
  EXPECT_FALSE(list.ToCommandText(out, 8, "", "", false));
  EXPECT_TRUE(out.empty());
}

TEST(SettingsValue, SplitBraceListKeepsQuotesBracesAndEscapes) {
  // The old item shows that the split replaces the contents of the vector instead of adding to
  // them.
  std::vector<std::string> items{"stale"};
  // Five items: blanks around an item go, its quotes and braces stay, the two commas in a row give
  // an empty item, and the escaped quote does not end the last item, so its comma does not split.
  ASSERT_TRUE(SplitBraceList(R"(a, {b,c} ,"d,e",,"x\"y,z")", items));
  EXPECT_EQ(items, (std::vector<std::string>{"a", "{b,c}", "\"d,e\"", "", R"("x\"y,z")"}));
  // A closing brace that was never opened fails the whole text, and the "a" before it is not left
  // behind.
  EXPECT_FALSE(SplitBraceList("a}", items));
  EXPECT_TRUE(items.empty());
  // Empty text succeeds with no items, not with one empty item.
  ASSERT_TRUE(SplitBraceList("", items));
  EXPECT_TRUE(items.empty());
}

}  // namespace
}  // namespace settings_value_tests
