// The page's files, embedded at build time from remote/page/ into a generated source: nothing is
// read from disk when the page is served.
#ifndef QUORLAN_REMOTE_PAGE_H
#define QUORLAN_REMOTE_PAGE_H

#include <cstddef>
#include <string>

namespace QuorlanRemoteInternal {

struct PageFile {
  const char* path;         // as requested: "/" for index.html, else "/" and the file's name
  const char* contentType;  // from the file's extension
  const unsigned char* data;
  std::size_t size;
};

// The file served at `path`, or nullptr.
const PageFile* FindPageFile(const std::string& path);

}  // namespace QuorlanRemoteInternal

#endif  // QUORLAN_REMOTE_PAGE_H
