#include "tessanlib/ports/driver/DriverInstallPlan.h"

#include "tessanlib/periphery.h"
#include "tessanlib/ports/driver/DriverVersionFile.h"
#include "tessanlib/ports/driver/TPLVariableText.h"

namespace tessanlib {

namespace {

bool DriverInstallPlanIsSecret(const CTPLFile& file, const pellard::ustring& name, const CTPLFile::VARIABLE& variable) {
  if (IsSecretVariable(name, variable.description)) return true;
  const CPeripheryRegistry* registry = CPeripheryRegistry::Instance();
  if (!registry) return false;
  for (const CTPLFile::PROFILE& profile : file.GetProfiles()) {
    CPeripheryRegistry::ProfileEntry entry;
    if (registry->FindPort(profile.name.c_str(), name.c_str(), entry) && IsSecretVariable(name, entry.friendlyName)) {
      return true;
    }
  }
  return false;
}

}  // namespace

DriverInstallPlan DriverInstallPlan::Build(const CTPLFile& file) {
  DriverInstallPlan plan;
  plan.id = file.GetId();
  file.ExpandVariables(plan.id);
  for (const auto& [name, variable] : file.GetVariables()) {
    if (variable.uvar != CTPLFile::kNoReceiverVariable) {
      plan.variables.push_back({variable.uvar, name, variable.GetValueText(false), DriverInstallPlanIsSecret(file, name, variable)});
    }
  }
  for (const CTPLFile::PROFILE& profile : file.GetProfiles()) {
    const std::vector<std::uint8_t> bytes = CTPLFile::SerializeProfile(profile);
    if (!bytes.empty()) {
      plan.profiles.push_back({profile.name, std::string(bytes.begin(), bytes.end())});
    }
  }
  for (const CTPLFile::SCRIPT& script : file.GetScripts()) {
    pellard::ustring text = script.text;
    file.ExpandVariables(text);
    std::string bytes = text.toUtf8();
    if (!bytes.empty()) {
      plan.scripts.push_back({script.name, std::move(bytes)});
    }
  }
  plan.versionFile = FormatDriverVersionFile({file.GetName(), file.GetVersion(), file.GetDescription(), plan.id});
  return plan;
}

}  // namespace tessanlib
