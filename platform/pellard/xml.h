// pellard::xml — the XML documents of every data, settings and configuration file.
//
// A DOM in the shape the callers were written against: a document with one document element,
// nodes walked through firstChild/nextSibling in document order, node types with their DOM
// numbers, attributes by exact name and by index.
//
// What the parser keeps and drops matters to callers, so it is fixed here:
// - comments and processing instructions are nodes (a comment inside a record is seen);
// - text that is only whitespace forms no node; any other text is kept exactly, blanks included;
// - names keep their case; each caller chooses how to compare them (nameIs);
// - no document type declaration is accepted (such a file does not load), so no entity is ever
//   expanded or fetched, and nothing in a file can make the program load code.
//
// Numbers never pass through the parser: attribute and element values are texts, and typed
// reads and writes convert them with VariantChangeType under LCID 1033, so a comma-decimal
// desktop reads and writes "1.5".
//
// Failures: load() reports a status and leaves an empty document; navigation or attribute access
// on a null node, attribute access on a node that is not an element, a failed conversion and a
// failed save raise ComError with the HRESULT.
//
// Thread safety: a Document and the nodes taken from it are used by one thread at a time.
// Separate documents are independent. A Node keeps its document's tree alive, so a node outlives
// the Document object (and a reload) safely; a node removed from the tree (by setText or
// setDocumentElement) must not be used again.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "pellard/exception.h"
#include "pellard/ustring.h"
#include "pellard/variant.h"

namespace pugi {
class xml_document;
struct xml_node_struct;
}  // namespace pugi

namespace pellard::xml {

// The DOM node type numbers.
enum class NodeType : int {
  Null = 0,
  Element = 1,
  Text = 3,
  CData = 4,
  ProcessingInstruction = 7,  // the XML declaration is one too, named "xml"
  Comment = 8,
  Document = 9,
};

enum class CaseMode { Exact, IgnoreCase };

enum class LoadStatus {
  Ok,
  NotFound,             // no such file, or a folder
  ReadError,            // the file exists but cannot be read
  Malformed,            // not well-formed XML, no or several document elements
  UnsupportedEncoding,  // declared in an encoding other than UTF-8/16/32 or ISO-8859-1
  DoctypeRefused,       // has a document type declaration
  TooLarge,
};

struct LoadResult {
  LoadStatus status = LoadStatus::Ok;
  ustring detail;  // parser message and byte offset, for the log
  explicit operator bool() const { return status == LoadStatus::Ok; }
  // S_OK, or E_INVALIDARG for any failed load.
  HRESULT hr() const { return status == LoadStatus::Ok ? S_OK : E_INVALIDARG; }
};

struct Attribute {
  ustring name;
  ustring value;
};

class Document;

class Node {
 public:
  Node() = default;  // the null node
  bool isNull() const noexcept { return m_node == nullptr; }
  explicit operator bool() const noexcept { return m_node != nullptr; }

  NodeType type() const noexcept;
  // nodeName: the tag of an element, the target of a processing instruction, "#text",
  // "#cdata-section", "#comment".
  ustring name() const;
  bool nameIs(std::wstring_view name, CaseMode mode) const;

  Node firstChild() const;
  Node nextSibling() const;
  Node parent() const;
  std::vector<Node> childNodes() const;
  // The first child element with that name, else the null node.
  Node child(std::wstring_view name, CaseMode mode = CaseMode::Exact) const;

  // nodeValue: the content of a text, CDATA section, comment or processing instruction; empty
  // for an element.
  ustring value() const;
  // The text of an element: its text and CDATA descendants joined in document order, exactly as
  // written (comments and processing instructions do not count). For other nodes their value.
  ustring text() const;
  // nodeTypedValue of an untyped node: a VT_BSTR of text().
  Variant typedValue() const;
  // The typed value converted to vt (LCID 1033; ComError when it does not convert).
  Variant typedValueAs(VARTYPE vt) const;

