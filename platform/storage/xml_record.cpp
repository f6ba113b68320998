#include "platform/storage/xml_record.h"

#include <pugixml.hpp>

#include <climits>
#include <string_view>
#include <utility>
#include <variant>

#include "platform/core/log.h"

namespace eng {
namespace {

static_assert(sizeof(int) == 4, "record ints are 32-bit");

class StringSink final : public pugi::xml_writer {
 public:
  void write(const void* data, size_t size) override {
    out.append(static_cast<const char*>(data), size);
  }
  std::string out;
};

class XmlWriter final : public RecordVisitor {
 public:
  explicit XmlWriter(pugi::xml_node root) : root_(root) {}

  void text(const char* name, std::optional<std::string>& value) override {
    if (!value) return;
    pugi::xml_node node = root_.append_child(name);
    // No text node at all for "", so it prints as <name />.
    if (!value->empty()) node.text().set(value->data(), value->size());
  }

  void integer(const char* name, int& value) override {
    root_.append_child(name).text().set(value);
  }

  void intArray(const char* name, std::optional<std::vector<int>>& value) override {
    if (!value) return;
    pugi::xml_node node = root_.append_child(name);
    for (int n : *value) node.append_child("int").text().set(n);
  }

 private:
  pugi::xml_node root_;
};

// Every lexical form of an XML Schema int: optional surrounding whitespace, an
// optional sign, one or more digits (leading zeros included), within 32 bits.
std::optional<int> parseInt(std::string_view text) {
  constexpr std::string_view kSpace = " \t\r\n";
  size_t first = text.find_first_not_of(kSpace);
  if (first == std::string_view::npos) return std::nullopt;
  text = text.substr(first, text.find_last_not_of(kSpace) - first + 1);
  bool negative = false;
  if (text.front() == '+' || text.front() == '-') {
    negative = text.front() == '-';
    text.remove_prefix(1);
  }
  if (text.empty()) return std::nullopt;
  long long magnitude = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    magnitude = magnitude * 10 + (c - '0');
    if (magnitude > -static_cast<long long>(INT_MIN)) return std::nullopt;
  }
  const long long value = negative ? -magnitude : magnitude;
  if (value > INT_MAX) return std::nullopt;
  return static_cast<int>(value);
}

// An element's character content as a reader of the schema sees it: the pieces of
// text and CDATA joined, comments and processing instructions left out. An element
// inside makes it no plain value: nullopt.
std::optional<std::string> contentOf(pugi::xml_node node) {
  std::string out;
  for (pugi::xml_node c = node.first_child(); c; c = c.next_sibling()) {
    switch (c.type()) {
      case pugi::node_pcdata:
      case pugi::node_cdata:
        out += c.value();
        break;
      case pugi::node_comment:
      case pugi::node_pi:
        break;
      default:
        return std::nullopt;
    }
  }
  return out;
}

using Field = std::variant<std::optional<std::string>, int, std::optional<std::vector<int>>>;

// First pass: every field is read into a list of its own, so a bad element
// found late has not already changed the fields before it.
class XmlStager final : public RecordVisitor {
 public:
  explicit XmlStager(pugi::xml_node root) : root_(root) {}

  void text(const char* name, std::optional<std::string>&) override {
    pugi::xml_node node = root_.child(name);
    if (!node) {
      fields_.emplace_back(std::optional<std::string>());
      return;
    }
    std::optional<std::string> value = contentOf(node);
    if (!value) fail(name, "markup where text belongs", "");
    fields_.emplace_back(std::move(value));
  }

  void integer(const char* name, int&) override {
    pugi::xml_node node = root_.child(name);
    if (!node) {
      fields_.emplace_back(0);
      return;
    }
    fields_.emplace_back(readInt(name, node));
  }

  void intArray(const char* name, std::optional<std::vector<int>>&) override {
    pugi::xml_node node = root_.child(name);
    if (!node) {
      fields_.emplace_back(std::optional<std::vector<int>>());
      return;
    }
    std::vector<int> values;
    for (pugi::xml_node item : node.children("int")) values.push_back(readInt(name, item));
    fields_.emplace_back(std::move(values));
  }

  bool damaged() const { return damaged_; }
  std::vector<Field>& fields() { return fields_; }

 private:
  int readInt(const char* name, pugi::xml_node node) {
    std::optional<std::string> text = contentOf(node);
    std::optional<int> value = text ? parseInt(*text) : std::nullopt;
    if (!value) fail(name, "not a 32-bit int", text ? *text : "(markup)");
    return value.value_or(0);
  }

  void fail(const char* name, const char* why, const std::string& text) {
    if (!damaged_) debugLog(std::string("record: <") + name + "> is " + why + ": \"" + text.substr(0, 40) + "\"");
    damaged_ = true;
  }

  pugi::xml_node root_;
  std::vector<Field> fields_;
  bool damaged_ = false;
};

// Second pass: hands the staged values to the record in the same order.
class Committer final : public RecordVisitor {
 public:
  explicit Committer(std::vector<Field>& fields) : fields_(fields) {}

  void text(const char*, std::optional<std::string>& value) override { take(value); }
  void integer(const char*, int& value) override { take(value); }
  void intArray(const char*, std::optional<std::vector<int>>& value) override { take(value); }

 private:
  template <class T>
  void take(T& value) {
    if (next_ >= fields_.size()) return;
    if (T* staged = std::get_if<T>(&fields_[next_++])) value = std::move(*staged);
  }

  std::vector<Field>& fields_;
  size_t next_ = 0;
};

}  // namespace

std::string writeRecordXml(const char* root, const RecordVisit& visit) {
  pugi::xml_document doc;
  pugi::xml_node decl = doc.append_child(pugi::node_declaration);
  decl.append_attribute("version") = "1.0";
  decl.append_attribute("encoding") = "utf-8";
  pugi::xml_node top = doc.append_child(root);
  top.append_attribute("xmlns:xsi") = "http://www.w3.org/2001/XMLSchema-instance";
  top.append_attribute("xmlns:xsd") = "http://www.w3.org/2001/XMLSchema";
  XmlWriter writer(top);
  visit(writer);
  StringSink sink;
  doc.save(sink, "  ", pugi::format_default, pugi::encoding_utf8);
  return std::move(sink.out);
}

RecordRead readRecordXml(std::string_view xml, const char* root, const RecordVisit& visit) {
  pugi::xml_document doc;
  // A string of spaces is a real value, so whitespace-only text is kept, also
  // between the comments or CDATA sections that split a value.
  const unsigned options = pugi::parse_default | pugi::parse_ws_pcdata;
  pugi::xml_parse_result parsed = doc.load_buffer(xml.data(), xml.size(), options, pugi::encoding_auto);
  if (!parsed) {
    debugLog(std::string("record: not readable XML: ") + parsed.description());
    return RecordRead::Damaged;
  }
  pugi::xml_node top = doc.document_element();
  if (std::string_view(top.name()) != root) {
    debugLog(std::string("record: root is <") + top.name() + ">, expected <" + root + ">");
    return RecordRead::Damaged;
  }
  // pugixml takes a second top-level element without complaint; one file is one record.
  for (pugi::xml_node next = top.next_sibling(); next; next = next.next_sibling()) {
    if (next.type() == pugi::node_element) {
      debugLog(std::string("record: more than one root element; expected one <") + root + ">");
      return RecordRead::Damaged;
    }
  }
  XmlStager stager(top);
  visit(stager);
  if (stager.damaged()) return RecordRead::Damaged;
  Committer committer(stager.fields());
  visit(committer);
  return RecordRead::Loaded;
}

}  // namespace eng
