// CModemEscapeFunction: one function of a modem model (a factory reset, an upload, a channel
// edit), run through the modem rather than a bare port. The port-level calls of the base are
// turned off: their template and result are empty pointers.
//
// Thread safety: called under the modem's operation lock, on the thread that runs EscapeFunction.
#pragma once

#include <memory>
#include <string_view>

#include "corvel/IPropertySet.h"
#include "rcvlib/portmate/escapefunction.h"

namespace corvel {

class CModem;

class CModemEscapeFunction : public CEscapeFunction {
 public:
  CModemEscapeFunction(std::wstring_view name, int code) : CEscapeFunction(name, code) {}

  std::shared_ptr<IPropertySet> GetArguments() override { return nullptr; }
  std::shared_ptr<IPropertySet> Execute(const std::shared_ptr<IPort>&, const std::shared_ptr<IPropertySet>&) override {
    return nullptr;
  }

  // The argument template: properties naming the arguments, with types, options and defaults.
  virtual std::shared_ptr<IPropertySet> GetModemArguments(CModem& modem) = 0;
  // Runs the function with the filled-in arguments; sets *reboot when the device restarts (the
  // caller then closes and reconnects).
  virtual std::shared_ptr<IPropertySet> ExecuteOnModem(const std::shared_ptr<IPropertySet>& arguments,
                                                       CModem& modem, int* reboot) = 0;
};

// A function given as its two operations, so that a model whose functions are rows of a table
// needs no class of its own per function.
class CTableEscapeFunction final : public CModemEscapeFunction {
 public:
  using Arguments = std::shared_ptr<IPropertySet> (*)(CModem& modem);
  using Run = std::shared_ptr<IPropertySet> (*)(const std::shared_ptr<IPropertySet>& arguments, CModem& modem,
                                                int* reboot);
  CTableEscapeFunction(std::wstring_view name, Arguments arguments, Run run)
      : CModemEscapeFunction(name, 0), m_arguments(arguments), m_run(run) {}

  std::shared_ptr<IPropertySet> GetModemArguments(CModem& modem) override { return m_arguments(modem); }
  std::shared_ptr<IPropertySet> ExecuteOnModem(const std::shared_ptr<IPropertySet>& arguments, CModem& modem,
                                               int* reboot) override {
    return m_run(arguments, modem, reboot);
  }

 private:
  const Arguments m_arguments;
  const Run m_run;
};

}  // namespace corvel
