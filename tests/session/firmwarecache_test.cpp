// The parameter cache: what replies it keeps, how it answers, what it drops.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "tavrin/firmwarecache.h"

namespace {

using corvel::CFirmwareCache;

// One step against a cache and what it must give.
struct Step {
  // Update, Find and Delete take a whole request such as "list,/par/dev"; Children, Raw and
  // Invalidate take a bare path.
  enum Op { Update, Find, Children, Raw, Invalidate, Delete };
  Op op;
  const wchar_t* arg;
  const wchar_t* reply = nullptr;   // Update: the reply
  bool result = true;               // Update, Find, Children, Delete: the result; Raw: present
  // Null leaves the text unchecked. It must be null for a Raw step whose result is false, since
  // there is then no value to read.
  const wchar_t* expect = nullptr;  // Find: the reply; Children: names joined with ","; Raw: the value
};

// The steps share one cache and run in order, so each step sees what the earlier ones left; moving
// one changes what the later ones must give.
struct Case {
  const char* name;
  std::vector<Step> steps;
};

// Keeps the order of the names, so the Children steps also check that the cache returns them in
// the order of the reply.
std::wstring Join(const std::vector<pellard::ustring>& names) {
  std::wstring out;
  for (const auto& n : names) out += (out.empty() ? L"" : L",") + n;
  return out;
}

class CacheTable : public ::testing::TestWithParam<Case> {};

TEST_P(CacheTable, Steps) {
  CFirmwareCache cache;
  int index = 0;
  for (const Step& step : GetParam().steps) {
    // Names the failing step in the output, counted from 0 within its case.
    SCOPED_TRACE(::testing::Message() << "step " << index++);
    switch (step.op) {
      // The result tells whether the reply was accepted, not whether anything can be found
      // afterwards: "{}" for /par/dev is accepted, yet it removes the old subtree and the next
      // Find fails. Unbalanced text, a single value such as "10" and a print that mixes bare names
      // with values are refused.
      case Step::Update:
        EXPECT_EQ(cache.Update(step.arg, step.reply), step.result);
        break;
      // The answer reflects the current tree, not the stored text of one reply. After
      // "{ser={a,b},usb}" for /par/dev and then "{c}" for /par/dev/ser, the list of /par/dev reads
      // "{ser={c},usb}". A print is not answered from a cached list.
      case Step::Find: {
        pellard::ustring reply;
        // A wrong result ends the case here, because the later steps build on this state.
        ASSERT_EQ(cache.Find(step.arg, reply), step.result);
        if (step.expect) {
          EXPECT_EQ(reply, step.expect);
        }
        break;
      }
      // Shows where names were filed. "ABC/DEF" listed under /par/x becomes a folder ABC holding
      // DEF, while under /par/antdb/ids/id it stays one name. A relative "list,dev" is found at
      // /log/dev, not /par/dev.
      case Step::Children: {
        std::vector<pellard::ustring> names;
        ASSERT_EQ(cache.GetDirectChildrenNames(step.arg, names), step.result);
        if (step.expect) {
          EXPECT_EQ(Join(names), step.expect);
        }
        break;
      }
      // The path must be absolute: "par/pos/elev" finds nothing where "/par/pos/elev" gives 10. A
      // leaf whose printed value is itself a list, such as "{a,b}", is present with an empty
      // value.
      case Step::Raw: {
        const std::optional<pellard::ustring> value = cache.GetRawParameterValue(step.arg);
        // Must stop the case on a mismatch, because the value is dereferenced below.
        ASSERT_EQ(value.has_value(), step.result);
        if (step.expect) {
          EXPECT_EQ(*value, step.expect);
        }
        break;
      }
      case Step::Invalidate:
        cache.Invalidate(step.arg);
        break;
      // True only when something was dropped: repeating the delete of /par/dev/ser gives false, as
      // does a request that cannot be parsed. Like Invalidate, it also takes away the list of the
      // folder above.
      case Step::Delete:
        EXPECT_EQ(cache.Delete(step.arg), step.result);
        break;
    }
  }
}

using S = Step;

// Each case pins one rule of the cache, and several pair an accepted input with a near miss. The
// surplus closing brace in "{a={connection}}}" is repaired for /dev/usb but refused for /par/usb,
// so the repair hangs on the path and not on the shape of the reply.
const Case kCases[] = {
    {"ListAnsweredWholeAndBelow",
     {{S::Update, L"list,/par/dev", L"{ser={a,b},usb,blk}"},
      {S::Find, L"list,/par/dev", nullptr, true, L"{ser={a,b},usb,blk}"},
      {S::Find, L"list,/par/dev/ser", nullptr, true, L"{a,b}"},
      {S::Find, L"print,/par/dev", nullptr, false},
      {S::Children, L"/par/dev", nullptr, true, L"ser,usb,blk"}}},
    {"RelativeListIsUnderLog",
     {{S::Update, L"list,dev", L"{a,b}"},
      {S::Children, L"/log/dev", nullptr, true, L"a,b"},
      {S::Children, L"/par/dev", nullptr, false},
      {S::Find, L"list, dev ", nullptr, true, L"{a,b}"}}},
    {"WholeSubtreePrintKeepsValues",
     {{S::Update, L"print,/par/pos:on", L"{mode=rtk,elev=10}"},
      {S::Raw, L"/par/pos/elev", nullptr, true, L"10"},
      {S::Raw, L"/par/pos/mode", nullptr, true, L"rtk"},
      {S::Children, L"/par/pos", nullptr, true, L"mode,elev"},
      {S::Raw, L"/par", nullptr, false},
      {S::Raw, L"par/pos/elev", nullptr, false}}},
    {"SingleValuePrintAndSetAreNotKept",
     {{S::Update, L"print,/par/pos/elev", L"10", false},
      {S::Update, L"set,/par/pos/elev,10", L"", false},
      {S::Children, L"/par/pos", nullptr, false},
      {S::Raw, L"/par/pos/elev", nullptr, false}}},
    {"MixedWholeSubtreePrintRefused",
     {{S::Update, L"print,/par/pos:on", L"{mode,elev=10}", false},
      {S::Children, L"/par/pos", nullptr, false}}},
    {"SlashInsideNamesOnlyUnderTheAntennaIds",
     {{S::Update, L"list,/par/antdb/ids/id", L"{ABC/DEF,GHI}"},
      {S::Children, L"/par/antdb/ids/id", nullptr, true, L"ABC/DEF,GHI"},
      {S::Update, L"list,/par/x", L"{ABC/DEF}"},
      {S::Children, L"/par/x", nullptr, true, L"ABC"},
      {S::Children, L"/par/x/ABC", nullptr, true, L"DEF"}}},
    {"OneBraceTooManyFromUsbListRepaired",
     {{S::Update, L"list,/dev/usb", L"{a={connection}}}"},
      {S::Find, L"list,/dev/usb", nullptr, true, L"{a={connection}}"},
      {S::Update, L"list,/par/usb", L"{a={connection}}}", false}}},
    {"EmptyListReplacesSubtreeUncached",
     {{S::Update, L"list,/par/dev", L"{ser={a},usb}"},
      {S::Update, L"list,/par/dev", L"{}"},
      {S::Find, L"list,/par/dev", nullptr, false},
      {S::Find, L"list,/par/dev/ser", nullptr, false}}},
    {"LeafWithListValueListsEmpty",
     {{S::Update, L"print,/par/out:on", L"{a,b}"},
      {S::Find, L"list,/par/out", nullptr, true, L""},
      {S::Raw, L"/par/out", nullptr, true, L""}}},
    {"LaterReplyReplacesSubtree",
     {{S::Update, L"list,/par/dev", L"{ser={a,b},usb}"},
      {S::Update, L"list,/par/dev/ser", L"{c}"},
      {S::Find, L"list,/par/dev", nullptr, true, L"{ser={c},usb}"}}},
    {"UnbalancedRepliesRefused",
     {{S::Update, L"list,/par/a", L"{x,{y}", false},
      {S::Update, L"list,/par/a", L"{x,\"y}", false},
      {S::Update, L"list,/par/a", L"x}", false},
      {S::Find, L"list,/par/a", nullptr, false}}},
    {"UncacheableRequests",
     {{S::Update, L"get,/par/a", L"{x}", false},
      {S::Update, L"list", L"{x}", false},
      {S::Update, L"set,/par/a", L"", false},
      {S::Find, L"list,", nullptr, false}}},
    {"InvalidateEmptyPathDropsAll",
     {{S::Update, L"list,/par/dev", L"{ser,usb}"},
      {S::Invalidate, L""},
      {S::Find, L"list,/par/dev", nullptr, false}}},
    // Dropping entries at and below a path, and the cached lists of the folders above it.
    {"InvalidatePathDropsSubtreeAndTheListsAboveIt",
     {{S::Update, L"print,/par/p:on", L"{a={x=1},b={y=2}}"},
      {S::Invalidate, L"/par/p/a"},
      {S::Raw, L"/par/p/a/x", nullptr, false},
      {S::Raw, L"/par/p/b/y", nullptr, true, L"2"},
      {S::Children, L"/par/p", nullptr, false},
      {S::Children, L"/par/p/b", nullptr, true, L"y"}}},
    {"InvalidateWildcardMatchesOneLevelAtAnyDepth",
     {{S::Update, L"print,/par/dev:on", L"{ser={a={echo=1,rate=9600},b={echo=2}}}"},
      {S::Invalidate, L"*/echo"},
      {S::Raw, L"/par/dev/ser/a/echo", nullptr, false},
      {S::Raw, L"/par/dev/ser/b/echo", nullptr, false},
      {S::Raw, L"/par/dev/ser/a/rate", nullptr, true, L"9600"}}},
    {"InvalidateAbsoluteWildcard",
     {{S::Update, L"print,/par/dev:on", L"{ser={a={echo=1},b={echo=2}},usb={a={echo=3}}}"},
      {S::Invalidate, L"/par/dev/ser/*/echo"},
      {S::Raw, L"/par/dev/ser/a/echo", nullptr, false},
      {S::Raw, L"/par/dev/usb/a/echo", nullptr, true, L"3"}}},
    {"DeleteDropsWhatTheRequestWouldHaveFilled",
     {{S::Update, L"list,/par/dev", L"{ser={a,b},usb}"},
      {S::Delete, L"list,/par/dev/ser", nullptr, true},
      {S::Find, L"list,/par/dev/ser", nullptr, false},
      {S::Find, L"list,/par/dev", nullptr, false},
      {S::Delete, L"list,/par/dev/ser", nullptr, false},
      {S::Update, L"print,/par/pos:on", L"{elev=10}"},
      {S::Delete, L"print,/par/pos:on", nullptr, true},
      {S::Raw, L"/par/pos/elev", nullptr, false},
      {S::Delete, L"bogus", nullptr, false}}},
};

// The case name becomes part of the test name, so it must be unique in the table and hold only
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(EdgeCases, CacheTable, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<Case>& info) { return info.param.name; });

