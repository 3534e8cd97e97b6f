// Option sets, links and dependencies, and how dependencies narrow another property's options.
#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <vector>

#include "pellard/exception.h"
#include "pellard/variant.h"
#include "rcvlib/props/props.h"
#include "support/variant_print.h"

namespace corvel {
namespace {

using namespace pellard;

std::vector<Variant> Walk(const IOptionSet& set) {
  std::vector<Variant> values;
  unsigned cookie = 0;
  for (const IOption* o = set.GetFirst(&cookie); o; o = set.GetNext(cookie)) values.push_back(o->GetValue());
  if (cookie != 0) {
    EXPECT_TRUE(set.EndEnum(cookie));
  }
  return values;
}

TEST(OptionSet, EnumerationCookies) {
  COptionSet set(VT_I4);
  unsigned cookie = 0;
  EXPECT_EQ(set.GetFirst(&cookie), nullptr);
  EXPECT_EQ(cookie, 0u);
  EXPECT_FALSE(set.EndEnum(7));
  set.AddOption(std::int32_t{3});
  set.AddOption(std::int32_t{1});
  set.AddOption(std::int32_t{2});
  unsigned a = 0, b = 0;
  EXPECT_EQ(set.GetFirst(&a)->GetValue(), Variant(std::int32_t{1}));
  EXPECT_EQ(set.GetFirst(&b)->GetValue(), Variant(std::int32_t{1}));
  EXPECT_EQ(b, a + 1);
  EXPECT_EQ(set.GetNext(a)->GetValue(), Variant(std::int32_t{2}));
  EXPECT_EQ(set.GetNext(a)->GetValue(), Variant(std::int32_t{3}));
  EXPECT_EQ(set.GetNext(b)->GetValue(), Variant(std::int32_t{2}));  // walks advance apart
  EXPECT_EQ(set.GetNext(a), nullptr);
  EXPECT_EQ(set.GetNext(a), nullptr);
  EXPECT_TRUE(set.EndEnum(a));
  EXPECT_FALSE(set.EndEnum(a));
  EXPECT_EQ(set.GetNext(a), nullptr);
  EXPECT_EQ(set.GetAt(2)->GetValue(), Variant(std::int32_t{3}));
  EXPECT_EQ(set.GetAt(3), nullptr);
  const COptionSet copy = set;  // a walk open on the source is not open on the copy
  EXPECT_EQ(copy.GetNext(b), nullptr);
  EXPECT_NE(set.GetNext(b), nullptr);
}

TEST(OptionSet, OrderingAndDuplicates) {
  for (bool ordered : {false, true}) {
    COptionSet set(VT_UI2, ordered);
    EXPECT_TRUE(set.AddOption(std::uint16_t{20}));
    EXPECT_TRUE(set.AddOption(L"10"));  // converted to the set's type
    EXPECT_FALSE(set.AddOption(std::int32_t{20}));
    EXPECT_FALSE(set.AddValue(COption(L"10", VT_EMPTY)));
    EXPECT_TRUE(set.AddValue(COption(std::int32_t{15}, VT_EMPTY)));
    EXPECT_EQ(set.GetCount(), 3u);
    const std::vector<Variant> expect =
        ordered ? std::vector<Variant>{std::uint16_t{20}, std::uint16_t{10}, std::uint16_t{15}}
                : std::vector<Variant>{std::uint16_t{10}, std::uint16_t{15}, std::uint16_t{20}};
    EXPECT_EQ(Walk(set), expect);
    EXPECT_TRUE(set.Contains(std::uint16_t{15}));
    EXPECT_FALSE(set.Contains(std::int32_t{15}));  // as given, not converted
  }
}

TEST(OptionSet, TypeResetAndConversionErrors) {
  COptionSet none(VT_EMPTY);
  EXPECT_FALSE(none.AddOption(std::uint8_t{5}));
  EXPECT_TRUE(none.AddOption(Variant()));
  COptionSet set(VT_UI1);
  set.AddOption(std::uint8_t{1});
  set.Reset(VT_NULL);
  EXPECT_EQ(set.GetCount(), 0u);
  EXPECT_EQ(set.GetVarType(), VT_UI1);
  set.Reset(VT_I4);
  EXPECT_EQ(set.GetVarType(), VT_I4);
  try {
    set.AddOption(L"many");
    FAIL() << "no exception";
  } catch (const CWinException& e) {
    EXPECT_EQ(e.GetErrorCode(), 87u);
    EXPECT_EQ(e.GetCategory(), L"Properties");
  }
  COptionSet ints(VT_INT, true);
  ints.AddOption(Variant::Int(7), L"Seven");
  ints.AddOption(Variant::Int(300));
  ints.AddOption(Variant::Int(8));
  COptionSet bytes(VT_UI1);
  EXPECT_THROW(bytes.Assign(ints), CWinException);
  EXPECT_EQ(Walk(bytes), std::vector<Variant>{std::uint8_t{7}});  // kept what came before the error
  EXPECT_TRUE(bytes.IsOrdered());
  EXPECT_EQ(bytes.GetAt(0)->GetText(LCID_EN_US), L"Seven");
}

TEST(OptionSet, TextsAndEquality) {
  COptionSet a(VT_R8, true), b(VT_R8, true);
  a.AddOption(0.5);
  a.AddOption(1.5, L"One and a half", L"x", 1);
  b.AddOption(0.5, L"", L"alias", 9);  // aliases and tags are not compared
  b.AddOption(1.5, L"One and a half");
  EXPECT_EQ(a.GetAt(0)->GetText(LOCALE_USER_DEFAULT), L"0.5");
  EXPECT_TRUE(a.IsEqual(b));
  COptionSet c(VT_R8, true);
  c.AddOption(0.5);
  c.AddOption(1.5, L"1.5");
  EXPECT_FALSE(a.IsEqual(c));
  COptionSet reversed(VT_R8, true);
  reversed.AddOption(1.5, L"One and a half");
  reversed.AddOption(0.5);
  EXPECT_FALSE(a.IsEqual(reversed));
  EXPECT_TRUE(COptionSet(VT_R8).IsEqual(COptionSet(VT_R8, true)));
  EXPECT_FALSE(COptionSet(VT_R8).IsEqual(COptionSet(VT_R4)));
  COptionSet blobs(VT_ARRAY | VT_UI1);
  blobs.AddOption(Variant::Blob({1, 2}));
  EXPECT_EQ(blobs.GetAt(0)->GetText(LCID_EN_US), L"???");
  const COption described(std::int32_t{1}, VT_UI1, L"On", L"ON", 2);
  EXPECT_EQ(described.GetDescription(), L"ON");
  EXPECT_EQ(described.GetPL(), 2);
}

TEST(Dependency, LinksAndTheDefaultLink) {
  const CLink twice(Variant::Int(1), {Variant::Int(4), Variant::Int(4), Variant::Int(5)});
  EXPECT_EQ(twice.GetValues().size(), 2u);
  CDependency d;
  d.SetPropertyId(L"Modulation");
  d.AddLink(twice);
  d.AddLink(CLink(std::uint8_t{1}, {Variant::Int(9)}));  // the same trigger across types: dropped
  EXPECT_EQ(d.GetCount(), 1u);
  EXPECT_TRUE(d.IsAllowed(std::uint8_t{1}, std::uint8_t{4}));  // trigger and values compare as numbers
  EXPECT_FALSE(d.IsAllowed(std::uint8_t{1}, std::uint8_t{9}));
  EXPECT_TRUE(d.IsAllowed(std::uint8_t{2}, std::uint8_t{9}));  // no link, no default: free
  d.AddLink(CLink(Variant(), {Variant::Int(0)}));
  EXPECT_FALSE(d.IsAllowed(std::uint8_t{2}, std::uint8_t{9}));
  EXPECT_TRUE(d.IsAllowed(std::uint8_t{2}, std::uint8_t{0}));
  EXPECT_FALSE(d.IsAllowed(std::uint8_t{2}, L"0"));  // texts are not numbers
  d.SetPropertyId(L"FEC");
  EXPECT_EQ(d.GetCount(), 0u);
  EXPECT_EQ(d.GetId(), L"FEC");

  CDependencySet set;
  EXPECT_TRUE(set.Add(d));
  CDependency other;
  other.SetPropertyId(L"FEC");
  other.AddLink(twice);
  EXPECT_FALSE(set.Add(other));
  EXPECT_EQ(set.GetItemById(L"FEC")->GetCount(), 0u);
  EXPECT_EQ(set.GetItemById(L"fec"), nullptr);
  EXPECT_EQ(set.GetItem(1), nullptr);
}

// A radio's protocol narrows its modulation. The driver tables hold VT_INT values, the properties
// are VT_UI1.
std::shared_ptr<CPropertySet> RadioSettings() {
  COptionSet protocols(VT_INT, true), modulations(VT_INT, true);
  for (int v : {0, 1, 2, 4, 5}) protocols.AddOption(Variant::Int(v));
  for (int v : {0, 1, 2, 3}) modulations.AddOption(Variant::Int(v));
  auto protocol = std::make_shared<CProperty>(L"Protocol", 0, VT_UI1, 0, 0, std::uint8_t{0}, protocols);
  auto modulation = std::make_shared<CProperty>(L"Modulation", 0, VT_UI1, 0, 0, std::uint8_t{0}, modulations);
  CDependency d;
  d.SetProperty(*modulation);
  d.AddLink(CLink(Variant::Int(0), {Variant::Int(0), Variant::Int(1), Variant::Int(2)}));
  d.AddLink(CLink(Variant::Int(2), {Variant::Int(0), Variant::Int(1)}));
  d.AddLink(CLink(Variant::Int(4), {Variant::Int(2)}));
  CDependencySet deps;
  deps.Add(d);
  protocol->SetDependencies(deps);
  auto set = std::make_shared<CPropertySet>();
  set->Add(protocol);
  set->Add(modulation);
  return set;
}

// The options of p that the dependencies carried by the set's properties allow for their values.
std::vector<Variant> AllowedOptions(const IPropertySet& set, const IProperty& p) {
  std::vector<Variant> allowed;
  for (unsigned k = 0; k < p.GetOptions()->GetCount(); ++k) {
    const Variant candidate = p.GetOptions()->GetAt(k)->GetValue();
    bool ok = true;
    for (unsigned j = 0; j < set.GetCount() && ok; ++j) {
      const std::shared_ptr<IProperty> carrier = set.GetItem(j);
      const std::shared_ptr<IDependencySet> deps = carrier->GetDependencies();
      const std::shared_ptr<IDependency> d = deps ? deps->GetItemById(p.GetId()) : nullptr;
      ok = !d || d->IsAllowed(carrier->GetValue(), candidate);
    }
    if (ok) allowed.push_back(candidate);
  }
  return allowed;
}

TEST(Dependency, NarrowsTheOptionsOfTheRestrictedProperty) {
  const std::shared_ptr<CPropertySet> set = RadioSettings();
  const std::shared_ptr<IProperty> modulation = set->GetItemById(L"Modulation");
  auto u = [](int v) { return Variant(static_cast<std::uint8_t>(v)); };
  struct Case {
    int protocol;
    std::vector<Variant> modulations;
  };
  for (const Case& c : std::vector<Case>{
           {0, {u(0), u(1), u(2)}}, {2, {u(0), u(1)}}, {4, {u(2)}}, {5, {u(0), u(1), u(2), u(3)}}}) {
    ASSERT_TRUE(set->SetValueById(L"Protocol", Variant::Int(c.protocol)));
    EXPECT_EQ(AllowedOptions(*set, *modulation), c.modulations) << "protocol " << c.protocol;
  }
  EXPECT_EQ(modulation->GetDependencies(), nullptr);
  EXPECT_EQ(set->GetItemById(L"Protocol")->GetDependencies()->GetItemById(L"Modulation")->GetCount(), 3u);
}

TEST(Copies, AreIndependentOfTheirSource) {
  const std::shared_ptr<CPropertySet> source = RadioSettings();
  const std::shared_ptr<IPropertySet> clone = source->Clone();
  const CPropertySet shared(*source);
  ASSERT_TRUE(clone->IsEqual(*source, true));
  source->SetValueById(L"Modulation", std::uint8_t{3});
  EXPECT_EQ(clone->GetItemById(L"Modulation")->GetValue(), Variant(std::uint8_t{0}));
  EXPECT_EQ(shared.GetItemById(L"Modulation")->GetValue(), Variant(std::uint8_t{3}));  // a set copy shares
  EXPECT_FALSE(clone->IsEqual(*source, true));
  EXPECT_TRUE(clone->IsEqual(*source, false));
  // The clone carries its own dependencies.
  EXPECT_EQ(clone->GetItemById(L"Protocol")->GetDependencies()->GetCount(), 1u);

  auto port = IPropertySet::CreateInstance(L"Id=\"BaudRate\",vt=VT_UI4,Value=9600;");
  const CDeviceDescription original(IDeviceDescription::CLASS_MODEM, source, port, nullptr);
  const CDeviceDescription copy(original);
  CDeviceDescription assigned;
  EXPECT_EQ(assigned.GetClassOfDevice(), IDeviceDescription::CLASS_UNKNOWN);
  assigned = original;
  port->SetValueById(L"BaudRate", std::uint32_t{115200});
  source->Clear();
  for (const CDeviceDescription* d : {&copy, static_cast<const CDeviceDescription*>(&assigned)}) {
    EXPECT_EQ(d->GetClassOfDevice(), IDeviceDescription::CLASS_MODEM);
    EXPECT_EQ(d->GetDeviceInfo()->GetCount(), 2u);
    Variant rate;
    EXPECT_TRUE(d->GetPortSettings()->GetValueById(L"BaudRate", &rate));
    EXPECT_EQ(rate, Variant(std::uint32_t{9600}));
    EXPECT_EQ(d->GetDevicePortSettings(), nullptr);
  }
  // The factory's description shares the sets it was given, as the class's constructor does.
  const auto made =
      IDeviceDescription::CreateInstance(IDeviceDescription::CLASS_RECEIVER, nullptr, port, nullptr);
  EXPECT_EQ(made->GetPortSettings(), port);
  EXPECT_EQ(made->GetDeviceInfo(), nullptr);
}

// A description made to be stored is moved, not copied: the stored one takes the very sets, and
// the one it came from keeps none of them, so still no two descriptions share a set.
TEST(PropertySet, AMovedDescriptionTakesItsSetsAndLeavesNoneBehind) {
  const auto info = IPropertySet::CreateInstance(L"Id=\"Id\",vt=VT_BSTR,Value=\"A1\";");
  const auto port = IPropertySet::CreateInstance(L"Id=\"BaudRate\",vt=VT_UI4,Value=9600;");
  CDeviceDescription source(IDeviceDescription::CLASS_RECEIVER, info, port, nullptr);
  const CDeviceDescription constructed(std::move(source));
  CDeviceDescription assigned;
  assigned = CDeviceDescription(IDeviceDescription::CLASS_MODEM, nullptr, port, info);
  EXPECT_EQ(constructed.GetClassOfDevice(), IDeviceDescription::CLASS_RECEIVER);
  EXPECT_EQ(constructed.GetDeviceInfo(), info);
  EXPECT_EQ(constructed.GetPortSettings(), port);
  EXPECT_EQ(assigned.GetClassOfDevice(), IDeviceDescription::CLASS_MODEM);
  EXPECT_EQ(assigned.GetDevicePortSettings(), info);
  EXPECT_EQ(source.GetClassOfDevice(), IDeviceDescription::CLASS_UNKNOWN);
  EXPECT_EQ(source.GetDeviceInfo(), nullptr);
  EXPECT_EQ(source.GetPortSettings(), nullptr);
}

TEST(PropertySet, IdsPositionsAndValues) {
  CPropertySet set;
  EXPECT_TRUE(set.Add(std::make_shared<CProperty>(L"BaudRate", 0, VT_UI4, 0, 0, std::uint32_t{9600})));
  EXPECT_TRUE(set.Add(std::make_shared<CProperty>(L"ByteSize", 0, VT_UI1, 0, 0, std::uint8_t{8})));
  EXPECT_FALSE(set.Add(std::make_shared<CProperty>(L"BaudRate", 0, VT_UI4, 0, 0, std::uint32_t{1})));
  EXPECT_FALSE(set.Add(nullptr));
  EXPECT_EQ(set.GetCount(), 2u);
  EXPECT_EQ(set.GetItemById(L"baudrate"), nullptr);
  EXPECT_EQ(set.GetItem(1)->GetId(), L"ByteSize");
  EXPECT_EQ(set.GetItem(2), nullptr);
  Variant v = std::int32_t{5};
  EXPECT_FALSE(set.GetValueById(L"Parity", &v));
  EXPECT_TRUE(v.isEmpty());
  EXPECT_TRUE(set.GetValue(0, &v));
  EXPECT_EQ(v, Variant(std::uint32_t{9600}));
  EXPECT_FALSE(set.SetValueById(L"Parity", std::uint8_t{0}));
  EXPECT_FALSE(set.SetValue(5, std::uint8_t{0}));
  set.GetItem(1)->SetValue(L"7", LCID_EN_US);  // the set's own object
  EXPECT_TRUE(set.GetValueById(L"ByteSize", &v));
  EXPECT_EQ(v, Variant(std::uint8_t{7}));
  EXPECT_TRUE(set.AddCopy(CProperty(L"Parity", 0, VT_UI1, 0, 0, std::uint8_t{0})));
  set.Clear();
  EXPECT_EQ(set.GetCount(), 0u);
  EXPECT_EQ(set.GetItemById(L"BaudRate"), nullptr);
}

// Clones and copies look ids up as their source does, and what one of them adds or clears later
// is its own: the others neither find it nor lose theirs.
TEST(PropertySet, ClonesAndCopiesAddAndClearApart) {
  CPropertySet source;
  source.Add(std::make_shared<CProperty>(L"BaudRate", 0, VT_UI4, 0, 0, std::uint32_t{9600}));
  source.Add(std::make_shared<CProperty>(L"ByteSize", 0, VT_UI1, 0, 0, std::uint8_t{8}));
  const auto clone = source.Clone();
  CPropertySet copy(source);
  CPropertySet assigned;
  assigned = source;
  EXPECT_NE(clone->GetItemById(L"ByteSize"), source.GetItemById(L"ByteSize"));
  EXPECT_EQ(copy.GetItemById(L"ByteSize"), source.GetItemById(L"ByteSize"));  // a copy shares them

  EXPECT_TRUE(clone->Add(std::make_shared<CProperty>(L"Parity", 0, VT_UI1, 0, 0, std::uint8_t{0})));
  EXPECT_TRUE(source.Add(std::make_shared<CProperty>(L"StopBits", 0, VT_UI1, 0, 0, std::uint8_t{0})));
  EXPECT_FALSE(copy.Add(std::make_shared<CProperty>(L"BaudRate", 0, VT_UI4, 0, 0, std::uint32_t{1})));
  assigned.Clear();
  struct Expect {
    const IPropertySet& set;
    std::vector<const wchar_t*> found, missing;
  };
  for (const Expect& e : {Expect{source, {L"BaudRate", L"ByteSize", L"StopBits"}, {L"Parity"}},
                          Expect{*clone, {L"BaudRate", L"ByteSize", L"Parity"}, {L"StopBits"}},
                          Expect{copy, {L"BaudRate", L"ByteSize"}, {L"Parity", L"StopBits"}},
                          Expect{assigned, {}, {L"BaudRate", L"Parity", L"StopBits"}}}) {
    EXPECT_EQ(e.set.GetCount(), e.found.size());
    for (unsigned i = 0; i < e.found.size(); ++i) {
      ASSERT_NE(e.set.GetItemById(e.found[i]), nullptr) << pellard::ustring(e.found[i]).toUtf8();
      EXPECT_EQ(e.set.GetItemById(e.found[i]), e.set.GetItem(i));
    }
    for (const wchar_t* id : e.missing) EXPECT_EQ(e.set.GetItemById(id), nullptr);
  }
}

}  // namespace
}  // namespace corvel
