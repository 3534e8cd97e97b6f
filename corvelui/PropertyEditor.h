// CPropertyEditor<Base>: what the three in-place editors of the property list share.
//
// An editor is made by the list for one cell and one property: it is created as a child of the
// list over the cell, takes the list's font, closes itself when it loses the focus, and while it
// is destroyed commits its value, sends WM_PLC_UPDATE_ITEM (the cell shows the property's value
// again), lets its base finish the destruction and posts WM_PLC_POST_DESTROY_CONTROL. It talks to
// the list through the list's window handle only, so nothing is sent once the list has gone.
//
// Errors: an empty property raises CWinException 87 at construction.
//
// Thread safety: UI thread only.
#pragma once

#include <qwl/dialogtemplate.h>
#include <qwl/messages.h>
#include <qwl/window.h>

#include <pellard/exception.h>

#include <QApplication>
#include <memory>
#include <string_view>

#include "corvel/IProperty.h"
#include "corvelui/PropertyListCtrl.h"

template <class Base>
class CPropertyEditor : public Base {
 public:
  CPropertyEditor(CPropertyListCtrl* list, int key, std::shared_ptr<corvel::IProperty> property,
                  const wchar_t* source)
      : m_pList(list), m_nKey(key), m_property(std::move(property)) {
    if (!m_property) throw pellard::CWinException(PELLARD_HERE, source, 87, L"no property to edit");
  }

  // Creates the window (class className, the style after PreCreateStyle) as a child of parent
  // over rect with the control id; false when the window could not be made.
  qwl::BOOL CreateEditor(const wchar_t* className, std::wstring_view text, qwl::DWORD style,
                         const qwl::RECT& rect, qwl::Window* parent, qwl::UINT id) {
    if (!parent || !parent->GetWidget() || this->m_hWnd) return qwl::FALSE;
    style = PreCreateStyle(style);
    const qwl::ControlTemplate t =
        qwl::tmpl::Control(text, static_cast<int>(id), className, style, 0, 0, 0, 0);
    QWidget* w = qwl::CreateStandardControlWidget(t, parent->GetWidget());
    if (!w) return qwl::FALSE;
    if (!this->Attach(w, static_cast<int>(id), style)) {
      delete w;
      return qwl::FALSE;
    }
    w->setGeometry(qwl::CRect(rect).toQRect());
    w->raise();
    if (style & qwl::WS_VISIBLE) w->show();
    if (this->SendMessage(qwl::WM_CREATE) == -1) {
      this->DestroyWindow();
      return qwl::FALSE;
    }
    return qwl::TRUE;
  }

  int GetKey() const { return m_nKey; }
  const std::shared_ptr<corvel::IProperty>& GetProperty() const { return m_property; }

  qwl::LRESULT WindowProc(qwl::UINT msg, qwl::WPARAM wParam, qwl::LPARAM lParam) override {
    switch (msg) {
      case qwl::WM_CREATE: {
        const qwl::LRESULT r = Base::WindowProc(msg, wParam, lParam);
        if (r == -1) return r;
        qwl::Window* parent = this->GetParent();
        m_hParent = parent ? parent->m_hWnd : nullptr;
        if (parent) this->SetFont(parent->GetFont(), qwl::TRUE);
        OnCreated();
        return r;
      }
      case qwl::WM_KILLFOCUS: {
        const qwl::LRESULT r = Base::WindowProc(msg, wParam, lParam);
        // A drop-down's own pop-up takes the focus while it is open; that is no leaving.
        if (this->IsWindow() && !QApplication::activePopupWidget() && !KeepsWindowOnFocusLoss()) {
          this->DestroyWindow();
        }
        return r;
      }
      case qwl::WM_DESTROY: {
        Commit();
        const qwl::HWND self = this->m_hWnd;
        const qwl::HWND parent = m_hParent;
        qwl::SendToWindow(parent, WM_PLC_UPDATE_ITEM, qwl::ParamFromHandle(self),
                          static_cast<qwl::LPARAM>(m_nKey));
        const qwl::LRESULT r = Base::WindowProc(msg, wParam, lParam);
        if (parent) {
          qwl::MessageQueue::Post(parent, WM_PLC_POST_DESTROY_CONTROL, qwl::ParamFromHandle(self),
                                  static_cast<qwl::LPARAM>(m_nKey));
        }
        return r;
      }
      default:
        return Base::WindowProc(msg, wParam, lParam);
    }
  }

 protected:
  // The style bits the editor adds to the list's WS_CHILD | WS_VISIBLE | WS_GROUP.
  virtual qwl::DWORD PreCreateStyle(qwl::DWORD style) { return style; }
  // After creation and the font: fill the editor from the property.
  virtual void OnCreated() {}
  // Writes the editor's value into the property (runs while the window is destroyed).
  virtual void Commit() {}
  // True while the editor must stay although it lost the focus (the edit's keyboard).
  virtual bool KeepsWindowOnFocusLoss() const { return false; }
  // The list, while its window lives.
  CPropertyListCtrl* LiveList() const { return qwl::Window::IsWindow(m_hParent) ? m_pList : nullptr; }
  qwl::HWND ParentHandle() const { return m_hParent; }

  CPropertyListCtrl* m_pList;
  int m_nKey;
  std::shared_ptr<corvel::IProperty> m_property;

 private:
  qwl::HWND m_hParent = nullptr;
};
