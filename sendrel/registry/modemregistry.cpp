#include "sendrel/registry/modemregistry.h"

#include <iterator>

#include "pellard/exception.h"
#include "pellard/winconst.h"
#include "rcvlib/mate/mate.h"

namespace corvel {

namespace {

constexpr const wchar_t* kModemregistryCategory = L"ModemBase";

[[noreturn]] void BadDescription(const char* function, const wchar_t* what) {
  throw pellard::CWinException(__FILE__, __LINE__, function, kModemregistryCategory, 87, what);
}

}  // namespace

CModemRegistry::CModemRegistry() : CModemRegistry(ModelTable()) {}

CModemRegistry::CModemRegistry(std::span<const ModelRow> rows) {
  for (const ModelRow& row : rows) {
    std::shared_ptr<const CModem> model(row.make());
    m_models.emplace(model->GetId(), std::move(model));
  }
}

std::shared_ptr<const CModem> CModemRegistry::FindSharedById(const wchar_t* id) const {
  if (!id) return nullptr;
  const auto found = m_models.find(std::wstring(id));
  return found == m_models.end() ? nullptr : found->second;
}

std::shared_ptr<const CModem> CModemRegistry::GetSharedAt(unsigned index) const {
  if (index >= m_models.size()) return nullptr;
  return std::next(m_models.begin(), index)->second;
}

std::shared_ptr<const CModem> CModemRegistry::FindSharedByDescription(
    const std::shared_ptr<const IDeviceDescription>& description) const {
  if (!description) BadDescription(__func__, L"no description");
  if (description->GetClassOfDevice() != IDeviceDescription::CLASS_MODEM) BadDescription(__func__, L"not a modem");
  const auto info = description->GetDeviceInfo();
  if (!info) BadDescription(__func__, L"no identification");
  const auto uid = info->GetItemById(L"UID");
  if (!uid) BadDescription(__func__, L"no UID");
  pellard::Variant value = uid->GetValue();
  if (!pellard::VariantChangeType(pellard::LCID_EN_US, pellard::VT_BSTR, value, 0)) BadDescription(__func__, L"bad UID");
  return FindSharedById(value.bstrVal().c_str());
}

std::shared_ptr<IPropertySet> CModemRegistry::CreatePortSettings(int receiverPort) const {
  pellard::DCB dcb{};
  dcb.DCBlength = 28;
  dcb.BaudRate = 38400;
  dcb.ByteSize = 8;
  dcb.Parity = 0;
  dcb.StopBits = 0;
  dcb.fOutxCtsFlow = 0;
  return CZqvReceiverMate::GetPortProperties(static_cast<zqv::EDev>(receiverPort), dcb, 0xFFFFFFFFu, 0);
}

const std::shared_ptr<const CModemRegistry>& CModemRegistry::Shared() {
  // A function-local static: made once, by the first caller, while the others wait.
  static const std::shared_ptr<const CModemRegistry> registry = std::make_shared<const CModemRegistry>();
  return registry;
}

}  // namespace corvel
