#include "quilmet/QuilmetApp.h"

#include <pellard/stringtable.h>

namespace quilmet {

namespace {
const pellard::StringRow kStrings[] = {
    {4001, L"OK"},      {4002, L"Cancel"}, {4003, L"< &Back"}, {4004, L"&Next >"},
    {4005, L"&Finish"}, {4006, L"Apply"},  {4011, L"Help"},
};
const pellard::StringTableRegistrar kRegistrar(kModuleName, kStrings);
}  // namespace

qwl::HINSTANCE QuilmetModule() {
  static const qwl::ResourceModule* module = new qwl::ResourceModule(std::string(kModuleName));
  return module;
}

CQuilmetApp::CQuilmetApp() : m_hInstance(QuilmetModule()) {}

CQuilmetApp& GetQuilmetApp() {
  static CQuilmetApp app;
  return app;
}

namespace {
// The application object is built when the library loads.
const CQuilmetApp& kApp = GetQuilmetApp();
}  // namespace

}  // namespace quilmet
