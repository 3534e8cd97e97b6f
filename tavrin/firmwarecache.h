// The parameter cache of a receiver: the parts of its parameter tree that "list" replies and
// "print ...:on" replies have shown, so that later "list" requests are answered without asking the
// receiver and dialogs read names and raw values straight from it.
//
// Only replies to "list" and to "print" of a path ending in ":on" enter the cache; a later reply
// for the same path replaces that subtree. Only "list" requests are answered from it.
//
// Thread safety: every member function except the static helpers takes the cache's own lock for
// its whole run. CNode is a value without any locking; it is only reached under the cache's lock.
#pragma once

#include <deque>
#include <list>
#include <optional>
#include <string_view>
#include <vector>

#include "corvel/IFirmwareCache.h"
#include "pellard/lock.h"
#include "pellard/stopwatch.h"
#include "pellard/ustring.h"

namespace corvel {

class CFirmwareCache : public IFirmwareCache, public pellard::CMultiThreadObject<pellard::CCriticalSection> {
 public:
  // The kind of a request.
  enum ECommand : int {
    CMD_NONE = 0,        // not cacheable
    CMD_LIST = 1,        // list
    CMD_PRINT = 2,       // print of one value
    CMD_PRINT_TREE = 3,  // print of a whole subtree with values (the path ended in ":on")
    CMD_SET = 4,         // set
  };

  // Path components: "/par/x" gives an empty component (the root), then "par", then "x".
  using Components = std::deque<pellard::ustring>;

  // One parameter or folder of the receiver's tree.
  class CNode {
   public:
    using EXCLUSIONS = Components;
    // The one folder whose entries carry a "/" inside their own names.
    static const EXCLUSIONS m_Exclusions;

    explicit CNode(pellard::ustring name = {});
    CNode(const CNode&) = default;
    CNode& operator=(const CNode&) = default;
    virtual ~CNode() = default;

    // Value absent, children dropped, time zero.
    virtual void Clear();
    // False when the names differ; else value, time and children become copies of other's.
    virtual bool Copy(const CNode& other);
    // The node at the components below this one when it holds cached content; null otherwise.
    virtual const CNode* FindChild(const Components& components) const;
    // The node at the components, creating what is missing; with a time, this node's time is set
    // to it on the way (every node created below is stamped too).
    virtual CNode& FindOrCreateChild(const Components& components,
                                     const std::optional<pellard::CStopWatch>& time = std::nullopt);
    // True when this node is one of parent's direct children (by identity).
    virtual bool IsChild(const CNode& parent) const;
    // Stores a plain value for list and whole-subtree prints; false for other commands.
    virtual bool UpdateValue(ECommand command, const pellard::ustring& text, const pellard::CStopWatch& time);
    // Copy (same name test).
    virtual bool Update(const CNode& other);
    // Parses a reply for this node; parent holds the components of the path above this node.
    virtual bool Update(ECommand command, const Components& parent, const pellard::ustring& text,
                        const pellard::CStopWatch& time);
    // The names below this node in the shape of a list reply: {a,b={c,d},e}; "" without children.
    virtual void Get(pellard::ustring& out) const;
    virtual void GetRawValue(std::optional<pellard::ustring>& out) const;
    virtual void GetDirectChildrenNames(std::vector<pellard::ustring>& out) const;

    pellard::ustring m_Name;
    std::optional<pellard::ustring> m_Value;
    pellard::CStopWatch m_Time{pellard::CStopWatch::ZERO};
    std::list<CNode> m_Children;

   private:
    bool UpdateAt(ECommand command, const Components& parent, const pellard::ustring& text,
                  const pellard::CStopWatch& time, unsigned depth);
    const CNode* FindChildAt(const Components& components, std::size_t index) const;
  };

  CFirmwareCache();
  ~CFirmwareCache() override = default;
  CFirmwareCache(const CFirmwareCache&) = delete;
  CFirmwareCache& operator=(const CFirmwareCache&) = delete;

  // Splits a path at "/" into trimmed components after trimming it and cutting off the part after
  // its last ":" (on is set exactly when that part is "on").
  static void ParseParameterName(std::wstring_view path, Components& components, bool& on);
  static void ParseParameterName(std::wstring_view path, Components& components);
  // Splits "command,path[,value]"; relative paths get "/log/" (list) or "/par/" (print, set) in
  // front. False for anything that cannot be cached.
  static bool ParseRawRequest(std::wstring_view request, ECommand& command, Components& components,
                              pellard::ustring& value);
  // Repairs the one-brace-too-many list reply of /dev and /dev/usb that some firmware sends;
  // true when the text was changed.
  static bool FixFMW3909(ECommand command, const Components& components, pellard::ustring& text);

  // Stores a successful reply; true when it was stored.
  bool Update(std::wstring_view request, std::wstring_view reply);
  // A cached answer for a "list" request.
  bool Find(std::wstring_view request, pellard::ustring& reply) const;
  bool GetDirectChildrenNames(std::wstring_view path, std::vector<pellard::ustring>& names) const override;
  std::optional<pellard::ustring> GetRawParameterValue(std::wstring_view path) const override;
  // Drops the entries at and below the path, and the cached replies of the folders above it (which
  // listed the dropped entries). The empty path drops everything. A "*" component matches any one
  // name; a relative path matches at any depth ("*/echo" drops every echo two levels or more down).
  void Invalidate(std::wstring_view path);
  // Drops what the request would have filled (a request that timed out); true when something was
  // dropped.
  bool Delete(std::wstring_view request);

 protected:
  bool GetCachedReply(ECommand command, const Components& components, pellard::ustring& reply) const;

 private:
  bool UpdateCache(ECommand command, const Components& components, const CNode& node);
  bool InvalidateComponents(const Components& components);

  CNode m_root;
};

}  // namespace corvel
