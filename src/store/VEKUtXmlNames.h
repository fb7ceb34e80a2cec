// The names of the stored-value file's elements and attributes as texts, built once: a
// module-wide object, defined in its place in the module frame from the format's literals. Like
// every module-wide object, GetXmlNames throws std::bad_alloc while it could not be built.
#ifndef VEK_UT_XML_NAMES_H
#define VEK_UT_XML_NAMES_H

#include "NOXUnicodeString.h"

struct VEKUtXmlNames {
  NOXUnicodeString root;       // "VEKUtDebugVariables"
  NOXUnicodeString variable;   // "VEKUtDebugVariable"
  NOXUnicodeString name;       // "Name"
  NOXUnicodeString toolTip;    // "ToolTip"
  NOXUnicodeString value;      // "Value"
  NOXUnicodeString isDefault;  // "IsDefault"
  NOXUnicodeString file;       // "File"
  NOXUnicodeString line;       // "Line"
};
const VEKUtXmlNames& GetXmlNames();

#endif  // VEK_UT_XML_NAMES_H
