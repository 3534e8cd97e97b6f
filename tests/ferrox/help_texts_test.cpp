// The help texts as installed beside the program: every help key the program's windows register
// (all its libraries are loaded here) has a section with a text in a page of Help/, the index
// file names no key that no window registers, and the index page links every section.
#include <gtest/gtest.h>

#include <pellard/ustring.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>
#include <string>

#include "qwl/help.h"

namespace {

const std::filesystem::path kHelp = FERROX_INSTALLED_HELP_DIR;

std::string Text(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// contexthelp.map: key -> "page#anchor".
std::map<std::string, std::string> Entries() {
  std::map<std::string, std::string> entries;
  std::istringstream lines(Text(kHelp / "contexthelp.map"));
  for (std::string line; std::getline(lines, line);) {
    if (line.empty() || line[0] == '#') continue;
    const std::size_t tab = line.find('\t');
    if (tab != std::string::npos) entries[line.substr(0, tab)] = line.substr(tab + 1);
  }
  return entries;
}

// The section's text on the page: the paragraph after the heading of that anchor.
std::string SectionText(const std::string& page, const std::string& anchor) {
  const std::size_t heading = page.find("<h2 id=\"" + anchor + "\">");
  if (heading == std::string::npos) return {};
  const std::size_t start = page.find("<p>", heading);
  const std::size_t end = page.find("</p>", start);
  if (start == std::string::npos || end == std::string::npos) return {};
  return page.substr(start + 3, end - start - 3);
}

TEST(HelpTexts, EveryRegisteredKeyHasATextBesideTheProgram) {
  const auto entries = Entries();
  const auto keys = pellard::CContextHelpInstance::Ref().GetKeys();
  EXPECT_GE(keys.size(), 150u) << "the program's libraries register their windows' keys";
  const std::string index = Text(kHelp / "index.htm");
  for (const pellard::ustring& key : keys) {
    const std::string k = key.toUtf8();
    SCOPED_TRACE(k);
    const auto it = entries.find(k);
    ASSERT_NE(it, entries.end()) << "no help entry";
    const std::size_t hash = it->second.find('#');
    ASSERT_NE(hash, std::string::npos);
    const std::string file = it->second.substr(0, hash), anchor = it->second.substr(hash + 1);
    ASSERT_TRUE(std::filesystem::is_regular_file(kHelp / file)) << file;
    const std::string text = SectionText(Text(kHelp / file), anchor);
    // One real sentence at least, not a placeholder.
    EXPECT_GE(text.size(), 30u) << text;
    EXPECT_EQ(text.find("TODO"), std::string::npos);
    if (file != "index.htm") {
      EXPECT_NE(index.find("<a href=\"" + it->second + "\">"), std::string::npos) << "the index links it";
    }
  }
  for (const auto& [key, entry] : entries) {
    EXPECT_TRUE(pellard::CContextHelpInstance::Ref().IsRegistered(pellard::ustring::fromUtf8(key)))
        << key << " is no window's key";
  }
}

}  // namespace
