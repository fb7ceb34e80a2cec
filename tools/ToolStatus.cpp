/*
 * Turns the outcome of reading and writing a stored-value file into an exit status. Failures are
 * reported through Fail, so a command can return a nonzero result of Load or Store without
 * printing anything more.
 */
#include "ToolStatus.h"

#include <cstdio>

#include "ToolMessages.h"
#include "VEKMpeXMLParser.h"

int Fail(int status, const std::string& message) {
  std::string line = message;
  for (char& c : line) {
    if (c == '\n' || c == '\r') c = ' ';
  }
  std::fprintf(stderr, "quorlan-vars: %s\n", line.c_str());
  return status;
}

int Load(const std::string& path, bool missingIsEmpty, std::vector<StoredElement>& elements) {
  std::string error;
  const long status = ReadStoredValueFile(path, elements, error);
  if (status == VEKMpeXMLParser::STATUS_OK) return kSuccess;
  if (status == VEKMpeXMLParser::STATUS_NOT_FOUND) {
    // The read left `elements` untouched, so a caller that takes a missing file as empty must pass
    // an empty vector.
    return missingIsEmpty ? kSuccess : Fail(kNotFound, NoFileMessage(path));
  }
  return Fail(kFailure, "cannot read " + error + ReadFailureAdvice(status, path));
}

int Store(const std::string& path, const std::vector<StoredElement>& elements) {
  std::string error;
  if (WriteStoredValueFile(path, elements, error) < 0) {
    return Fail(kFailure, "cannot write " + error);
  }
  return kSuccess;
}
