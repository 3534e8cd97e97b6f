// The model registry, the exported factories and the loader exception.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <thread>
#include <vector>

#include "corvel/IFirmwareLoader.h"
#include "corvel/IModemDetector.h"
#include "corvel/IModemRegistry.h"
#include "support_sim/modem_rig.h"
#include "pellard/exception.h"
#include "sendrel/modempyreloexception.h"
#include "sendrel/registry/modemregistry.h"
#include "support/placeholder_model.h"
#include "support/win_code.h"

namespace {

using corvel::CModemRegistry;

std::shared_ptr<const corvel::IDeviceDescription> WithUid(const wchar_t* uid,
                                                         corvel::IDeviceDescription::EClassOfDevice cls =
                                                             corvel::IDeviceDescription::CLASS_MODEM) {
  return corvel::IDeviceDescription::CreateInstance(cls, ferrox::test::Set({{L"UID", pellard::Variant(uid)}}), nullptr,
                                                    nullptr);
}

using ferrox::test::WinCode;

TEST(Registry, HoldsEveryModelInIdOrder) {
  const auto registry = corvel::IModemRegistry::CreateInstance();
  ASSERT_EQ(registry->GetCount(), 32u);
  EXPECT_EQ(registry->GetAt(0)->GetId(), L"ArWest|AW401");
  EXPECT_EQ(registry->GetAt(31)->GetId(), L"Wavecom|Q26Elite");
  EXPECT_EQ(registry->GetAt(32), nullptr);
  for (unsigned i = 1; i < registry->GetCount(); ++i) {
    EXPECT_LT(std::wstring(registry->GetAt(i - 1)->GetId()), std::wstring(registry->GetAt(i)->GetId()));
  }
  const corvel::IModem* soren = registry->FindById(L"Orvanta|Soren2");
  ASSERT_NE(soren, nullptr);
  EXPECT_EQ(soren->GetManufacturer(), L"Orvanta");
  EXPECT_EQ(soren->GetModel(), L"Soren Radio II");
  EXPECT_TRUE(soren->IsDetectable());
  EXPECT_EQ(registry->FindById(L"Orvanta|Soren"), nullptr);
  EXPECT_EQ(registry->FindById(L""), nullptr);
  EXPECT_EQ(registry->FindById(L"orvanta|soren2"), nullptr);
  EXPECT_TRUE(registry->FindById(L"Orvanta|CC2541_BLE")->IsDetectable());
}

// A table of the test's own: each row's factory makes its model, held in id order and found by id.
TEST(Registry, ATableOfItsOwnHoldsTheModelsItsRowsMake) {
  constexpr CModemRegistry::ModelRow rows[] = {ferrox::test::PlaceholderRow<L"Orvanta|Later">(),
                                               ferrox::test::PlaceholderRow<L"Alpha|First">()};
  const CModemRegistry registry(rows);
  ASSERT_EQ(registry.GetCount(), 2u);
  EXPECT_EQ(registry.GetAt(0)->GetId(), L"Alpha|First");
  const corvel::IModem* later = registry.FindById(L"Orvanta|Later");
  ASSERT_NE(later, nullptr);
  EXPECT_EQ(later->GetManufacturer(), L"Orvanta");
  EXPECT_EQ(later->GetModel(), L"Later");
  EXPECT_FALSE(later->IsDetectable());
}

TEST(Registry, FindsByDescriptionAndRefusesOtherClasses) {
  const auto registry = corvel::IModemRegistry::CreateInstance();
  EXPECT_EQ(registry->FindByDescription(WithUid(L"Orvanta|CC2541_BLE"))->GetModel(), L"CC2541 BLE");
  EXPECT_EQ(registry->FindByDescription(WithUid(L"Nobody|X")), nullptr);
  EXPECT_EQ(WinCode([&] { registry->FindByDescription(WithUid(L"Orvanta|CC2541_BLE",
                                                              corvel::IDeviceDescription::CLASS_RECEIVER)); }),
            87u);
  EXPECT_EQ(WinCode([&] { registry->FindByDescription(nullptr); }), 87u);
  EXPECT_EQ(WinCode([&] { registry->FindByDescription(ferrox::test::Description(nullptr, nullptr)); }), 87u);
}

TEST(Registry, DefaultPortSettings) {
  const auto settings = corvel::IModemRegistry::CreateInstance()->CreatePortSettings(100);
  struct Case {
    const wchar_t* id;
    std::wstring value;
  };
  for (const Case& c : {Case{L"port", L"dev/ser/a"}, Case{L"rate", L"38400"}, Case{L"bits", L"8"},
                        Case{L"parity", L"0"}, Case{L"stops", L"0"}, Case{L"rtscts", L"False"}}) {
    pellard::Variant v;
    ASSERT_TRUE(settings->GetValueById(c.id, &v)) << c.id;
    ASSERT_TRUE(pellard::VariantChangeType(pellard::LCID_EN_US, pellard::VT_BSTR, v, 0));
    EXPECT_EQ(std::wstring(v.bstrVal()), c.value) << c.id;
  }
}

TEST(Registry, EachCreationIsItsOwnAndTheSharedOneIsMadeOnce) {
  const auto a = corvel::IModemRegistry::CreateInstance();
  auto b = corvel::IModemRegistry::CreateInstance();
  EXPECT_NE(a.get(), b.get());
  for (unsigned i = 0; i < a->GetCount(); ++i) EXPECT_EQ(a->GetAt(i)->GetId(), b->GetAt(i)->GetId());
  b.reset();
  EXPECT_EQ(a->GetCount(), 32u);

  std::vector<const CModemRegistry*> seen(8);
  std::vector<std::thread> threads;
  for (auto& s : seen) threads.emplace_back([&s] { s = CModemRegistry::Shared().get(); });
  for (auto& t : threads) t.join();
  EXPECT_EQ(std::set<const CModemRegistry*>(seen.begin(), seen.end()).size(), 1u);
}

TEST(Factory, MakesModemsOfRegisteredModelsOnly) {
  ferrox::test::AutoClockScope clock;
  ferrox::test::WatchedLink link(clock.clock());
  EXPECT_EQ(WinCode([&] { corvel::IModem::CreateInstance(std::shared_ptr<corvel::IPort>(), WithUid(L"Satel|SATELLINE-3AS")); }), 87u);
  EXPECT_EQ(WinCode([&] { corvel::IModem::CreateInstance(std::shared_ptr<corvel::IReceiver>(), WithUid(L"Satel|SATELLINE-3AS")); }), 87u);
  EXPECT_EQ(WinCode([&] { corvel::IModem::CreateInstance(link.System(), WithUid(L"Nobody|X")); }), 87u);
  const auto modem = corvel::IModem::CreateInstance(link.System(), WithUid(L"Satel|SATELLINE-3AS"));
  EXPECT_EQ(modem->GetId(), L"Satel|SATELLINE-3AS");
  EXPECT_EQ(modem->GetState(), 0);
  EXPECT_EQ(modem->GetPort(), link.System());
  EXPECT_EQ(corvel::CreateModemFirmwareLoaderInstance(
                corvel::IModem::CreateInstance(link.System(), WithUid(L"Cinterion|HC25")), L"image.bin"),
            nullptr);
  EXPECT_EQ(corvel::CreateModemFirmwareLoaderInstance(nullptr, L"image.bin"), nullptr);
  EXPECT_EQ(WinCode([&] { corvel::IModemDetector::CreateInstance(std::shared_ptr<corvel::IPort>(), 0, nullptr); }), 87u);
}

TEST(Factory, LoaderExceptionTexts) {
  const corvel::CModemPyreloException e(PELLARD_HERE, 7);
  EXPECT_EQ(e.GetMessage(), L"Checksum Error.");
  EXPECT_EQ(e.GetCategory(), L"Pyrelo");
  EXPECT_EQ(e.GetCodeText(), L"7");
  EXPECT_EQ(corvel::CModemPyreloException::MessageOf(3), L"No response from the device.");
  EXPECT_EQ(corvel::CModemPyreloException::MessageOf(8), L"");
}

}  // namespace
