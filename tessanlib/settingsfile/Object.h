// Object: a group of the settings dictionary, holding Objects and Variables in file order.
//
// Thread safety: a tree is used by one thread at a time.
#pragma once

#include <cstddef>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <rapidjson/fwd.h>

#include "tessanlib/settingsfile/Element.h"

namespace MIVO2JSON {

class ReceiverAccessor;
class Variable;

// The progress of a read: the caller's data and the number of Variables handled so far.
using ReadProgressCallback = void (*)(void* userData, std::size_t count);
// The progress of a write: the caller's data, the element reached and whether it was written
// (an Object is reported, true, before its children).
using WriteProgressCallback = void (*)(void* userData, Element& element, bool ok);

class Object final : public Element {
 public:
  using Element::Element;
  ~Object() override;

  std::shared_ptr<Element> Clone(const std::shared_ptr<Object>& parent) const override;

  const std::vector<std::shared_ptr<Element>>& GetChildren() const { return m_children; }
  // Appends the child; false (and nothing added) when a child of that name (exact comparison)
  // is there already.
  bool AddChild(std::shared_ptr<Element> child);
  void Clear() { m_children.clear(); }
  // The Variables of the whole subtree.
  std::size_t CountVariables() const;

  // Reads every Variable below, in order, whatever is selected; the accessor's cache is emptied
  // first, so each path is asked once per read. pruneEmptyObjects removes an Object left without
  // children, removeUnreadable a Variable whose read failed; keepPreviousValue puts the value a
  // read Variable held back (the read then only proves it can be read). A Variable the receiver
  // did not answer for fails with kNotRead and is never removed (keepPreviousValue gives it its
  // value back); the walk goes on. Once the accessor is cancelled the Variables not reached are
  // not asked and fail without a text; once the receiver stopped answering altogether they are
  // not asked and fail with kNotRead.
  void ReadFromReceiver(ReceiverAccessor& accessor, ReadProgressCallback callback, void* userData,
                        bool pruneEmptyObjects, bool removeUnreadable, bool keepPreviousValue);

  // The target becomes a JSON object of the selected children in tree order, each under its
  // Name: a selected Object as an object (empty when nothing under it is written), a selected
  // Variable with a value as its value. The Object's own selection is not looked at.
  static void ToJSON(const Object& object, rapidjson::Document& document, rapidjson::Value& target);
  // Fills the Values below from the members of a JSON object, matched by Name byte for byte (the
  // first of a name counts; members without a child are ignored). pruneEmptyObjects removes an
  // Object that has no member or is left empty, removeUnmatched a Variable without a member or
  // whose member does not fit. Selection is not touched.
  static void FromJSON(Object& object, const rapidjson::Value& json, bool pruneEmptyObjects, bool removeUnmatched);
  // Writes every selected Variable with a value below, in tree order through selected Objects;
  // a failure does not end the walk. Once the accessor is cancelled, the Variables not reached
  // are reported failed with kStopped and nothing more is sent; one the receiver left unanswered
  // fails with kNoAnswer and the walk goes on, and once the receiver stopped answering
  // altogether the rest fail likewise without a command. A Variable read just before (the
  // import's read) is written with the form that read chose, so the write asks nothing again.
  static void WriteToReceiver(Object& object, ReceiverAccessor& accessor, WriteProgressCallback callback,
                              void* userData);

 private:
  static void WriteChildren(Object& object, const Object& root, ReceiverAccessor& accessor,
                            WriteProgressCallback callback, void* userData,
                            std::map<const Variable*, std::string>& siblings);
  void AddPrintPaths(ReceiverAccessor& accessor, std::vector<std::string>& out) const;
  void ReadChildren(ReceiverAccessor& accessor, ReadProgressCallback callback, void* userData, bool prune,
                    bool removeUnreadable, bool keepPrevious, std::size_t& count);

  std::vector<std::shared_ptr<Element>> m_children;
};

}  // namespace MIVO2JSON
