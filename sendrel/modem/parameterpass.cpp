#include "sendrel/modem/parameterpass.h"

#include <algorithm>
#include <cstdint>

#include "corvel/IDependency.h"
#include "pellard/exception.h"
#include "pellard/translator.h"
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

namespace {

pellard::ustring ParameterNote(const wchar_t* form, const pellard::ustring& why) {
  return pellard::ustring::format(pellard::CTranslatorInstance::Ref().Xlate(form), why.c_str());
}

pellard::ustring Reason(const pellard::CCommException& e) {
  pellard::ustring reply = e.GetReply();
  reply.trim(L" \r\n");
  return reply.empty() ? pellard::CTranslatorInstance::Ref().Xlate(L"no answer") : reply;
}

// The parameter of the set whose value rules this one's value out (a channel that does not allow
// this power): a value the user could not have chosen there.
std::shared_ptr<IProperty> Forbidding(const IPropertySet& set, const CModemParameter& parameter) {
  const pellard::ustring id = parameter.GetId();
  for (unsigned i = 0; i < set.GetCount(); ++i) {
    const std::shared_ptr<IProperty> other = set.GetItem(i);
    const std::shared_ptr<IDependencySet> dependencies = other ? other->GetDependencies() : nullptr;
    const std::shared_ptr<IDependency> dependency = dependencies ? dependencies->GetItemById(id) : nullptr;
    if (dependency && !dependency->IsAllowed(other->GetValue(), parameter.GetValue())) return other;
  }
  return nullptr;
}

}  // namespace

pellard::ustring NotReadNote(const pellard::ustring& why) { return ParameterNote(L"not read: %ls", why); }

void CModemParameterPass::Read(const IPropertySet& set, CModemStream& stream, pellard::CEvent& cancel,
                               const Progress& progress, const std::function<void()>& answering) {
  const auto readOne = [&](CModemParameter& parameter) {
    stream.Clear();
    // What the last write met stays said beside the value the device now tells.
    const pellard::ustring written = parameter.IsLastingNote() ? parameter.GetNote() : pellard::ustring();
    parameter.SetNote(written);
    try {
      parameter.ReadFromModem(stream);
    } catch (const pellard::CCommException& e) {
      // SetValue, not SetValueForced: a read-only parameter refuses it and keeps what it showed,
      // so a setting the device did not answer this time stays in the list.
      parameter.SetValue(pellard::Variant::Null(), pellard::LCID_EN_US);
      parameter.SetNote(NotReadNote(Reason(e)));
    }
    // Bytes that came after the read was done count too.
    stream.Clear();
  };
  Run(Order(set, false), cancel, progress, [&](CModemParameter& parameter) {
    const std::uint64_t sent = stream.GetSentCount();
    const std::uint64_t heard = stream.GetHeardCount();
    readOne(parameter);
    if (answering && stream.GetSentCount() != sent && stream.GetHeardCount() == heard) answering();
  });
}

void CModemParameterPass::Write(const IPropertySet& set, CModemStream& stream, pellard::CEvent& cancel,
                                const Progress& progress) {
  Run(Order(set, true), cancel, progress, [&](CModemParameter& parameter) {
    const pellard::VARTYPE vt = parameter.GetValue().vt();
    if (vt == pellard::VT_EMPTY || vt == pellard::VT_NULL) return;
    parameter.SetNote({});
    if (const std::shared_ptr<IProperty> by = Forbidding(set, parameter)) {
      // The device keeps what it holds; the row says why nothing was sent.
      parameter.SetLastingNote(ParameterNote(L"not written, not allowed with this %ls", by->GetId()));
      return;
    }
    stream.Clear();
    try {
      parameter.WriteToModem(stream);
    } catch (const pellard::CCommException& e) {
      // The row then shows what the device holds, not the value it refused; the write stops. A
      // read that fails too (a radio that no longer answers) leaves the row empty: the refusal is
      // what the write reports.
      try {
        stream.Clear();
        parameter.ReadFromModem(stream);
      } catch (const pellard::CStdException&) {
        parameter.SetValue(pellard::Variant::Null(), pellard::LCID_EN_US);
      }
      parameter.SetLastingNote(ParameterNote(L"not written, the device refused it: %ls", Reason(e)));
      throw;
    }
  });
}

}  // namespace corvel
