// The device pictures: CImageLib holds the thirteen device icons of the library in one image list
// at one size and answers which picture shows a device of a Bluetooth class of device and a
// transport; CClassOfDeviceIcon is a static that draws one large device picture.
//
// The choice is a table (DeviceImageKey): the first row that matches the transport and the
// class's major and minor numbers gives the image key; the key's icon is loaded in key order, so
// the key maps to the list's index.
//
// Thread safety: UI thread only (DeviceImageKey is pure and safe anywhere).
#pragma once

#include <qwl/draw.h>
#include <qwl/static.h>

#include <cstdint>
#include <map>

// The image key (0 serial connector ... 12 video camera) of a class of device and a transport.
int DeviceImageKey(std::uint32_t classOfDevice, int transport);

class CImageLib {
 public:
  // The system's small (SM_CXSMICON) or large (SM_CXICON) icon size.
  CImageLib(bool smallIcons, qwl::COLORREF background);
  CImageLib(int width, int height, qwl::COLORREF background);
  virtual ~CImageLib();
  CImageLib(const CImageLib&) = delete;
  CImageLib& operator=(const CImageLib&) = delete;

  int GetImageIndex(std::uint32_t classOfDevice, int transport) const;
  qwl::ImageList& GetImageList() { return m_images; }
  const qwl::ImageList& GetImageList() const { return m_images; }
  qwl::COLORREF GetBkColor() const { return m_background; }

 private:
  void Fill(int width, int height);

  qwl::ImageList m_images;
  std::map<int, int> m_indexByKey;
  qwl::COLORREF m_background;
};

// Resizes window so that its client area is size (a picture shown at its own size); returns the
// client rectangle afterwards.
qwl::CRect FitClientArea(qwl::Window& window, qwl::SIZE size);

class CClassOfDeviceIcon : public qwl::Static {
 public:
  CClassOfDeviceIcon();
  ~CClassOfDeviceIcon() override;

  void SetDevice(std::uint32_t classOfDevice, int transport);
  std::uint32_t GetClassOfDevice() const { return m_nClassOfDevice; }
  int GetTransport() const { return m_eType; }

 protected:
  void OnPaint();
  QWL_DECLARE_MESSAGE_MAP()

 private:
  CImageLib m_icons;
  std::uint32_t m_nClassOfDevice = 0xFFFFFFFFu;
  int m_eType = 0;
};
