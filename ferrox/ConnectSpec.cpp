#include "ferrox/ConnectSpec.h"

#include "corvel/IPort.h"
#include "corvelui/ConnectDlg.h"
#include "corvelui/PortRegistry.h"

void CConnectSpec::Apply(const wchar_t* context) const {
  if (!address) return;
  CPortRegistry& registry = g_PortRegistries.try_emplace(context, context).first->second;
  registry.SetTransport(address->GetType());
  registry.RegWritePortAddr(address);
  if (baudRate == 0) return;
  const auto port = corvel::IPort::CreateInstance(address);
  std::shared_ptr<corvel::IPropertySet> settings = port ? port->GetSettings() : nullptr;
  if (settings && settings->SetValueById(L"BaudRate", pellard::Variant(static_cast<int>(baudRate)))) {
    registry.RegWriteSerialPortSettings(address, settings);
  }
}
