// Hostile texts through every writable text row of the mate and its hand-written text setters,
// to the simulated receiver over a pseudo-terminal: each value goes out as exactly the one command
// composed for it, or, refused before sending, not at all; the parameter the texts aim at stays.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "pellard/exception.h"
#include "rcvlib/mate/mate.h"
#include "rcvlib/mate/rows.h"
#include "rcvlib/zqv/text.h"
#include "support_sim/pty_rig.h"

namespace {

using corvel::CZqvReceiverMate;
using corvel::mate::ParamArg;
using ferrox::test::PtyRig;
using namespace std::string_literals;

// Each would, sent as it stands, end the command and put "set,/par/lock/elm,..." behind it, or
// split, retag or unquote the value.
const std::wstring kHostile[] = {
    L"on;set,/par/lock/elm,77"s, L"x\";set,/par/lock/elm,79;\""s, L";"s, L"a,b"s, L"{x}"s, L"}"s,
    L"\\\";set,/par/lock/elm,78"s, L"%t%set,/par/lock/elm,76"s, L"abc@41"s, L"tail\\"s,
    L"two\r\nset,/par/lock/elm,75"s, L"nul\0set,/par/lock/elm,74"s, L"\"quoted\""s, L" blank "s};

// What one value did: the changing commands the receiver got, and whether the mate refused it.
struct Outcome {
  std::vector<std::wstring> sent;
  bool refused = false;
};

Outcome Send(PtyRig& rig, const std::function<void()>& write) {
  rig.Take();
  Outcome out;
  try {
    write();
  } catch (const pellard::CWinException& e) {
    out.refused = e.GetErrorCode() == 87;
  } catch (const pellard::CCommException&) {
    // The receiver's own refusal of a parameter its tree lacks: the command still went out once.
  }
  out.sent = rig.Take();
  return out;
}

// The value's only way to the line is a quoted, escaped text; a line end or a NUL has none.
void ExpectOneCommandOrNone(const Outcome& o, const std::wstring& value, const std::string& where) {
  const bool control = value.find_first_of(std::wstring_view(L"\r\n\0", 3)) != std::wstring::npos;
  EXPECT_EQ(o.refused, control) << where;
  ASSERT_EQ(o.sent.size(), control ? 0u : 1u) << where;
  if (control) return;
  EXPECT_TRUE(corvel::zqv::IsOneCommand(o.sent[0])) << where;
  EXPECT_NE(o.sent[0].find(corvel::zqv::EscapeValue(value)), std::wstring::npos) << where;
}

TEST(MateInjection, EveryWritableTextRowSendsOneCommandOrNone) {
  PtyRig rig;
  const auto elm = rig.sim.GetValue(L"/par/lock/elm");
  ParamArg arg(corvel::zqv::DEV_SER_A);
  arg.letter = L'a';
  arg.number = 1;
  arg.name = L"a1";
  std::size_t rows = 0;
  for (const corvel::mate::PARAM* row : corvel::mate::AllParams()) {
    if (row->kind != corvel::mate::ValueKind::Text || !(row->access & corvel::mate::WRITE)) continue;
    ++rows;
    for (const std::wstring& value : kHostile) {
      const Outcome o = Send(rig, [&] { rig.mate->SetValue(*row, arg, corvel::mate::ToParamValue(value)); });
      const std::string where = pellard::ustring(row->key).toUtf8() + " <- " + pellard::ustring(value).toUtf8();
      ExpectOneCommandOrNone(o, value, where);
      if (!o.sent.empty()) {
        EXPECT_EQ(o.sent[0].rfind(L"set," + std::wstring(corvel::mate::BuildPath(*row, arg)) + L",", 0), 0u) << where;
      }
    }
  }
  EXPECT_GT(rows, 20u);
  EXPECT_EQ(rig.sim.GetValue(L"/par/lock/elm"), elm);
}

TEST(MateInjection, TheHandWrittenTextSettersSendOneCommandOrNone) {
  PtyRig rig;
  const auto elm = rig.sim.GetValue(L"/par/lock/elm");
  using Setter = std::function<void(CZqvReceiverMate&, const std::wstring&)>;
  const std::pair<const char*, Setter> setters[] = {
      {"caster stream name", [](CZqvReceiverMate& m, const std::wstring& v) { m.SetCasterStreamName(1, 1, v); }},
      {"caster message set", [](CZqvReceiverMate& m, const std::wstring& v) { m.SetCasterStreamMessageSet(1, 1, v); }},
      {"caster user name", [](CZqvReceiverMate& m, const std::wstring& v) { m.SetCasterUserName(1, v); }},
      {"caster password", [](CZqvReceiverMate& m, const std::wstring& v) { m.SetCasterUserPassword(1, v); }},
  };
  for (const auto& [name, set] : setters) {
    for (const std::wstring& value : kHostile) {
      const Outcome o = Send(rig, [&] { set(*rig.mate, value); });
      ExpectOneCommandOrNone(o, value, std::string(name) + " <- " + pellard::ustring(value).toUtf8());
    }
  }
  // A message name stands bare: every hostile one is refused unsent.
  for (const std::wstring& value : kHostile) {
    if (value == L" blank ") continue;
    const Outcome o = Send(rig, [&] { rig.mate->EnableMessage(corvel::zqv::DEV_SER_A, value, {}, {}); });
    EXPECT_TRUE(o.refused) << pellard::ustring(value).toUtf8();
    EXPECT_TRUE(o.sent.empty()) << pellard::ustring(value).toUtf8();
  }
  EXPECT_EQ(rig.sim.GetValue(L"/par/lock/elm"), elm);
}

}  // namespace
