#include "tessanlib/modems/ModemSettingsFile.h"

#include "pellard/redact.h"
#include "pellard/systime.h"
#include "rcvlib/props/property.h"

namespace {

using pellard::xml::CaseMode;
using pellard::xml::Document;
using pellard::xml::Node;

constexpr std::wstring_view kModemSettingsFileRoot = L"ModemConfigurationFile";
constexpr std::wstring_view kModem = L"Modem";
constexpr std::wstring_view kConfiguration = L"Configuration";
constexpr std::wstring_view kProperty = L"Property";
constexpr std::wstring_view kManufacturer = L"Manufacturer";
constexpr std::wstring_view kModel = L"Model";
constexpr std::wstring_view kName = L"Name";

// The text the property's own SetValue(text, 1033) reads back; empty when there is none.
pellard::ustring ValueText(const corvel::IProperty& property) {
  const pellard::Variant value = property.GetValue();
  if (value.isEmpty() || value.isNull() || value.isArray()) return {};
  return property.GetValueString(pellard::LOCALE_EN_US);
}

bool SameText(std::wstring_view a, std::wstring_view b) { return pellard::CompareNoCase(a, b) == 0; }

}  // namespace

Document CModemSettingsFile::Build(std::wstring_view manufacturer, std::wstring_view model,
                                   const corvel::IPropertySet& parameters) {
  Document document;
  Node root = document.setDocumentElement(kModemSettingsFileRoot);
  Node modem = root.appendElement(kModem);
  modem.setAttr(kManufacturer, manufacturer);
  modem.setAttr(kModel, model);
  Node configuration = root.appendElement(kConfiguration);
  for (unsigned i = 0; i < parameters.GetCount(); ++i) {
    const std::shared_ptr<corvel::IProperty> property = parameters.GetItem(i);
    if (!property) continue;
    const pellard::ustring id = property->GetId();
    if (corvel::IsSecretProperty(*property)) continue;
    Node element = configuration.appendElement(kProperty);
    element.setAttr(kName, id);
    element.setText(ValueText(*property));
  }
  return document;
}

std::string CModemSettingsFile::ToBytes(std::wstring_view manufacturer, std::wstring_view model,
                                        const corvel::IPropertySet& parameters) {
  return Build(manufacturer, model, parameters).toBytes();
}

void CModemSettingsFile::Save(std::wstring_view path, std::wstring_view manufacturer, std::wstring_view model,
                              const corvel::IPropertySet& parameters) {
  Build(manufacturer, model, parameters).save(path);
}

std::shared_ptr<corvel::IPropertySet> CModemSettingsFile::Import(const Document& document,
                                                                 std::wstring_view manufacturer,
                                                                 std::wstring_view model,
                                                                 const corvel::IPropertySet& current) {
  const Node root = document.documentElement();
  if (!root || !root.nameIs(kModemSettingsFileRoot, CaseMode::IgnoreCase)) return nullptr;
  const Node modem = root.child(kModem);
  if (!modem) return nullptr;
  const Node configuration = root.child(kConfiguration);
  if (!configuration) return nullptr;
  if (!SameText(modem.attrOr(kManufacturer), manufacturer) || !SameText(modem.attrOr(kModel), model)) {
    return nullptr;
  }
  std::shared_ptr<corvel::IPropertySet> imported = current.Clone();
  for (Node node = configuration.firstChild(); node; node = node.nextSibling()) {
    if (node.type() != pellard::xml::NodeType::Element || !node.nameIs(kProperty, CaseMode::Exact)) continue;
    const pellard::ustring id = node.attrOr(kName);
    if (pellard::IsSecretPath(id)) continue;
    const std::shared_ptr<corvel::IProperty> property = imported->GetItemById(id);
    if (!property || corvel::IsSecretProperty(*property)) continue;
    const pellard::Variant value = node.typedValue();
    if (value.bstrVal().empty()) continue;
    property->SetValue(value, pellard::LOCALE_EN_US);
  }
  return imported;
}

std::shared_ptr<corvel::IPropertySet> CModemSettingsFile::ImportFile(std::wstring_view path,
                                                                     std::wstring_view manufacturer,
                                                                     std::wstring_view model,
                                                                     const corvel::IPropertySet& current) {
  Document document;
  if (!document.load(path)) return nullptr;
  return Import(document, manufacturer, model, current);
}
