// Driver template files (.tpl) against any bytes: reading the list and selecting each template
// either builds the whole model or raises and leaves the model empty, never half-built; a
// selected template's profiles serialize within their field sizes, and expanding its identity
// and scripts either replaces every reference or raises and leaves the text as it was.
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "pellard/exception.h"
#include "tessanlib/ports/driver/TPLFile.h"

namespace {

using tessanlib::CTPLFile;

void Check(bool condition) {
  if (!condition) __builtin_trap();
}

bool ModelEmpty(const CTPLFile& file) {
  return file.GetName().empty() && file.GetId().empty() && file.GetProfiles().empty() &&
         file.GetScripts().empty() && file.GetVariables().empty();
}

// Expands a text; on a refusal the text is as it was.
void ExpandOrKeep(const CTPLFile& file, const pellard::ustring& original) {
  pellard::ustring text = original;
  try {
    file.ExpandVariables(text);
  } catch (const pellard::CStdException&) {
    Check(text == original);
    return;
  }
  // Every reference was replaced: an opening mark left has no closing one after it.
  const std::size_t open = text.find(L"[$$");
  Check(open == pellard::ustring::npos || text.find(L"$$]", open) == pellard::ustring::npos);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  CTPLFile file(1);
  if (!file.LoadBytes(std::string_view(reinterpret_cast<const char*>(data), size))) return 0;
  std::vector<CTPLFile::TEMPLATE_INFO> templates;
  try {
    (void)file.ReadFileVersion();
    file.GetTemplates(templates);
  } catch (const pellard::CStdException&) {
    Check(templates.empty());
    return 0;
  }
  for (const CTPLFile::TEMPLATE_INFO& info : templates) {
    try {
      file.SelectTemplate(info.node, 1, 19200, 115200);
    } catch (const pellard::CStdException&) {
      Check(ModelEmpty(file));
      continue;
    }
    for (const CTPLFile::PROFILE& profile : file.GetProfiles()) {
      std::size_t branches = 0;
      for (const CTPLFile::PROFILE_BLOCK& block : profile.blocks) {
        Check(block.branches.size() <= CTPLFile::kMaxBranches);
        branches += block.branches.size();
      }
      const std::vector<std::uint8_t> bytes = CTPLFile::SerializeProfile(profile);
      Check(bytes.size() >= profile.blocks.size() * (2 + CTPLFile::kScriptNameBytes) + branches * 3);
    }
    ExpandOrKeep(file, file.GetId());
    for (const CTPLFile::SCRIPT& script : file.GetScripts()) ExpandOrKeep(file, script.text);
  }
  return 0;
}
