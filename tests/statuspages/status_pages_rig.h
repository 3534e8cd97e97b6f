// What the status page tests share: the shipped data files (the satellite status registry), the
// library's test module, and a run of the status sheet that hands one of its pages to the test.
#pragma once

#include <gtest/gtest.h>

#include <functional>

#include "qwl/harness/fixtures.h"
#include "qwl/harness/modal_script.h"
#include "support/data_folder.h"
#include "tessanlib/status/ReceiverStatusPS.h"
#include "support/source_dirs.h"

namespace tessanlib::testing {

// The registries read the shipped data files for the life of the test.
class ShippedDataTest : public ::testing::Test {
 protected:
  void SetUp() override { qwl::testing::TestModule(); }
  ferrox::test::DataFolder folder{ferrox::test::ShippedDataDir()};
};

// The sheet's page of type Page, or null when the receiver's answers left it out.
template <class Page>
Page* FindPage(CReceiverStatusPS& sheet) {
  for (int i = 0; i < sheet.GetPageCount(); ++i) {
    if (auto* page = dynamic_cast<Page*>(sheet.GetPage(i))) return page;
  }
  return nullptr;
}

// Runs the sheet on the receiver, shows the page of type Page (so its window exists), runs the body
// and closes the sheet. The page must be among the sheet's pages. steps adds what opens while the
// body runs (message boxes, dialogs), in order.
template <class Page>
void WithStatusPage(const std::shared_ptr<corvel::IReceiver>& receiver, qwl::testing::ScriptedMessageBoxes& boxes,
                    const std::function<void(Page&, CReceiverStatusPS&)>& body,
                    const std::function<void(qwl::testing::ModalScript&)>& steps = {}) {
  CReceiverStatusPS sheet(receiver, nullptr);
  Page* page = FindPage<Page>(sheet);
  ASSERT_NE(page, nullptr) << "the sheet has no such page";
  qwl::testing::ModalScript script(boxes);
  auto& sheetStep = script.OnDialog("CReceiverStatusPS");
  if (steps) steps(script);
  sheetStep
      .Do([&](qwl::Window&) {
        sheet.SetActivePage(page);
        ASSERT_NE(page->m_hWnd, nullptr);
        body(*page, sheet);
      })
      .End(qwl::IDCANCEL);
  sheet.DoModal();
}

}  // namespace tessanlib::testing