// For a request that does not parse, the expected command is CMD_NONE and both texts are empty.
struct RequestCase {
  const wchar_t* request;
  bool ok;
  int command;
  const wchar_t* path;  // the components joined with "/"
  const wchar_t* value;
};

TEST(CacheRequests, ParseRawRequest) {
  // Only the first comma after the path ends it: "set,x,a,b " gives the value "a,b " with its
  // comma and trailing blank. A relative path goes below /par for print and set, but below /log
  // for list. The option ":off" means the same as none.
  const RequestCase cases[] = {
      {L"print,/par/pos:on", true, CFirmwareCache::CMD_PRINT_TREE, L"/par/pos", L""},
      {L"print,/par/pos:off", true, CFirmwareCache::CMD_PRINT, L"/par/pos", L""},
      {L" print , rcv/sn ", true, CFirmwareCache::CMD_PRINT, L"/par/rcv/sn", L""},
      {L"list,dev", true, CFirmwareCache::CMD_LIST, L"/log/dev", L""},
      {L"set,x,a,b ", true, CFirmwareCache::CMD_SET, L"/par/x", L"a,b "},
      {L"set,x", false, CFirmwareCache::CMD_NONE, L"", L""},
      {L"list,", false, CFirmwareCache::CMD_NONE, L"", L""},
      {L"em,/cur/term,wyn/RT", false, CFirmwareCache::CMD_NONE, L"", L""},
      {L"print", false, CFirmwareCache::CMD_NONE, L"", L""},
  };
  for (const RequestCase& c : cases) {
    SCOPED_TRACE(::testing::Message() << pellard::ustring(c.request).toUtf8());
    // The outputs start with wrong contents, so a failing parse such as "list," passes only if it
    // resets the command and the value instead of leaving them untouched.
    CFirmwareCache::ECommand command = CFirmwareCache::CMD_LIST;
    CFirmwareCache::Components components;
    pellard::ustring value = L"stale";
    EXPECT_EQ(CFirmwareCache::ParseRawRequest(c.request, command, components, value), c.ok);
    EXPECT_EQ(command, c.command);
    std::wstring joined;
    // An absolute path has an empty first component, which gives the joined text its leading
    // slash: "", "par" and "pos" become "/par/pos".
    for (std::size_t i = 0; i < components.size(); ++i) joined += (i ? L"/" : L"") + components[i];
    EXPECT_EQ(joined, c.path);
    EXPECT_EQ(value, c.value);
  }
}

