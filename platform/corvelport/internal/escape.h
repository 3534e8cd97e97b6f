// The "EscapeCommFunction" function of ports with modem lines: its listing, its argument template
// and the reading of a call's arguments.
//
// Thread safety: stateless.
#pragma once

#include <cstdint>
#include <memory>

#include "corvel/IPropertySet.h"

namespace corvel::detail {

inline constexpr const wchar_t* kEscapeFunctionName = L"EscapeCommFunction";

// The function list: one property whose id is the function's name.
std::shared_ptr<IPropertySet> EscapeFunctionList();
// The argument template: "Function", VT_UI4, with the codes SETRTS 3, CLRRTS 4, SETDTR 5, CLRDTR 6,
// SETBREAK 8 and CLRBREAK 9 as options.
std::shared_ptr<IPropertySet> EscapeFunctionTemplate();
// The code the call asks for (the first value of the set, as VT_UI4). Raises CWinException 87
// when it is missing, does not convert or is not one of the template's codes.
std::uint32_t EscapeFunctionCode(const IPropertySet& arguments);
// True for a call with no arguments (the caller wants the template).
bool IsTemplateRequest(const std::shared_ptr<IPropertySet>& arguments);

}  // namespace corvel::detail
