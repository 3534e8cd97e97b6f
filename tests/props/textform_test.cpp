// The property text form: what the writer writes, what the reader takes, round trips, refusals.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "pellard/exception.h"
#include "pellard/variant.h"
#include "rcvlib/props/props.h"
#include "support/locale_guard.h"
#include "support/variant_print.h"

namespace corvel {
namespace {

using namespace pellard;

// Tests the text form of properties in both directions, on single properties and on whole sets.
// Read turns a text into a set, and the tests look at its items, write it back with ToString or
// expect an exception. ExpectRoundTrip and ErrorOf build on Read and serve the tables of good and
// refused texts. Each test makes its own properties, so the tests can run in any order.
std::shared_ptr<IPropertySet> Read(const std::wstring& text) {
  return IPropertySet::CreateInstance(text);
}

// Reading a text, writing it and reading that again gives the same properties and, from the first
// write on, the same text.
void ExpectRoundTrip(const std::wstring& text) {
  // The checks below print the written text at most, so the trace adds the input that led to it.
  SCOPED_TRACE(ustring(text).toUtf8());
  const std::shared_ptr<IPropertySet> first = Read(text);
  const ustring written = first->ToString();
  // The second read starts from the written text, not from the input, because the writer adds what
  // the input left out. "Id=w,vt=VT_UI8" comes back as Id="w",vt=VT_UI8,Flags=0,PL=0 and so on,
  // and only from there on must the text stay the same.
  const std::shared_ptr<IPropertySet> second = Read(written);
  EXPECT_TRUE(second->IsEqual(*first, true)) << written.toUtf8();
  EXPECT_EQ(second->ToString(), written);
}

// Gives the code of the CWinException that reading raises, or 0 when the text is accepted. An
// exception of another type is not caught here and fails the calling test.
unsigned ErrorOf(const std::wstring& text) {
  try {
    Read(text);
  } catch (const CWinException& e) {
    return e.GetErrorCode();
  }
  return 0;
}

TEST(TextForm, WriterItemsAndOrder) {
  CProperty baud(L"BaudRate", 0, VT_UI4, 0, 0, std::uint32_t{9600});
  EXPECT_EQ(baud.ToString(), L"Id=\"BaudRate\",vt=VT_UI4,Flags=0,PL=0,Value=9600");
  // With access 0 the writer leaves AP out. With 1 it puts AP=read-only between Id and vt, and the
  // position matters because the whole text is compared.
  baud.SetAccess(1);
  EXPECT_EQ(baud.ToString(), L"Id=\"BaudRate\",AP=read-only,vt=VT_UI4,Flags=0,PL=0,Value=9600");
  baud.SetAccess(2);
  // EXPECT_THROW would check only the type of the exception. The try block is needed to look at
  // the code as well, and FAIL reports the case where ToString returns.
  try {
    baud.ToString();
    FAIL() << "no exception";
  } catch (const CWinException& e) {
    EXPECT_EQ(e.GetErrorCode(), 1630u);
  }
  COptionSet rates(VT_UI4, false);
  // The rates go in as 9600, 4800 and are expected as 4800, 9600, so the written order is not the
  // order of adding. An option added without a text is written with its value as the text: 4800
  // becomes {4800,"4800",0}.
  for (std::uint32_t r : {9600u, 4800u}) rates.AddOption(r);
  EXPECT_EQ(CProperty(L"BaudRate", 0, VT_UI4, 1, 3, std::uint32_t{4800}, rates).ToString(),
            L"Id=\"BaudRate\",vt=VT_UI4,Flags=1,PL=3,Value=4800,Options={4800,\"4800\",0}|{9600,\"9600\",0}");
  // A quote inside a text is doubled, so a"b is written as "a""b". The limits of a text property
  // are numbers, not texts, and are written without quotes.
  EXPECT_EQ(CProperty(L"Name", 0, VT_BSTR, 0, 0, L"a\"b", Variant::Int(0), Variant::Int(32)).ToString(),
            L"Id=\"Name\",vt=VT_BSTR,Flags=0,PL=0,Value=\"a\"\"b\",Min=0,Max=32");
  // An empty value leaves nothing after "Value=". That keeps it apart from an empty text, which
  // has a pair of quotes there.
  EXPECT_EQ(CProperty(L"Level", 0, VT_R8, 0, 0, Variant()).ToString(),
            L"Id=\"Level\",vt=VT_R8,Flags=0,PL=0,Value=");
  EXPECT_EQ(CPropertySet().ToString(), L"");
  // Numbers are written in one form whatever the process locale.
  ferrox::test::CommaLocale comma;
  // Without a locale that really uses a decimal comma, the next two checks would pass and prove
  // nothing, so the test stops here in that case.
  ASSERT_TRUE(comma.active());
  EXPECT_EQ(CProperty(L"h", 0, VT_R8, 0, 0, 1.5).ToString(), L"Id=\"h\",vt=VT_R8,Flags=0,PL=0,Value=1.5");
  // The reader is checked under the same locale: 2.25 must be read with a point, and the comma
  // must go on separating items.
  EXPECT_EQ(Read(L"Id=h,vt=VT_R8,Value=2.25")->GetItem(0)->GetValue(), Variant(2.25));
}

TEST(TextForm, ValuesWithoutATextFormCannotBeWritten) {
  // The two refusals differ in type: a byte array raises CWinException, a null value in a number
  // property raises ComError. A caller that catches only one of them misses the other.
  EXPECT_THROW(CProperty(L"b", 0, VT_ARRAY | VT_UI1, 0, 0, Variant::Blob({1})).ToString(), CWinException);
  CProperty unknown(L"u", 0, VT_UI1, 0, 0, std::uint8_t{1});
  unknown.SetValue(Variant::Null(), LCID_EN_US);
  EXPECT_THROW(unknown.ToString(), ComError);
}

TEST(TextForm, ReaderTakesKeysInAnyCaseAndOrder) {
  const std::shared_ptr<IPropertySet> a = Read(L"Id=\"BaudRate\",vt=VT_UI4,Flags=0,PL=0,Value=9600;");
  const std::shared_ptr<IPropertySet> b =
      Read(L"vAlUe=9600 , VT=vt_ui4,pl=0, iD=BaudRate,unknown=x,FLAGS=0;");
  ASSERT_EQ(b->GetCount(), 1u);
  // The second text differs from the first in key case, order, blanks around the comma and a key
  // the reader does not know. None of these may show in the result.
  EXPECT_TRUE(b->IsEqual(*a, true));
  const std::shared_ptr<IProperty> p =
      Read(L"Id=x,vt=VT_I4,Value=1,Value=2,vt=VT_BSTR,PL=258,Flags=4294967295")->GetItem(0);
  EXPECT_EQ(p->GetVarType(), VT_I4);  // the first vt counts, other keys their last
  EXPECT_EQ(p->GetValue(), Variant(std::int32_t{2}));
  // Only the low byte of PL is kept: 258 is 256 + 2 and reads as 2.
  EXPECT_EQ(p->GetPL(), 2);
  // Flags takes the full unsigned 32-bit range and gives it back signed, so 4294967295 reads as
  // -1.
  EXPECT_EQ(p->GetFlags(), -1);
}

// The texts the system itself builds, and the edge cases the form has to keep.
TEST(TextForm, ExampleTexts) {
  const std::shared_ptr<IPropertySet> parity =
      Read(L"Id=parity,vt=VT_UI1,Value=2,AP=full,Options={0,No parity}|{1,Odd}|{2,Even}|{3,Mark}|{4,Space};");
  ASSERT_EQ(parity->GetCount(), 1u);
  const std::shared_ptr<IProperty> p = parity->GetItem(0);
  // GetKind gives 1 for a property with options, 0 for a free one and 2 for one with a range.
  EXPECT_EQ(p->GetKind(), 1);
  EXPECT_EQ(p->GetOptions()->GetCount(), 5u);
  // The text comes from the option whose value matches: 2 is found in {2,Even}. The options here
  // have unquoted texts, and the blank in "No parity" does not end one.
  EXPECT_EQ(p->GetValueText(LCID_EN_US), L"Even");

  // The bar separates options only. In a value it is an ordinary character and needs no quotes.
  const std::shared_ptr<IProperty> uid = Read(L"Id=UID,vt=VT_BSTR,value=vendor|model")->GetItem(0);
  EXPECT_EQ(uid->GetId(), L"UID");
  EXPECT_EQ(uid->GetValue(), Variant(L"vendor|model"));

  const std::shared_ptr<IProperty> plain =
      Read(L"Id=\"BaudRate\",vt=VT_UI4,Flags=0,PL=0,Value=9600")->GetItem(0);
  EXPECT_EQ(plain->GetKind(), 0);
  EXPECT_EQ(plain->GetValue(), Variant(std::uint32_t{9600}));

  const std::shared_ptr<IProperty> four = Read(L"Id=n,vt=VT_I4,Options={5}|{6}|{7}|{8}")->GetItem(0);
  ASSERT_EQ(four->GetOptions()->GetCount(), 4u);
  // An option with a single field uses its value as its text, so {8} shows "8".
  EXPECT_EQ(four->GetOptions()->GetAt(3)->GetText(LCID_EN_US), L"8");
  // Options alone choose nothing: without a Value key the value stays empty and does not fall back
  // to the first option.
  EXPECT_TRUE(four->GetValue().isEmpty());

  // The first field of an option is the value and the second its text, also when both look like
  // numbers: {0,1} is the value 0 shown as "1".
  const std::shared_ptr<IProperty> stops = Read(L"Id=stops,vt=VT_UI1,Options={0,1}|{1,\"1.5\"}")->GetItem(0);
  EXPECT_EQ(stops->GetOptions()->GetAt(0)->GetValue(), Variant(std::uint8_t{0}));
  EXPECT_EQ(stops->GetOptions()->GetAt(0)->GetText(LCID_EN_US), L"1");

  const std::shared_ptr<IProperty> comma = Read(L"Id=t,vt=VT_BSTR,Value=\"a,b\",PL=1")->GetItem(0);
  EXPECT_EQ(comma->GetValue(), Variant(L"a,b"));
  // PL is read as its own item, so the comma inside the quotes did not split the text but the one
  // after them did.
  EXPECT_EQ(comma->GetPL(), 1);

  // An unclosed left brace keeps the rest of the text in its item.
  const std::shared_ptr<IProperty> open = Read(L"Id=t,vt=VT_BSTR,Value={x,Flags=3")->GetItem(0);
  EXPECT_EQ(open->GetValue(), Variant(L"{x,Flags=3"));
  EXPECT_EQ(open->GetFlags(), 0);

  // The empty piece between two semicolons and the blank and line break at the end are skipped.
  // Three properties are left, and the second "a" is dropped because its id is taken, which gives
  // two items.
  const std::shared_ptr<IPropertySet> pieces =
      Read(L"Id=a,vt=VT_I4,Value=1;;Id=b,vt=VT_I4;Id=a,vt=VT_I4,Value=2; \r\n");
  ASSERT_EQ(pieces->GetCount(), 2u);
  EXPECT_EQ(pieces->GetItem(0)->GetValue(), Variant(std::int32_t{1}));  // the first "a" stays

  // A free, a range and an option property as the reader chooses them; a text value's quotes go.
  const std::shared_ptr<IPropertySet> kinds = Read(
      L"Id=a,vt=VT_UI2,Value=3;Id=b,vt=VT_UI2,Value=3,Min=0,Max=0;Id=c,vt=VT_UI2,Options=;"
      L"Id=d,vt=VT_BSTR,Value=\"\";Id=e,vt=VT_BSTR,Value=;Id=f,vt=VT_BOOL,Value=True");
  EXPECT_EQ(kinds->GetItem(0)->GetKind(), 0);
  // Limits of 0 and 0 still make a range. They must not be taken for missing limits.
  EXPECT_EQ(kinds->GetItem(1)->GetKind(), 2);
  EXPECT_TRUE(kinds->GetItem(1)->GetValue().isEmpty());  // 3 is outside 0..0
  // An Options key with nothing after it is enough to make an option property, here with an empty
  // list.
  EXPECT_EQ(kinds->GetItem(2)->GetKind(), 1);
  // Quotes with nothing between them are an empty text, while nothing after "Value=" is no value
  // at all. The two must stay apart for a text property.
  EXPECT_EQ(kinds->GetItem(3)->GetValue(), Variant(L""));
  EXPECT_TRUE(kinds->GetItem(4)->GetValue().isEmpty());
  // The text names no options, yet a VT_BOOL property comes out as an option property with two of
  // them.
  EXPECT_EQ(kinds->GetItem(5)->GetKind(), 1);
  EXPECT_EQ(kinds->GetItem(5)->GetOptions()->GetCount(), 2u);
  EXPECT_EQ(kinds->GetItem(5)->GetValue(), Variant(true));
}

TEST(TextForm, ReadingReplacesTheWholeProperty) {
  CProperty p(L"Protocol", 1, VT_UI1, 0, 0, std::uint8_t{1});
  // The dependency and the file extension are set because the text read below names neither. Both
  // must be gone afterwards, which shows that reading replaces the property and does not merge
  // into it.
  CDependency d;
  d.SetPropertyId(L"Modulation");
  CDependencySet deps;
  deps.Add(d);
  p.SetDependencies(deps);
  p.SetFileExt(L"cfg");
  p.FromString(L"Id=\"Name\",vt=VT_BSTR,Value=\"x\",Options={\"x\"}|{\"y\"}");
  EXPECT_EQ(p.GetId(), L"Name");
  EXPECT_EQ(p.GetVarType(), VT_BSTR);
  EXPECT_EQ(p.GetAccess(), 0);
  EXPECT_EQ(p.GetOptions()->GetVarType(), VT_BSTR);
  EXPECT_EQ(p.GetValue(), Variant(L"x"));
  EXPECT_EQ(p.GetDependencies(), nullptr);
  EXPECT_EQ(p.GetFileExt(), L"");
  // A failed read keeps what the property had.
  EXPECT_THROW(p.FromString(L"Id=\"Other\",vt=VT_I4,Value=many"), CWinException);
  // In the refused text the id stands before the bad value. A reader that changed the property
  // item by item would have left "Other" here, so the new content may be taken over only after the
  // whole text has been read.
  EXPECT_EQ(p.GetId(), L"Name");
  EXPECT_EQ(p.GetValue(), Variant(L"x"));
}

TEST(TextForm, MalformedTextsAreRefused) {
  struct Case {
    const wchar_t* text;
    unsigned code;
  };
  // In this table 1630 stands with types the form cannot carry and 87 with all other errors. An
  // option has up to three fields, a value, a text and a number, so {1,a,2,3} has one too many and
  // {1,a,z} a third that is no number. A trailing comma leaves an empty item and is refused,
  // unlike an empty piece between semicolons.
  const std::vector<Case> cases = {
      {L"Id=a,Value=1", 87},  // no vt
      {L"Id=a,vt=VT_VARIANT", 1630},
      {L"Id=a,vt=VT_ARRAY", 1630},
      {L"Id=a,vt=VT_I4,Value=x", 87},
      {L"Id=a,vt=VT_I4,Value=1}", 87},  // a right brace without its left brace
      {L"Id=a,vt=VT_I4,AP=write", 87},
      {L"Id=a,vt=VT_EMPTY,Options={1}", 87},
      {L"Id=a,vt=VT_I4,Options=1|2", 87},
      {L"Id=a,vt=VT_I4,Options={1,a,2,3}", 87},
      {L"Id=a,vt=VT_I4,Options={x}", 87},
      {L"Id=a,vt=VT_I4,Options={,a}", 87},
      {L"Id=a,vt=VT_I4,Options={1,a,z}", 87},
      {L"Id=a,vt=VT_I4,Flags=x", 87},
      {L"Id=a,vt=VT_I4,PL=-", 87},
      {L"Id=\"a,vt=VT_I4", 87},     // a quote left open
      {L"Id=a,vt=VT_I4,junk", 87},  // an item that is no key=value
      {L"Id=a,vt=VT_I4,", 87},
      {L"Id=a,vt=VT_I4,Min=a", 87},
      {L"Id=a,vt=VT_BSTR,Min=0,Max=many", 87},
      {L"Id=a,vt=VT_I4,Value=1;Id=b,Value=2", 87},  // the second property has no vt
  };
  for (const Case& c : cases) {
    // A text that is wrongly accepted shows up as 0 against the expected code.
    EXPECT_EQ(ErrorOf(c.text), c.code) << ustring(c.text).toUtf8();
  }
  // An empty string makes no property, but it does make a set, one without items.
  EXPECT_THROW(CProperty(L""), CWinException);
  EXPECT_EQ(Read(L"")->GetCount(), 0u);
  CPropertySet set;
  // Reading a set is not all or nothing, unlike reading a single property. The first property is
  // kept, the second fails on its value and the third is never reached, so the count is 1.
  EXPECT_THROW(set.FromString(L"Id=a,vt=VT_I4,Value=1;Id=b,vt=VT_I4,Value=x;Id=c,vt=VT_I4"), CWinException);
  ASSERT_EQ(set.GetCount(), 1u);  // what was read before the error stays
  EXPECT_EQ(set.GetItem(0)->GetId(), L"a");
}

// Texts a user or a device gives may hold every character that the form itself uses.
TEST(TextForm, AnyTextReadsBackUnchanged) {
  // The list covers the separators, quotes and braces of the form, alone and in pairs, a complete
  // property text used as a value, a line break and a character outside the 16-bit range.
  const std::vector<std::wstring> texts = {
      L"",
      L" lead and trail ",
      L"a;b",
      L"Id=Evil,vt=VT_I4,Value=1;",
      L"x|y",
      L"k=v=w",
      L"a,b,c",
      L"\"",
      L"\"\"",
      L"say \"hi\"",
      L"{",
      L"}",
      L"{1,\"x\"}|{2}",
      L"\\path\\",
      L"line\r\nbreak",
      L"\u00e4\U0001F600",
  };
  CPropertySet set;
  COptionSet names(VT_BSTR, true);
  for (std::size_t k = 0; k < texts.size(); ++k) {
    // The id carries the text as well, so ids go through the same quoting as values. The number at
    // the end makes each id unique, since the reader drops a second property with a known id.
    const std::wstring id = L"id " + texts[k] + L" " + std::to_wstring(k);
    set.Add(std::make_shared<CProperty>(id, 0, VT_BSTR, 0, 0, texts[k]));
    // The option's text differs from its value by the "!", so a mix-up of the two fields would
    // change the written text.
    names.AddOption(texts[k], texts[k] + L"!");
  }
  set.Add(std::make_shared<CProperty>(L"Name", 0, VT_BSTR, 0, 0, L"a;b", names));
  set.Add(std::make_shared<CProperty>(L"Password", 0, VT_BSTR, 0, 0, L"pw;Id=\"x\",vt=VT_I4,Value=1",
                                      Variant::Int(0), Variant::Int(64)));
  const ustring text = set.ToString();
  const std::shared_ptr<IPropertySet> back = Read(text);
  // A separator that was not quoted would split a property and change the count. The count also
  // has to be right before the items are fetched by index below.
  ASSERT_EQ(back->GetCount(), set.GetCount());
  EXPECT_TRUE(back->IsEqual(set, true));
  EXPECT_EQ(back->ToString(), text);
  for (std::size_t k = 0; k < texts.size(); ++k) {
    // Items come back in the order they were added, so index k belongs to texts[k]. The two named
    // properties follow after the last of them.
    EXPECT_EQ(back->GetItem(static_cast<unsigned>(k))->GetValue(), Variant(texts[k]));
  }
  EXPECT_EQ(back->GetItemById(L"Name")->GetValue(), Variant(L"a;b"));
  EXPECT_EQ(back->GetItemById(L"Name")->GetOptions()->GetCount(), texts.size());

  // A text built by hand stays one property when its value goes through QuotePropertyText.
  const ustring bt = L"My;Phone\",vt=VT_I4";
  // The result of QuotePropertyText is put in as it is, with no quotes around it. Unquoted, the
  // semicolon in the value would end the property after "My" and the rest would be read as a
  // second one.
  const std::shared_ptr<IPropertySet> identity = Read(L"Id=UID,vt=VT_BSTR,value=" + QuotePropertyText(bt));
  ASSERT_EQ(identity->GetCount(), 1u);
  EXPECT_EQ(identity->GetItem(0)->GetValue(), Variant(bt));
}

TEST(TextForm, RoundTrips) {
  // The values 0.1 and 1.1 have no exact binary form, so the writer must give enough digits to
  // read back the same number. The other texts cover each kind of property, limits of zero, dates
  // and values left empty.
  const std::vector<std::wstring> texts = {
      L"Id=parity,vt=VT_UI1,Value=0,AP=full,Options={0,No parity}|{1,Odd}|{2,Even}|{3,Mark}|{4,Space};",
      L"Id=UID,vt=VT_BSTR,value=vendor|model",
      L"Id=\"BaudRate\",vt=VT_UI4,Flags=0,PL=0,Value=9600",
      L"Id=\"BaudRate\",AP=read-only,vt=VT_UI4,Flags=0,PL=0,Value=9600",
      L"Id=n,vt=VT_I4,Options={5}|{6}|{7}|{8}",
      L"Id=t,vt=VT_BSTR,Value=\"a,b\"",
      L"Id=a,vt=VT_I4,Value=1;;Id=b,vt=VT_I4;",
      L"Id=heading,vt=VT_EMPTY,Value=",
      L"Id=c,vt=VT_UI2,Value=5,Options=",
      L"Id=r,vt=VT_R8,Value=0.1,Min=-1e+20,Max=1e+20",
      L"Id=f,vt=VT_R4,Value=1.1",
      L"Id=l,vt=VT_BSTR,Value=abc,Min=1,Max=8",
      L"Id=z,vt=VT_UI1,Value=0,Min=0,Max=0",
      L"Id=d,vt=VT_DATE,Value=2024-02-29 23:59:58",
      L"Id=m,vt=VT_CY,Value=-12.5;Id=x,vt=VT_DECIMAL,Value=0.000001",
      L"Id=e,vt=VT_ERROR,Value=",
      // The settings of a receiver port, as the receiver command library writes them.
      L"Id=port,vt=VT_BSTR,Value=dev/ser/a,AP=read-only;"
      L"Id=rate,vt=VT_UI4,Value=115200,AP=full,Options={300}|{600}|{1200}|{2400}|{4800}|{9600}|{19200}|{"
      L"38400}|"
      L"{57600}|{115200};"
      L"Id=bits,vt=VT_UI1,Value=8,AP=full,Options={5}|{6}|{7}|{8};"
      L"Id=parity,vt=VT_UI1,Value=0,AP=full,Options={0,No parity}|{1,Odd}|{2,Even}|{3,Mark}|{4,Space};"
      L"Id=stops,vt=VT_UI1,Value=0,AP=full,Options={0,1}|{1,1.5}|{2,2};"
      L"Id=rtscts,vt=VT_BOOL,Value=1,AP=full;",
  };
  for (const std::wstring& t : texts) ExpectRoundTrip(t);
  // 64-bit values have no equality, so only their text is compared.
  const std::wstring wide =
      L"Id=w,vt=VT_UI8,Value=18446744073709551615;Id=q,vt=VT_I8,Value=-9223372036854775808";
  // These are the largest unsigned and the smallest signed 64-bit number. A reader or writer that
  // went through a double would change their last digits.
  const ustring written = Read(wide)->ToString();
  // A set ends each property with a semicolon, the last one too, while the text of a single
  // property has none.
  EXPECT_EQ(written,
            L"Id=\"w\",vt=VT_UI8,Flags=0,PL=0,Value=18446744073709551615;"
            L"Id=\"q\",vt=VT_I8,Flags=0,PL=0,Value=-9223372036854775808;");
  EXPECT_EQ(Read(written)->ToString(), written);
}

TEST(TextForm, SerialPortSettingsRoundTrip) {
  auto set = std::make_shared<CPropertySet>();
  COptionSet rates(VT_UI4, false);
  for (std::uint32_t r : {9600u, 19200u, 38400u, 57600u, 115200u, 7200u, 256000u}) rates.AddOption(r);
  set->Add(std::make_shared<CProperty>(L"BaudRate", 0, VT_UI4, 0, 0, std::uint32_t{38400}, rates));
  // The last two arguments are the limits: the value 7 lies in 5 to 8. BaudRate above has a list
  // of options instead, and XonLim below has neither.
  set->Add(std::make_shared<CProperty>(L"ByteSize", 0, VT_UI1, 0, 0, std::uint8_t{7}, std::uint8_t{5},
                                       std::uint8_t{8}));
  set->Add(std::make_shared<CProperty>(L"Parity", 0, VT_UI1, 0, 0, std::uint8_t{2}, std::uint8_t{0},
                                       std::uint8_t{4}));
  set->Add(std::make_shared<CProperty>(L"StopBits", 0, VT_UI1, 0, 0, std::uint8_t{0}, std::uint8_t{0},
                                       std::uint8_t{2}));
  set->Add(std::make_shared<CProperty>(L"fOutxCtsFlow", 0, VT_BOOL, 0, 0, true));
  set->Add(std::make_shared<CProperty>(L"fRtsControl", 0, VT_UI1, 0, 0, std::uint8_t{2}, std::uint8_t{0},
                                       std::uint8_t{3}));
  set->Add(std::make_shared<CProperty>(L"XonLim", 0, VT_UI2, 0, 0, std::uint16_t{2048}));
  set->Add(std::make_shared<CProperty>(L"XonChar", 0, VT_UI1, 1, 0, std::uint8_t{0x11}));
  const ustring text = set->ToString();
  const std::shared_ptr<IPropertySet> back = Read(text);
  EXPECT_TRUE(back->IsEqual(*set, true)) << text.toUtf8();
  EXPECT_EQ(back->ToString(), text);
  // Writers give what they have; the set converts to its fixed types.
  EXPECT_TRUE(back->SetValueById(L"BaudRate", Variant::Int(115200)));
  // 110 is not among the rates, so the set refuses it by returning false, without an exception.
  // The value read further down shows that 115200 is still in place.
  EXPECT_FALSE(back->SetValueById(L"BaudRate", Variant::Int(110)));
  EXPECT_TRUE(back->SetValueById(L"fOutxCtsFlow", Variant::Int(0)));
  EXPECT_TRUE(back->SetValueById(L"ByteSize", std::uint32_t{8}));
  Variant v;
  back->GetValueById(L"BaudRate", &v);
  EXPECT_EQ(v, Variant(std::uint32_t{115200}));
  back->GetValueById(L"fOutxCtsFlow", &v);
  // The integer 0 given above comes back as a boolean, in the property's own type.
  EXPECT_EQ(v, Variant(false));
}

}  // namespace
}  // namespace corvel
