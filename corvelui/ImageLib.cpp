#include "corvelui/ImageLib.h"

#include <qwl/screen.h>

#include <QPainter>

#include "corvelui/CorvelUIApp.h"

namespace {

// The icon of each image key, in key order.
constexpr unsigned kIconOfKey[] = {6001, 6000, 6061, 6026, 6008, 6004, 6006, 6007, 6009, 6005, 6010, 6002, 6003};

constexpr int kAny = -1;
// transport, major, minor -> key; the first matching row wins.
struct KeyRow {
  int transport;
  int major;
  int minor;
  int key;
};
constexpr KeyRow kKeys[] = {
    {1, 1, 4, 9},          {1, 1, 5, 9},           {1, 1, kAny, 5},       {1, 2, kAny, 4},
    {1, 3, kAny, 7},       {1, 6, 8, 8},           {1, 6, 16, 11},        {1, 6, 32, 10},
    {1, 6, kAny, 6},       {1, kAny, kAny, 1},     {2, kAny, kAny, 3},    {3, kAny, kAny, 7},
    {4, kAny, kAny, 2},    {kAny, kAny, kAny, 0},
};

bool Matches(int want, int have) { return want == kAny || want == have; }

}  // namespace

int DeviceImageKey(std::uint32_t classOfDevice, int transport) {
  const int major = static_cast<int>((classOfDevice >> 8) & 0x1F);
  const int minor = static_cast<int>((classOfDevice >> 2) & 0x3F);
  for (const KeyRow& row : kKeys) {
    if (Matches(row.transport, transport) && Matches(row.major, major) && Matches(row.minor, minor)) return row.key;
  }
  return 0;
}

CImageLib::CImageLib(bool smallIcons, qwl::COLORREF background) : m_background(background) {
  Fill(pellard::GetSystemMetrics(smallIcons ? qwl::SM_CXSMICON : qwl::SM_CXICON),
       pellard::GetSystemMetrics(smallIcons ? qwl::SM_CYSMICON : qwl::SM_CYICON));
}

CImageLib::CImageLib(int width, int height, qwl::COLORREF background) : m_background(background) {
  Fill(width, height);
}

CImageLib::~CImageLib() = default;

void CImageLib::Fill(int width, int height) {
  m_images.Create(width, height, qwl::ILC_COLOR32 | qwl::ILC_MASK, 13, 1);
  const auto* module = CorvelUIModule();
  for (int key = 0; key < static_cast<int>(std::size(kIconOfKey)); ++key) {
    pellard::CIcon icon;
    icon.LoadFromResource(module, kIconOfKey[key], width);
    m_indexByKey[key] = m_images.Add(icon.icon());
  }
}

int CImageLib::GetImageIndex(std::uint32_t classOfDevice, int transport) const {
  const auto found = m_indexByKey.find(DeviceImageKey(classOfDevice, transport));
  return found == m_indexByKey.end() ? -1 : found->second;
}

QWL_BEGIN_MESSAGE_MAP(CClassOfDeviceIcon, qwl::Static)
m.Message(qwl::WM_PAINT, &CClassOfDeviceIcon::OnPaint);
QWL_END_MESSAGE_MAP()

CClassOfDeviceIcon::CClassOfDeviceIcon() : m_icons(false, qwl::GetDlgSysColor(qwl::COLOR_BTNFACE)) {}

CClassOfDeviceIcon::~CClassOfDeviceIcon() = default;

void CClassOfDeviceIcon::SetDevice(std::uint32_t classOfDevice, int transport) {
  m_nClassOfDevice = classOfDevice;
  m_eType = transport;
  Invalidate(qwl::TRUE);
}

qwl::CRect FitClientArea(qwl::Window& window, qwl::SIZE size) {
  qwl::CRect client;
  window.GetClientRect(&client);
  if (client.Width() != size.cx || client.Height() != size.cy) {
    qwl::CRect outer;
    window.GetWindowRect(&outer);
    window.SetWindowPos(nullptr, 0, 0, outer.Width() + size.cx - client.Width(),
                        outer.Height() + size.cy - client.Height(), qwl::SWP_NOMOVE | qwl::SWP_NOZORDER);
    window.GetClientRect(&client);
  }
  return client;
}

void CClassOfDeviceIcon::OnPaint() {
  qwl::CPaintDC dc(this);
  if (!dc.IsValid() || m_icons.GetImageList().GetImageCount() == 0) return;
  const qwl::SIZE image = m_icons.GetImageList().GetImageSize();
  const qwl::CRect client = FitClientArea(*this, image);
  const int index = m_icons.GetImageIndex(m_nClassOfDevice, m_eType);
  QPainter& p = dc.painter();
  p.fillRect(client.left, client.top, client.Width(), client.Height(),
             qwl::ToQColor(qwl::GetDlgSysColor(qwl::COLOR_BTNFACE)));
  m_icons.GetImageList().Draw(p, index, {client.left, client.top}, qwl::ILD_TRANSPARENT);
}
