// The driver template engine: a large file loaded, listed and one template selected, the file
// version read again (what the wizard's file page does per keystroke), and one large script
// expanded.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "tessanlib/ports/driver/TPLFile.h"

namespace {

using tessanlib::CTPLFile;

// About 1 MB: 500 templates of two variables, a two-block profile and a script.
std::string LargeFile() {
  std::string xml = "<templates-list schema=\"1.1\"><version>1</version>";
  for (int i = 0; i < 500; ++i) {
    xml += "<template name=\"T" + std::to_string(i) + "\"><version>1.0</version><description>";
    xml += std::string(1200, 'd');
    xml += "</description><id>[$$dev.port$$];M@[$$rate$$]</id><vars-list><var name=\"rate\" default=\"9600\">"
           "<uvar>3</uvar></var><var name=\"dev.port\" type=\"enum\"><enum_list><enum index=\"0\"><value>dev/ser/a"
           "</value></enum></enum_list></var></vars-list><profiles-list><profile name=\"p\">"
           "<block id=\"1\" type=\"script\" script=\"s\"><branch from=\"1\" to=\"2\"><try times=\"2\"/></branch>"
           "</block><block id=\"2\" type=\"ppp\" script=\"s\"/></profile></profiles-list>"
           "<scripts-list><script name=\"s\"><![CDATA[AT[$$rate$$]]]></script></scripts-list></template>";
  }
  return xml + "</templates-list>";
}

void BM_LoadListSelect(benchmark::State& state) {
  const std::string xml = LargeFile();
  for (auto _ : state) {
    CTPLFile file(0);
    file.LoadBytes(xml);
    std::vector<CTPLFile::TEMPLATE_INFO> list;
    file.GetTemplates(list);
    file.SelectTemplate(list[250].node, 0, 9600, 0);
    benchmark::DoNotOptimize(file.HasVariables());
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * xml.size()));
}
BENCHMARK(BM_LoadListSelect)->Unit(benchmark::kMillisecond);

void BM_ReparseForVersion(benchmark::State& state) {
  const std::string xml = LargeFile();
  for (auto _ : state) {
    CTPLFile file(0);
    file.LoadBytes(xml);
    benchmark::DoNotOptimize(file.ReadFileVersion());
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * xml.size()));
}
BENCHMARK(BM_ReparseForVersion)->Unit(benchmark::kMillisecond);

void BM_ExpandScript(benchmark::State& state) {
  std::string body;
  for (int i = 0; i < 1000; ++i) {  // 1,000 references in 64 KB
    body += std::string(58, 'x') + "[$$a$$]";
  }
  const std::string xml = "<templates-list><template><scripts-list><script name=\"s\"><![CDATA[" + body +
                          "]]></script></scripts-list><vars-list><var name=\"a\" default=\"[$$b$$]\"/>"
                          "<var name=\"b\" default=\"57600\"/></vars-list></template></templates-list>";
  CTPLFile file(0);
  file.LoadBytes(xml);
  std::vector<CTPLFile::TEMPLATE_INFO> list;
  file.GetTemplates(list);
  file.SelectTemplate(list[0].node, 0, 0, 0);
  const pellard::ustring text = file.GetScripts()[0].text;
  for (auto _ : state) {
    pellard::ustring t = text;
    file.ExpandVariables(t);
    benchmark::DoNotOptimize(t);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_ExpandScript)->Unit(benchmark::kMicrosecond);

}  // namespace