  // Attributes, matched by exact name. Every one of these raises ComError E_POINTER on a node
  // that is not an element (a comment has no attributes).
  std::optional<ustring> attr(std::wstring_view name) const;
  ustring attrOr(std::wstring_view name, std::wstring_view def = {}) const;
  std::size_t attrCount() const;
  Attribute attrAt(std::size_t index) const;  // ComError E_INVALIDARG past the end
  std::vector<Attribute> attributes() const;
  // The attribute as a VARIANT: VT_BSTR of its text, VT_EMPTY when absent.
  Variant attrValue(std::wstring_view name) const;
  // attrValue converted to vt under LCID 1033: an absent attribute gives 0 / false / "", a
  // text that does not convert raises ComError (DISP_E_TYPEMISMATCH or DISP_E_OVERFLOW).
  Variant attrAs(std::wstring_view name, VARTYPE vt) const;

  // --- writing (elements only; ComError E_POINTER otherwise) --------------------------------
  // Names must be XML names and texts XML characters (ComError E_INVALIDARG otherwise).
  Node appendElement(std::wstring_view name);
  void setAttr(std::wstring_view name, std::wstring_view text);
  // The value converted to text under LCID 1033 (1.1f gives "1.1", VT_I2 -5 gives "-5").
  void setAttrValue(std::wstring_view name, const Variant& value);
  bool removeAttr(std::wstring_view name);
  // Replaces every child with one text node (none for an empty text).
  void setText(std::wstring_view text);
  void setTypedValue(const Variant& value);

  // The element's markup (the DOM's xml property): start tags with their attributes in document
  // order, values in double quotes, an element without content as an empty-element tag, "&",
  // "<" and ">" of texts escaped, no whitespace added.
  ustring xml() const;

  friend bool operator==(const Node& a, const Node& b) noexcept { return a.m_node == b.m_node; }

 private:
  friend class Document;
  friend std::uint32_t McfCheckValue(const Node& element);
  Node(std::shared_ptr<pugi::xml_document> doc, pugi::xml_node_struct* node)
      : m_doc(std::move(doc)), m_node(node) {}
  void requireElement() const;

  std::shared_ptr<pugi::xml_document> m_doc;
  pugi::xml_node_struct* m_node = nullptr;
};

class Document {
 public:
  Document();  // empty; creation cannot fail
  ~Document();
  Document(const Document&) = delete;
  Document& operator=(const Document&) = delete;
  Document(Document&&) noexcept;
  Document& operator=(Document&&) noexcept;

  // Every load first empties the document; a failed load leaves it empty (no document element).
  LoadResult load(std::wstring_view path);
  // Bytes as read from a file: the encoding comes from the byte-order mark or the declaration.
  LoadResult loadBytes(std::span<const std::uint8_t> bytes);
  LoadResult loadBytes(std::string_view bytes);
  // Markup already in memory (loadXML), such as a writer's template.
  LoadResult loadXml(std::wstring_view text);

  // The document element, or the null node.
  Node documentElement() const;
  // The top-level nodes (declaration, processing instructions, comments, the element).
  Node firstChild() const;
  // A new element that replaces the document element (or becomes the first one).
  Node setDocumentElement(std::wstring_view name);

  // UTF-8 with the declaration <?xml version="1.0" encoding="UTF-8"?>, no byte-order mark and
  // no whitespace between elements. save() writes a temporary file beside `path`, flushes it and
  // renames it over `path`, so a failure never leaves a half-written or deleted file; it raises
  // ComError with HRESULT_FROM_WIN32 of the system error.
  std::string toBytes() const;
  void save(std::wstring_view path) const;

 private:
  LoadResult parse(const void* data, std::size_t size, bool wide);

  std::shared_ptr<pugi::xml_document> m_doc;
};

// --- the check value of modem configuration (MCF) files ----------------------------------------
// The writer and every reader of MCF files share this prefix and this function.
inline constexpr std::wstring_view kMcfCheckPrefix = L"FXMCF#1";
// The check value of an element's markup: prefix + markup, CR/LF/TAB/blank removed, upper-cased
// (ustring::strupr), SHA-1 over the UTF-16LE code units; the first four digest bytes as a
// little-endian number.
std::uint32_t McfCheckValueOfText(std::wstring_view markup);
// The check value of an element without its "CRC" attribute; the element is not changed.
std::uint32_t McfCheckValue(const Node& element);

}  // namespace pellard::xml
