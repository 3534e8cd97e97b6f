#include "sendrel/modem/parameterpass.h"

#include <algorithm>
#include <cstdint>

#include "pellard/exception.h"
#include "sendrel/modem/modemparameter.h"
#include "sendrel/modem/modemstream.h"

namespace corvel {

namespace {

using Step = std::function<void(CModemParameter&)>;
constexpr std::uint32_t kParameterpassCancelled = 1223;

void Run(const std::vector<CModemParameter*>& parameters, pellard::CEvent& cancel,
         const CModemParameterPass::Progress& progress, const Step& step) {
  const std::size_t m = parameters.size();
  std::size_t n = 0;
  for (CModemParameter* parameter : parameters) {
    try {
      step(*parameter);
    } catch (const pellard::CWinException& e) {
      // A cancel that ends the exchange under way ends the pass as one between parameters does.
      if (e.GetErrorCode() == kParameterpassCancelled && cancel.IsSet()) return;
      throw;
    }
    ++n;
    if (progress) progress(static_cast<int>(n * 100 / m));
    if (cancel.IsSet()) return;
  }
}

}  // namespace

std::vector<CModemParameter*> CModemParameterPass::Order(const IPropertySet& set, bool writableOnly) {
  std::vector<CModemParameter*> parameters;
  for (unsigned i = 0; i < set.GetCount(); ++i) {
    auto* parameter = dynamic_cast<CModemParameter*>(set.GetItem(i).get());
    if (!parameter) continue;
    if (writableOnly && parameter->GetAccess() != CProperty::ACCESS_FULL) continue;
    parameters.push_back(parameter);
  }
  std::stable_sort(parameters.begin(), parameters.end(),
                   [](const CModemParameter* a, const CModemParameter* b) { return a->GetOrder() < b->GetOrder(); });
  return parameters;
}

void CModemParameterPass::Read(const IPropertySet& set, CModemStream& stream, pellard::CEvent& cancel,
                               const Progress& progress) {
  Run(Order(set, false), cancel, progress, [&](CModemParameter& parameter) {
    stream.Clear();
    try {
      parameter.ReadFromModem(stream);
    } catch (const pellard::CCommException&) {
      // SetValue, not SetValueForced: a read-only parameter refuses it and keeps what it showed,
      // so a setting the device did not answer this time stays in the list.
      parameter.SetValue(pellard::Variant::Null(), pellard::LCID_EN_US);
    }
  });
}

void CModemParameterPass::Write(const IPropertySet& set, CModemStream& stream, pellard::CEvent& cancel,
                                const Progress& progress) {
  Run(Order(set, true), cancel, progress, [&](CModemParameter& parameter) {
    const pellard::VARTYPE vt = parameter.GetValue().vt();
    if (vt == pellard::VT_EMPTY || vt == pellard::VT_NULL) return;
    stream.Clear();
    parameter.WriteToModem(stream);
  });
}

}  // namespace corvel
