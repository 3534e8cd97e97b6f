#include "internal/escape.h"

#include <algorithm>

#include "corvelport/portcore.h"
#include "pellard/winconst.h"
#include "rcvlib/props/option.h"
#include "rcvlib/props/property.h"
#include "rcvlib/props/propertyset.h"

namespace corvel::detail {

namespace {
struct Code {
  std::uint32_t code;
  const wchar_t* name;
};
constexpr Code kCodes[] = {{pellard::SETRTS, L"SETRTS"},     {pellard::CLRRTS, L"CLRRTS"},
                           {pellard::SETDTR, L"SETDTR"},     {pellard::CLRDTR, L"CLRDTR"},
                           {pellard::SETBREAK, L"SETBREAK"}, {pellard::CLRBREAK, L"CLRBREAK"}};
}  // namespace

std::shared_ptr<IPropertySet> EscapeFunctionList() {
  auto set = std::make_shared<CPropertySet>();
  set->Add(std::make_shared<CProperty>(kEscapeFunctionName, CProperty::ACCESS_READ_ONLY, pellard::VT_BSTR, 0,
                                       0, pellard::Variant(kEscapeFunctionName)));
  return set;
}

std::shared_ptr<IPropertySet> EscapeFunctionTemplate() {
  COptionSet options(pellard::VT_UI4, true);
  for (const Code& c : kCodes) options.AddOption(pellard::Variant(c.code), c.name, c.name);
  auto set = std::make_shared<CPropertySet>();
  set->Add(std::make_shared<CProperty>(L"Function", CProperty::ACCESS_FULL, pellard::VT_UI4, 0, 0,
                                       pellard::Variant(kCodes[0].code), options));
  return set;
}

bool IsTemplateRequest(const std::shared_ptr<IPropertySet>& arguments) {
  return !arguments || arguments->GetCount() == 0;
}

std::uint32_t EscapeFunctionCode(const IPropertySet& arguments) {
  pellard::Variant v;
  if (!arguments.GetValue(0, &v) || !pellard::VariantChangeType(pellard::LCID_EN_US, pellard::VT_UI4, v, 0) ||
      v.vt() != pellard::VT_UI4) {
    throw pellard::CWinException(PELLARD_HERE, kPortCategory, 87, L"EscapeCommFunction: no function code");
  }
  const std::uint32_t code = v.ulVal();
  if (std::none_of(std::begin(kCodes), std::end(kCodes), [code](const Code& c) { return c.code == code; })) {
    throw pellard::CWinException(PELLARD_HERE, kPortCategory, 87,
                                 pellard::ustring::format(L"EscapeCommFunction: unknown code %u", code));
  }
  return code;
}

}  // namespace corvel::detail
