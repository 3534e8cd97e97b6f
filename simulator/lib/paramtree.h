// The simulated receiver's parameter tree: folders and parameters in the order the data file gives
// them, each parameter with its value and the kind of values it takes.
//
// The tree is read from an XML data file (data/simulator/receiver.xml):
//   <receiver>
//     <folder path="/par/empty"/>
//     <param path="/par/pos/mode" value="rtk" type="enum" options="sp,dgps,rtk"/>
//     <param path="/par/pos/elev" value="10" type="int" min="0" max="90"/>
//     <param path="/par/rcv/sn" value="SIM 00042" type="text" readonly="true"/>
//     <param path="/par/pos/pd/reset" value="off" type="enum" options="on,off" action="true"/>
//   </receiver>
// Folders on the way to a parameter are made as needed. Types: "any" (the default: any text,
// printed as stored), "text" (printed in double quotes with \ and " escaped; a quoted value is
// unquoted when set), "int" and "float" (with optional min and max), "enum" (one of options).
//
// Thread safety: none; the simulated receiver guards its tree with its own lock.
#pragma once

#include <cstdint>
#include <list>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace ferrox::sim {

class CParamNode {
 public:
  enum class Type { Any, Text, Int, Float, Enum };

  explicit CParamNode(std::wstring name) : m_name(std::move(name)) {}

  const std::wstring& Name() const { return m_name; }
  bool IsLeaf() const { return m_leaf; }
  const std::list<CParamNode>& Children() const { return m_children; }
  std::list<CParamNode>& Children() { return m_children; }
  const CParamNode* Child(std::wstring_view name) const;
  CParamNode* Child(std::wstring_view name);
  CParamNode& AddChild(std::wstring name);

  // Leaf attributes.
  void MakeLeaf(Type type, std::wstring value);
  Type GetType() const { return m_type; }
  const std::wstring& Value() const { return m_value; }
  void SetValueRaw(std::wstring value) { m_value = std::move(value); }
  bool IsReadOnly() const { return m_readOnly; }
  void SetReadOnly(bool readOnly) { m_readOnly = readOnly; }
  // An action (a reset switch) rather than a setting: set takes it, but folder prints and lists
  // leave it out, and a folder holding nothing but actions with it.
  bool IsAction() const { return m_action; }
  void SetAction(bool action) { m_action = action; }
  // Whether folder prints and lists show the node.
  bool IsShown() const;
  void SetOptions(std::vector<std::wstring> options) { m_options = std::move(options); }
  void SetRange(std::optional<double> min, std::optional<double> max) {
    m_min = min;
    m_max = max;
  }

  // The value as the receiver prints it.
  std::wstring Printed() const;
  // The stored form of a value given to "set"; nullopt when the value does not fit the type.
  std::optional<std::wstring> Accept(std::wstring_view value) const;

 private:
  std::wstring m_name;
  bool m_leaf = false;
  Type m_type = Type::Any;
  std::wstring m_value;
  bool m_readOnly = false;
  bool m_action = false;
  std::vector<std::wstring> m_options;
  std::optional<double> m_min;
  std::optional<double> m_max;
  std::list<CParamNode> m_children;
};

class CParamTree {
 public:
  CParamTree();

  // Replaces the tree with the data file's; raises std::runtime_error naming the file and the
  // problem when it cannot be read. LoadText does the same with the file's text.
  void Load(const std::string& file);
  void LoadText(std::string_view xml);

  // The node at an absolute path ("/par/pos/mode"); null when there is none. "/" is the root.
  const CParamNode* Find(std::wstring_view path) const;
  CParamNode* Find(std::wstring_view path);
  // Makes the folders on the way; the node itself is made when missing.
  CParamNode& Make(std::wstring_view path);
  // Takes the node and everything below it out of the tree; false when there is none. The root
  // stays.
  bool Remove(std::wstring_view path);

  const CParamNode& Root() const { return m_root; }

  // The files the data file puts into the receiver's memory (<file path=".." text=".."/>), by path.
  using Files = std::map<std::wstring, std::vector<std::uint8_t>>;
  const Files& InitialFiles() const { return m_files; }
  // The message sets the data file names (<msgset path="/msg/<set>"> holding <message
  // name="family/name" value="{schedule}"/> in order), by set name. A set is no folder of the
  // tree: the receiver's set store serves it.
  using MessageSets = std::map<std::wstring, std::vector<std::pair<std::wstring, std::wstring>>>;
  const MessageSets& InitialMessageSets() const { return m_sets; }

  // The data file the program and the tests use unless told otherwise.
  static std::string DefaultFile();
  // A data file of the simulator's folder ("receiver_basic.xml").
  static std::string DataFile(std::string_view name);

 private:
  CParamNode m_root;
  Files m_files;
  MessageSets m_sets;
};

// "/par/pos/mode" -> {"par", "pos", "mode"}; empty components are dropped.
std::vector<std::wstring> SplitPath(std::wstring_view path);

}  // namespace ferrox::sim
