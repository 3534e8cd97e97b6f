// CSelectDeviceDlg: "Select Device", the devices one port locator finds (serial ports, USB,
// Bluetooth or Bluetooth LE devices). The locator searches on its own threads and posts its
// progress (events 1, 8 and 9) to the dialog, which takes the found addresses on the UI thread,
// shows one row per physical name (a newer report replaces the older in its row) and hands back
// the address the user picks. While the locator runs the caption reads "Searching" with a growing
// row of full stops.
//
// The list is owner data: it holds the row count and builds each row from m_devices when shown.
// A first search is started with option 2 (the locator may list stored devices first); a
// Bluetooth search that ends with no device after that first search is followed by one new
// search, never by more, so the dialog does not search for ever where no device is near. The
// notices of an earlier search are unsubscribed before a new search subscribes its own.
//
// Errors: port SDK exceptions in Refresh, in the notice loop, in OK and in Add Device are shown
// (one box at a time, source "SelectDeviceDlg"); the dialog stays with the rows found so far.
//
// Thread safety: UI thread only.
#pragma once

#include <map>
#include <memory>
#include <vector>

#include "corvel/INotice.h"
#include "corvel/IPortLocator.h"
#include "corvelui/ImageLib.h"
#include "pellard/exception.h"
#include "quilmet/CustomToolTip.h"
#include "quilmet/ListCtrlEx2.h"
#include "quilmet/ResizableDialog.h"

class CSelectDeviceDlg : public quilmet::CResizableDialog {
 public:
  using AddrPtr = std::shared_ptr<const corvel::IPortAddr>;

  // A column kind's list column, -1 when not shown.
  enum EColumn { COL_FRIENDLY = 0, COL_PHYSICAL, COL_RSSI, COL_QUALITY, COL_COUNT };
  static constexpr std::uintptr_t kCaptionTimer = 1;
  static constexpr unsigned kCaptionStepMs = 400;

  class CMyListCtrl : public quilmet::CListCtrlEx2 {
   public:
    explicit CMyListCtrl(CSelectDeviceDlg* dlg) : CListCtrlEx2(true), m_pDlg(dlg) {}
    bool GetItem(int row, unsigned state, ITEM& item) const override;
    // The row's device was replaced: its cached record goes and the row is drawn again.
    void RowChanged(int row) {
      ForgetRow(row);
      RedrawItems(row, row);
    }

   private:
    CSelectDeviceDlg* m_pDlg;
  };

  class CSelectDeviceDlgToolTip : public quilmet::CCustomToolTip {
   protected:
    bool DrawContent(QPainter& dc, qwl::SIZE& size) override;
  };

  CSelectDeviceDlg(qwl::Window* pParent, std::shared_ptr<corvel::IPortLocator> locator, AddrPtr& result,
                   bool showSignal);
  ~CSelectDeviceDlg() override;

  qwl::BOOL OnInitDialog() override;
  void DoDataExchange(qwl::DataExchange* pDX) override;
  void OnOK() override;
  void OnCancel() override;

  // For tests and the menu walk.
  int GetColumn(EColumn kind) const { return m_columns[kind]; }
  std::size_t GetDeviceCount() const { return m_devices.size(); }
  bool HasAddLocator() const { return m_addLocator != nullptr; }
  bool IsTipShown() const { return m_tip.IsAlive(); }
  // Ends of search handled so far.
  unsigned GetEndedSearches() const { return m_nEndedSearches; }
  CMyListCtrl& GetList() { return m_list; }

 protected:
  void OnRefresh();
  void OnDeviceInfo();
  void OnAddDevice();
  void OnUpdateDeviceInfo(qwl::CCmdUI* ui);
  void OnUpdateRefresh(qwl::CCmdUI* ui);
  void OnUpdateSelect(qwl::CCmdUI* ui);
  void OnItemActivate(qwl::NMHDR*, qwl::LRESULT* result);
  void OnItemChanged(qwl::NMHDR*, qwl::LRESULT* result);
  qwl::LRESULT OnNotice(qwl::WPARAM wParam, qwl::LPARAM lParam);
  qwl::LRESULT OnHelpKey(qwl::WPARAM wParam, qwl::LPARAM lParam);
  void OnHelpCommand();
  void OnTimer(std::uintptr_t id);
  void OnDestroy();
  void OnCustomizeContextMenuPreTranslate(qwl::HMENU menu) override;

  QWL_DECLARE_MESSAGE_MAP()

 private:
  AddrPtr GetDevice(int row) const;
  static pellard::ustring GetDeviceKey(const corvel::IPortAddr& addr) { return addr.GetPhysicalName(); }
  int LocatorType() const { return m_locator ? m_locator->GetType() : -1; }
  void UpdateOkButton();
  void UpdateCaption();
  void StartSearch(unsigned options);
  void StopSearch();
  void Unsubscribe();
  void ShowError(const pellard::CStdException& e, int line);

  struct LessName {
    bool operator()(const pellard::ustring& a, const pellard::ustring& b) const { return pellard::LessStrWN(a, b); }
  };

  CMyListCtrl m_list;
  std::shared_ptr<corvel::IPortLocator> m_locator;
  std::shared_ptr<corvel::IPortLocator> m_addLocator;
  AddrPtr& m_pResult;
  bool m_bShowSignal;
  bool m_bFirstSearch = true;
  // The search running now is the first one, whose empty Bluetooth result earns one more search.
  bool m_bRetryWhenEmpty = false;
  CSelectDeviceDlgToolTip m_tip;
  std::shared_ptr<corvel::INoticeMsg> m_notices[3];
  pellard::ustring m_strCaption;
  CImageLib m_icons;
  std::vector<AddrPtr> m_devices;
  std::map<pellard::ustring, int, LessName> m_rowByName;
  int m_columns[COL_COUNT] = {-1, -1, -1, -1};
  std::uintptr_t m_nTimer = 0;
  int m_nDots = 0;
  bool m_bReporting = false;
  unsigned m_nEndedSearches = 0;
};
