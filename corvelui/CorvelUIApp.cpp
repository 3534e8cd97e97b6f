// The library's static objects, in the order they are built when it loads (and destroyed in reverse
// when it unloads): the application object, the shared icon library, then the connect dialogs'
// tables. The help registrars live with their dialog classes.
#include "corvelui/CorvelUIApp.h"

#include "corvelui/ConnectDlg.h"
#include "corvelui/CorvelUIResources.h"

CCorvelUIApp::CCorvelUIApp() : m_hInstance(CorvelUIModule()) {}

bool CCorvelUIApp::InitInstance() {
  m_strRegistryKey = L"ZQV";
  return true;
}

qwl::HINSTANCE CorvelUIModule() {
  static const qwl::ResourceModule* module = [] {
    auto* m = new qwl::ResourceModule(std::string(kCorvelUIModuleName));
    RegisterCorvelUIResources(*m);
    return m;
  }();
  return module;
}

CCorvelUIApp& GetCorvelUIApp() {
  static CCorvelUIApp app = [] {
    CCorvelUIApp a;
    a.InitInstance();
    return a;
  }();
  return app;
}

namespace {
const CCorvelUIApp& kApp = GetCorvelUIApp();
}  // namespace

pellard::CLibrary g_Mossbank(L"Mossbank.dll");
std::map<pellard::ustring, CPortRegistry> g_PortRegistries;
CLiveConnectDlgs g_LiveConnectDlgs;
