// CEscapeFunction: a device function reached through a port (a reset, an upload, a channel
// edit), named and numbered for the lists that offer it. A caller asks for the argument template,
// fills in its values and hands it back to Execute, which returns the function's result set.
//
// The base's template is an empty property set (a function without arguments); derived functions
// return their own. Modem functions derive through the modem layer's own base, which turns the
// port-level calls off.
//
// Thread safety: name and code are fixed at construction; Execute runs on the caller's thread
// and is as safe as the derived function makes it.
#pragma once

#include <memory>
#include <string_view>

#include "corvel/IPort.h"
#include "corvel/IPropertySet.h"
#include "pellard/ustring.h"

namespace corvel {

class CEscapeFunction {
 public:
  CEscapeFunction(std::wstring_view name, int code) : m_name(name), m_code(code) {}
  virtual ~CEscapeFunction() = default;
  CEscapeFunction(const CEscapeFunction&) = delete;
  CEscapeFunction& operator=(const CEscapeFunction&) = delete;

  virtual pellard::ustring GetName() const { return m_name; }
  virtual int GetCode() const { return m_code; }
  // A new template for a port-level call; the base's has no arguments.
  virtual std::shared_ptr<IPropertySet> GetArguments();
  // Runs the function on the port with the filled-in arguments; returns the result set.
  virtual std::shared_ptr<IPropertySet> Execute(const std::shared_ptr<IPort>& port,
                                                const std::shared_ptr<IPropertySet>& arguments) = 0;

 private:
  const pellard::ustring m_name;
  const int m_code;
};

}  // namespace corvel
