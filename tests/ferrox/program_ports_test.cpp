// The Ports window on the default simulated receiver as a person goes through it: every port of
// every tab opens its own settings sheet, and each page of that sheet reads what it shows from the
// receiver without an error box, so no port the receiver lists lacks a setting its pages ask for.
#include <string>
#include <vector>

// The rig first: the simulator's headers before Qt's.
#include "program_rig.h"
#include "qwl/sheet.h"

namespace ferrox::testing {
namespace {

using qwl::testing::ModalScript;

TEST(ProgramPorts, EveryListedPortOpensItsSheetAndEveryPageReadsItsSettings) {
  ProgramRig rig(Wire::Tcp);
  rig.Start();
  rig.Connect();
  ASSERT_TRUE(rig.Activate(L"Receiver Settings"));
  std::vector<std::string> opened;  // "tab: port (pages)"
  {
    ModalScript script(rig.env.boxes());
    script.OnDialog("CReceiverPortsPS")
        .Do([&](qwl::Window& w) {
          auto& sheet = dynamic_cast<qwl::PropertySheet&>(w);
          for (int tab = 0; tab < sheet.GetPageCount(); ++tab) {
            sheet.SetActivePage(tab);
            rig.Settle();
            qwl::Window* page = sheet.GetActivePage();
            ASSERT_NE(page, nullptr);
            const std::string tabName = pellard::ustring(sheet.GetTabControl()->GetItemText(tab)).toUtf8();
            std::vector<qwl::ListCtrl*> lists;
            VisibleLists(*page, lists);
            ASSERT_EQ(lists.size(), 1u) << tabName;
            std::vector<std::wstring> ports;
            for (int r = 0; r < lists.front()->GetItemCount(); ++r) ports.push_back(lists.front()->GetItemText(r, 0));
            EXPECT_FALSE(ports.empty()) << "the tab " << tabName << " lists no port";
            for (const std::wstring& port : ports) {
              const std::string name = tabName + ": " + pellard::ustring(port).toUtf8();
              script.OnDialog("CUniversalPortPS")
                  .Do([&, name](qwl::Window& portWindow) {
                    auto& portSheet = dynamic_cast<qwl::PropertySheet&>(portWindow);
                    rig.Settle();
                    for (int i = 1; i < portSheet.GetPageCount(); ++i) {
                      portSheet.SetActivePage(i);
                      rig.Settle();
                      EXPECT_EQ(portSheet.GetActiveIndex(), i) << name << ": its page " << i << " refused to show";
                    }
                    opened.push_back(name + " (" + std::to_string(portSheet.GetPageCount()) + " pages)");
                  })
                  .End(qwl::IDCANCEL);
              ASSERT_TRUE(ActivateRow(*page, port.c_str())) << name;
              rig.Settle();
            }
          }
        })
        .End(qwl::IDCANCEL);
    ASSERT_TRUE(rig.Activate(L"Ports"));
    EXPECT_EQ(script.Remaining(), 0u) << "a port's sheet did not open";
  }
  for (const auto& box : rig.env.boxes().Boxes()) ADD_FAILURE() << "an error box: " << box.text.toUtf8();
  // The ports of every family the default receiver has, each with a sheet of its own.
  EXPECT_GE(opened.size(), 12u);
  for (const std::string& line : opened) std::cout << line << "\n";
}

}  // namespace
}  // namespace ferrox::testing
