// Firmware version texts read with ParseVersion: whether a text has a version form, and the
// version it gives.
#include <gtest/gtest.h>

#include "rcvlib/zqv/fwversion.h"

namespace {

using corvel::zqv::FW_VERSION;

TEST(FirmwareVersion, ParseVersionTellsATextWithoutAVersion) {
  struct Case {
    const wchar_t* text;
    bool ok;
    FW_VERSION version;
  };
  const Case cases[] = {
      {L"4.2.1 Jan,15,2024", true, {4, 2, 1, 0}},
      {L" \"5.4.1.7\"", true, {5, 4, 1, 7}},
      {L"0.0", true, {0, 0, 0, 0}},
      {L"3", true, {3, 0, 0, 0}},
      {L"", false, {}},
      {L"   ", false, {}},
      {L"v4.2", false, {}},
      {L"unknown", false, {}},
  };
  for (const Case& c : cases) {
    FW_VERSION version{9, 9, 9, 9};
    EXPECT_EQ(corvel::zqv::ParseVersion(c.text, version), c.ok) << pellard::ustring(c.text).toUtf8();
    EXPECT_EQ(version, c.version) << pellard::ustring(c.text).toUtf8();
  }
}

}  // namespace