TEST(CacheRequests, ParameterNameCutsOnlyTheLastOption) {
  CFirmwareCache::Components components;
  bool on = false;
  // Splitting at the slashes gives "", "par", "a: b" and "c". Only the ":on" at the very end
  // counts as an option, so the colon inside the third component stays, and the blanks around each
  // component go.
  CFirmwareCache::ParseParameterName(L"  /par/a: b / c :on ", components, on);
  EXPECT_TRUE(on);
  ASSERT_EQ(components.size(), 4u);
  EXPECT_EQ(components[0], L"");
  EXPECT_EQ(components[2], L"a: b");
  EXPECT_EQ(components[3], L"c");
}

// A hostile reply nested deeper than any receiver tree is refused, not parsed by recursion that
// could overflow the stack.
TEST(CacheRequests, DeepNestingRefused) {
  CFirmwareCache cache;
  // The braces balance, so a count of opening against closing ones cannot be what refuses this
  // reply; its depth must be.
  const std::wstring deep = std::wstring(5000, L'{') + std::wstring(5000, L'}');
  EXPECT_FALSE(cache.Update(L"list,/par/a", deep));
  std::wstring longPath = L"{";
  // One pair of braces, but each slash opens a level, so this single name is 3001 levels deep. A
  // limit on brace depth alone would let it through.
  for (int i = 0; i < 3000; ++i) longPath += L"a/";
  longPath += L"b}";
  EXPECT_FALSE(cache.Update(L"list,/par/a", longPath));
}

}  // namespace
