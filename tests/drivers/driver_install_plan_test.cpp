// What an installation will write, worked out before the receiver is touched.
#include <gtest/gtest.h>
#include <pellard/exception.h>

#include <string>
#include <vector>

#include "tessanlib/ports/driver/DriverInstallPlan.h"

namespace {

using pellard::ustring;
using tessanlib::CTPLFile;
using tessanlib::DriverInstallPlan;
using namespace std::string_literals;

// Builds installation plans from small templates held in memory and checks the values and bytes
// they contain, with no receiver involved. The helper wraps a body in a template named N with
// version 2.0, loads it and selects it. Only then can Build expand the id, variables and scripts,
// or throw if that fails.
void DriverInstallPlanSelect(CTPLFile& file, const std::string& body) {
  ASSERT_TRUE(file.LoadBytes("<templates-list><template name=\"N\"><version>2.0</version>" + body +
                             "</template></templates-list>"));
  std::vector<CTPLFile::TEMPLATE_INFO> list;
  file.GetTemplates(list);
  file.SelectTemplate(list.at(0).node, 0, 0, 0);
}

TEST(DriverInstallPlan, FilesVariablesAndVersion) {
  CTPLFile file(0);
  DriverInstallPlanSelect(file,
         "<id>[$$port$$];M@9600</id><vars-list><var name=\"port\" default=\"dev/ser/a\"/>"
         "<var name=\"chan\" default=\"4\"><uvar>7</uvar></var><var name=\"apn\" default=\"net\"><uvar>2</uvar></var>"
         "</vars-list><profiles-list><profile name=\"empty\"/><profile name=\"p\"><block id=\"1\" type=\"ppp\" "
         "script=\"dial\"/></profile></profiles-list><scripts-list><script name=\"version\">x</script>"
         "<script name=\"blank\">[$$nothing$$]</script><script name=\"dial\">AT[$$chan$$] \u00e9</script></scripts-list>");
  const DriverInstallPlan plan = DriverInstallPlan::Build(file);
  EXPECT_EQ(plan.id, L"dev/ser/a;M@9600");
  // The variable "port" has no receiver number and only serves the expansion of the id. The others
  // are ordered by number, so 2 comes before 7 although "chan" stands first in the template.
  ASSERT_EQ(plan.variables.size(), 2u);
  EXPECT_EQ(plan.variables[0].number, 2);
  EXPECT_EQ(plan.variables[0].name, L"apn");
  EXPECT_EQ(plan.variables[1].number, 7);
  EXPECT_EQ(plan.variables[1].value, L"4");
  // The profile without blocks is left out.
  ASSERT_EQ(plan.profiles.size(), 1u);
  EXPECT_EQ(plan.profiles[0].name, L"p");
  // The literal is split after \x03 because the hex escape would otherwise take in the d of
  // "dial".
  EXPECT_EQ(plan.profiles[0].bytes, "\x10\x03" "dial\0\0\0\0"s);
  // "blank" holds only a placeholder that names no variable, and it is left out.
  ASSERT_EQ(plan.scripts.size(), 2u);
  EXPECT_EQ(plan.scripts[0].name, L"version");
  // "chan" is kept in receiver variable 7, so the script refers to it as $7 and does not carry its
  // value 4.
  EXPECT_EQ(plan.scripts[1].bytes, "AT$7 \xC3\xA9");
  EXPECT_EQ(plan.versionFile, "name=N\0version=2.0\0description=\0id=dev/ser/a;M@9600\0"s);
}

TEST(DriverInstallPlan, AnExpansionFaultFailsBeforeAnythingIsWritten) {
  CTPLFile file(0);
  DriverInstallPlanSelect(file, "<id>x</id><vars-list><var name=\"a\" default=\"[$$a$$]\"/></vars-list>"
               "<scripts-list><script name=\"s\">[$$a$$]</script></scripts-list>");
  // The default of "a" refers to "a" itself, so there is no final text to expand to.
  EXPECT_THROW(DriverInstallPlan::Build(file), pellard::CWinException);
}

}  // namespace
