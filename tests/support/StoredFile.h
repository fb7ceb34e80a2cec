// Writes the text of a stored-value file the way a test lays one out, and reads one the way a test
// wants to check it: with pugixml directly, not with the library's own XML layer, so that the
// library's reading and writing are checked against an independent reader.
#ifndef QUORLAN_TESTS_STORED_FILE_H
#define QUORLAN_TESTS_STORED_FILE_H

#include <filesystem>
#include <pugixml.hpp>
#include <string>
#include <utility>
#include <vector>

// One element with the attributes as given, e.g. `Name="I" Value="5" IsDefault="false"`.
inline std::string StoredElement(const std::string& attributes) {
  return "<VEKUtDebugVariable " + attributes + "/>";
}

inline std::string StoredElement(const std::string& name, const std::string& value,
                                 const std::string& isDefault = "false") {
  return StoredElement("Name=\"" + name + "\" Value=\"" + value + "\" IsDefault=\"" + isDefault +
                       "\"");
}

// A whole file: the declaration, `prolog` (a document type, say), and `elements` in the root.
inline std::string StoredDocument(const std::string& elements, const std::string& prolog = "",
                                  const std::string& root = "VEKUtDebugVariables") {
  return "<?xml version=\"1.0\"?>\n" + prolog + "<" + root + ">" + elements + "</" + root + ">\n";
}

struct StoredFile {
  bool wellFormed = false;
  std::string rootName;
  // One entry per element below the root: its attributes in file order.
  std::vector<std::vector<std::pair<std::string, std::string>>> elements;

  // The attribute of the element whose "Name" is `name`, or "<absent>".
  std::string Get(const std::string& name, const char* attribute) const {
    for (const auto& element : elements) {
      if (!element.empty() && element[0].second == name) {
        for (const auto& [key, value] : element) {
          if (key == attribute) return value;
        }
      }
    }
    return "<absent>";
  }
  std::vector<std::string> Names() const {
    std::vector<std::string> names;
    for (const auto& element : elements) names.push_back(element.empty() ? "" : element[0].second);
    return names;
  }
};

inline StoredFile ReadStoredFile(const std::filesystem::path& path) {
  StoredFile file;
  pugi::xml_document document;
  if (!document.load_file(path.c_str(), pugi::parse_default)) return file;
  file.wellFormed = true;
  pugi::xml_node root = document.document_element();
  file.rootName = root.name();
  for (pugi::xml_node element : root.children()) {
    std::vector<std::pair<std::string, std::string>> attributes;
    for (pugi::xml_attribute a : element.attributes()) attributes.emplace_back(a.name(), a.value());
    file.elements.push_back(std::move(attributes));
  }
  return file;
}

#endif  // QUORLAN_TESTS_STORED_FILE_H
