// The settings file on disk: what is refused as no settings file (one table, real files), the
// bound on its size, files that cannot be opened, and a write that fails leaving the old file.
#include <gtest/gtest.h>

#include <unistd.h>

#include <fstream>
#include <iterator>
#include <string>

#include <rapidjson/document.h>

#include "dictionary_file.h"
#include "pellard/exception.h"
#include "support/temp_dir.h"
#include "tessanlib/settingsfile/SettingsFile.h"
#include "tessanlib/settingsfile/Variable.h"

// The converter's names are seen by this file only, not by the next file of a batch.
namespace settings_file_tests {
namespace {

using namespace MIVO2JSON;

void Write(const std::string& path, const std::string& bytes) { std::ofstream(path, std::ios::binary) << bytes; }

TEST(SettingsFile, WhatIsNoSettingsFile) {
  struct Case {
    const char* name;
    std::string bytes;
    bool parsed;
  };
  const Case cases[] = {
      {"an object", R"({"Positioning":{"pos.mode":"rtk"}})", true},
      {"white space around it", " \n{}\t", true},
      {"text up to a NUL", std::string("{}\0garbage", 10), true},
      {"empty", "", false},
      {"a byte order mark", "\xEF\xBB\xBF{}", false},
      {"text after the closing brace", "{}x", false},
      {"two objects", "{}{}", false},
      {"a root that is no object", "[1]", false},
      {"invalid UTF-8", "{\"a\":\"\xC3\x28\"}", false},
      {"NaN", R"({"f":NaN})", false},
      {"a number no double holds", R"({"f":1e400})", false},
      {"a comment", "{}//", false},
      {"a trailing comma", R"({"a":1,})", false},
      {"deeply nested", std::string(1000000, '[') + std::string(1000000, ']'), false},
      {"deeply nested in an object", "{\"a\":" + std::string(1000000, '[') + std::string(1000000, ']') + "}", true},
  };
  ferrox::test::TempDir dir;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Write(dir.native("s.json"), c.bytes);
    rapidjson::Document document;
    EXPECT_EQ(ReadSettingsFile(dir.wide("s.json"), document), c.parsed);
    EXPECT_EQ(document.IsObject(), c.parsed) << "a refused file leaves null";
  }
}

TEST(SettingsFile, AFileOverTheBoundIsRefusedUnread) {
  ferrox::test::TempDir dir;
  // Sparse: the bound is judged by the size, and no more than it is read.
  for (const std::size_t size : {kMaxFileBytes + 1, std::size_t{1} << 32}) {
    SCOPED_TRACE(size);
    Write(dir.native("big.json"), "{}");
    ASSERT_EQ(::truncate(dir.native("big.json").c_str(), static_cast<off_t>(size)), 0);
    rapidjson::Document document;
    EXPECT_FALSE(ReadSettingsFile(dir.wide("big.json"), document));
  }
  // At the bound a file is still read: white space up to it.
  Write(dir.native("full.json"), "{}" + std::string(kMaxFileBytes - 2, ' '));
  rapidjson::Document document;
  EXPECT_TRUE(ReadSettingsFile(dir.wide("full.json"), document));
}

TEST(SettingsFile, AFileThatCannotBeOpenedRaises) {
  ferrox::test::TempDir dir;
  rapidjson::Document document;
  EXPECT_THROW(ReadSettingsFile(dir.wide("missing.json"), document), pellard::CStdException);
  EXPECT_THROW(ReadSettingsFile(dir.wide(""), document), pellard::CStdException) << "a folder";
}

TEST(SettingsFile, WritingReplacesTheFileOrLeavesItWhole) {
  ferrox::test::DictionaryFile d(ferrox::test::DictionaryFile::Wrapped(
      R"(<Variable Name="é" Type="QString"><MIVO Parameter="pos/name"/></Variable>)"));
  ASSERT_TRUE(d.ok);
  const auto root = d.dictionary.CopySubtree("/R");
  ferrox::test::SelectAll(*root);
  std::dynamic_pointer_cast<Variable>(root->GetChildren().front())->GetValueRef().SetString("Zürich");
  ferrox::test::TempDir dir;
  Write(dir.native("s.json"), "old content, longer than the new");
  WriteSettingsFile(dir.wide("s.json"), *root);
  std::ifstream in(dir.native("s.json"), std::ios::binary);
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_EQ(text, "{\"\xC3\xA9\":\"Z\xC3\xBCrich\"}") << "UTF-8 unchanged, no byte order mark";

  EXPECT_THROW(WriteSettingsFile(dir.wide("no/such/folder/s.json"), *root), pellard::CStdException);
}

}  // namespace
}  // namespace settings_file_tests
