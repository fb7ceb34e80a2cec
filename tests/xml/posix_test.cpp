// What only POSIX systems can show: FIFOs, symbolic links, permission bits, file size limits,
// and threads with a chosen stack size.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <pthread.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <future>
#include <set>
#include <string>

#include "NOXIDOMDocument_var.h"
#include "NOXIDOMElement_var.h"
#include "NOXIDOMNodeList_var.h"
#include "NOXUnicodeString.h"
#include "VEKMpeByteFile.h"
#include "VEKMpeXMLParser.h"
#include "xml/ScratchDirectory.h"
#include "xml/XmlTestText.h"

namespace {

using Names = std::set<std::string>;
using VEKMpeByteFile::Result;

// Files go out through the parser's own writer and come back through its own loader. ModeOf and
// IsLink ask the system directly, so a test can check what was put on disk without relying on the
// code it tests.
class XmlFileTest : public ScratchDirectory {
 protected:
  // A document whose root carries `value`, written to `name`.
  long WriteValue(const std::string& name, const std::string& value) {
    NOXIDOMDocument_var document;
    NOXIDOMElement_var root;
    EXPECT_EQ(0, VEKMpeXMLParser::CreateDOMDocumentAndChildElement(document, "r", root));
    EXPECT_EQ(0, root.SetAttribute("Value", Text(value)));
    NOXUnicodeString error;
    // The status is handed back instead of being checked here, because some tests expect the write
    // to fail; the error text is dropped.
    return VEKMpeXMLParser::WriteDOMNodeToFile(document, TextPathOf(name), error);
  }

  // The value that the file at `name` holds, or "<status>" when it does not load.
  std::string ReadValue(const std::string& name) {
    NOXIDOMElement_var root;
    NOXUnicodeString error;
    const long status = VEKMpeXMLParser::LoadXmlFile(TextPathOf(name), root, error, 0, 0);
    // A load that ends with status -2 gives "<-2>", which equals none of the values the tests
    // write, so the failed comparison prints the status.
    return status < 0 ? "<" + std::to_string(status) + ">" : AttributeOf(root, "Value");
  }

  // stat follows symbolic links, so a link's name gives the mode of its target. The mask drops the
  // file type bits and keeps the permission, set-id and sticky bits.
  mode_t ModeOf(const std::string& name) {
    struct stat info;
    EXPECT_EQ(0, stat(PathOf(name).c_str(), &info)) << name;
    return info.st_mode & 07777;
  }

  // lstat looks at the link itself, so a dangling link still counts as one; a name that does not
  // exist gives false.
  bool IsLink(const std::string& name) {
    struct stat info;
    return lstat(PathOf(name).c_str(), &info) == 0 && S_ISLNK(info.st_mode);
  }
};

// The results of two reads of one path: LoadXmlFile gives the status and the root, ReadRegularFile
// gives the bytes.
struct ReadOutcome {
  long status;
  bool has_root;
  std::string bytes;  // what ReadRegularFile left in a text that started as "kept"
};

// Reads in a second thread so that a read which blocks fails the test instead of hanging it.
ReadOutcome ReadWithoutBlocking(const std::string& path) {
  // The lambda holds `path` by reference, which works because this function returns only after the
  // thread has delivered its result.
  auto read = std::async(std::launch::async, [&] {
    NOXIDOMElement_var root;
    NOXUnicodeString error;
    const long status = VEKMpeXMLParser::LoadXmlFile(Text(path), root, error, 0, 0);
    // A known starting text shows whether a refused read leaves the caller's string alone.
    std::string bytes = "kept";
    VEKMpeByteFile::ReadRegularFile(Text(path), bytes);
    return ReadOutcome{status, !root.IsNull(), bytes};
  });
  // Each blocked open gets a writer that comes and goes, which releases it.
  while (read.wait_for(std::chrono::seconds(5)) == std::future_status::timeout) {
    // ADD_FAILURE records the failure without leaving the function, so the loop goes on to release
    // the thread. It may have to do so twice, since the thread opens the path once in each of its
    // two reads.
    ADD_FAILURE() << path << ": the read blocked";
    // With O_NONBLOCK, opening a FIFO for writing fails at once when no reader has it open, so
    // this thread cannot get stuck too. Closing the descriptor then gives the released reader an
    // end of file.
    const int fd = open(path.c_str(), O_WRONLY | O_NONBLOCK);
    if (fd >= 0) close(fd);
  }
  return read.get();
}

TEST_F(XmlFileTest, OnlyRegularFilesAreRead) {
  WriteBytes("plain.xml", "<r Value='plain'/>");
  ASSERT_EQ(0, mkdir(PathOf("dir").c_str(), 0755));
  ASSERT_EQ(0, mkfifo(PathOf("fifo").c_str(), 0644));
  ASSERT_EQ(0, symlink("plain.xml", PathOf("to_plain").c_str()));
  ASSERT_EQ(0, symlink("dir", PathOf("to_dir").c_str()));
  ASSERT_EQ(0, symlink("absent.xml", PathOf("dangling").c_str()));

  // "plain.xml/x.xml" uses a file as a directory, which the system reports with a different error
  // (ENOTDIR) than a missing name (ENOENT); both must come out as not found. Links are judged by
  // what they lead to, so to_plain loads and to_dir is refused.
  const struct {
    std::string path;
    long status;
  } cases[] = {
      {PathOf("plain.xml"), VEKMpeXMLParser::STATUS_OK},
      {PathOf("to_plain"), VEKMpeXMLParser::STATUS_OK},
      {PathOf("absent.xml"), VEKMpeXMLParser::STATUS_NOT_FOUND},
      {PathOf("absent/x.xml"), VEKMpeXMLParser::STATUS_NOT_FOUND},
      {PathOf("plain.xml/x.xml"), VEKMpeXMLParser::STATUS_NOT_FOUND},
      {PathOf("dangling"), VEKMpeXMLParser::STATUS_NOT_FOUND},
      {PathOf("dir"), VEKMpeXMLParser::STATUS_NOT_REGULAR_FILE},
      {PathOf("to_dir"), VEKMpeXMLParser::STATUS_NOT_REGULAR_FILE},
      {PathOf("fifo"), VEKMpeXMLParser::STATUS_NOT_REGULAR_FILE},
      {"/dev/null", VEKMpeXMLParser::STATUS_NOT_REGULAR_FILE},
  };
  for (const auto& c : cases) {
    const ReadOutcome outcome = ReadWithoutBlocking(c.path);
    EXPECT_EQ(c.status, outcome.status) << c.path;
    // A refused path must leave both outputs as they were: no root, and the text still "kept".
    EXPECT_EQ(c.status == 0, outcome.has_root) << c.path;
    EXPECT_EQ(c.status == 0 ? "<r Value='plain'/>" : "kept", outcome.bytes) << c.path;
  }
}

// Runs `search` on a thread with a 256 KiB stack, which a recursive walk through 100,000 levels
// would overflow.
void RunOnSmallStack(std::function<void()> search) {
  pthread_attr_t attributes;
  ASSERT_EQ(0, pthread_attr_init(&attributes));
  ASSERT_EQ(0, pthread_attr_setstacksize(&attributes, 256 * 1024));
  pthread_t thread;
  // A lambda without captures converts to the plain function pointer that pthread_create takes, so
  // the search itself travels through the void pointer.
  auto run = [](void* argument) -> void* {
    (*static_cast<std::function<void()>*>(argument))();
    return nullptr;
  };
  // The thread gets the address of this function's own parameter, so the join below must come
  // before the return.
  ASSERT_EQ(0, pthread_create(&thread, &attributes, run, &search));
  pthread_join(thread, nullptr);
  pthread_attr_destroy(&attributes);
}

TEST_F(XmlFileTest, AFileLongerThanItsSizeSaysIsReadWhole) {
  // Files of /proc are regular files of size 0 that hold text: the read must go on past the size
  // it was told, as it must for a file that grows while it is read.
  const std::string path = "/proc/self/cmdline";
  std::string expected;
  {
    const int fd = open(path.c_str(), O_RDONLY);
    ASSERT_LE(0, fd);
    char buffer[4096];
    // read gives 0 at the end of the file and -1 on an error, and either ends the loop.
    for (ssize_t got; (got = read(fd, buffer, sizeof buffer)) > 0;)
      expected.append(buffer, static_cast<size_t>(got));
    close(fd);
  }
  struct stat info;
  ASSERT_EQ(0, stat(path.c_str(), &info));
  // Checks the premise: if the reported size covered the whole text, a read that stops at that
  // size would pass as well.
  ASSERT_LT(static_cast<size_t>(info.st_size), expected.size());
  std::string bytes;
  ASSERT_EQ(VEKMpeByteFile::Result::kOk, VEKMpeByteFile::ReadRegularFile(Text(path), bytes));
  EXPECT_EQ(expected, bytes);
}

TEST_F(XmlFileTest, SearchThroughDeepNestingNeedsNoStack) {
  constexpr int kDepth = 100000;
  std::string deep = "<VEKUtDebugVariables>";
  // Each element opens inside the one before it, so the names count inwards: "0" is the outermost
  // and "99999" the innermost.
  for (int i = 0; i < kDepth; ++i) deep += "<VEKUtDebugVariable Name='" + std::to_string(i) + "'>";
  for (int i = 0; i < kDepth; ++i) deep += "</VEKUtDebugVariable>";
  deep += "</VEKUtDebugVariables>";
  WriteBytes("deep.xml", deep);
  NOXIDOMElement_var root;
  NOXUnicodeString error;
  ASSERT_EQ(0, VEKMpeXMLParser::LoadXmlFile(TextPathOf("deep.xml"), root, error, 0, 0));
  NOXIDOMNodeList_var list;
  // Only the search runs on the small stack; the document was loaded on the test's own thread.
  RunOnSmallStack([&] { root.GetElementsByTagName("VEKUtDebugVariable", list); });
  unsigned int length = 0;
  ASSERT_EQ(0, list.GetLength(length));
  ASSERT_EQ(static_cast<unsigned int>(kDepth), length);
  // The list must be in document order, where a parent precedes its child, so item i carries the
  // name i. The samples are both ends, the second item and one from the middle.
  for (unsigned int i : {0u, 1u, 50000u, 99999u}) {
    NOXIDOMNode_var node;
    ASSERT_EQ(0, list.Item(i, node));
    EXPECT_EQ(std::to_string(i), AttributeOf(NOXIDOMElement_var(node), "Name"));
  }
}

TEST_F(XmlFileTest, ReplacingKeepsPermissionBitsAndLeavesNoTemporaryFile) {
  WriteBytes("v.xml", "earlier");
  // New files would get 0644 under umask 022 and 0600 under 077, so finding 0604 afterwards shows
  // that the mode was carried over from the replaced file.
  ASSERT_EQ(0, chmod(PathOf("v.xml").c_str(), 0604));
  ASSERT_EQ(0, WriteValue("v.xml", "one"));
  // The second write replaces a file that the writer itself put there, so the mode has to survive
  // two replacements.
  ASSERT_EQ(0, WriteValue("v.xml", "two"));
  EXPECT_EQ("two", ReadValue("v.xml"));
  EXPECT_EQ(0604u, ModeOf("v.xml"));
  EXPECT_EQ(Names({"v.xml"}), Entries());

  // A new file has no earlier mode to keep and must follow the umask: 0666 becomes 0644 under 022
  // and 0600 under 077.
  for (const mode_t mask : {022, 077}) {
    const mode_t previous = umask(mask);
    const std::string name = "new" + std::to_string(mask) + ".xml";
    EXPECT_EQ(0, WriteValue(name, "fresh"));
    // The umask belongs to the whole process, so it is put back right after the write, before
    // anything else creates a file.
    umask(previous);
    EXPECT_EQ(0666u & ~mask, ModeOf(name)) << name;
  }
}

TEST_F(XmlFileTest, WritingRemovesOnlyAbandonedTemporaries) {
  // What a writer killed before its rename leaves, what a live writer holds, and look-alikes.
  for (const char* name : {"v.xml.tmpAb12Cd", "v.xml.tmpLive01", "v.xml.tmp12345",
                           "v.xml.tmpAb12Cde", "w.xml.tmpAb12Cd", "v.xml.tmpAb-2Cd"}) {
    WriteBytes(name, "left");
  }
  const int live = open(PathOf("v.xml.tmpLive01").c_str(), O_RDONLY | O_CLOEXEC);
  ASSERT_LE(0, live);
  // A flock lock belongs to this one open of the file, so another open in the same process
  // conflicts with it just as another process would. It has to last until the write is over, hence
  // the close after it.
  ASSERT_EQ(0, flock(live, LOCK_EX));
  EXPECT_EQ(0, WriteValue("v.xml", "new"));
  close(live);
  // Only v.xml.tmpAb12Cd may go. The others stay because one is locked, two have five or seven
  // characters after ".tmp" instead of six, one belongs to w.xml, and one has a character that is
  // neither letter nor digit.
  EXPECT_EQ(Names({"v.xml", "v.xml.tmpLive01", "v.xml.tmp12345", "v.xml.tmpAb12Cde",
                   "w.xml.tmpAb12Cd", "v.xml.tmpAb-2Cd"}),
            Entries());
}

TEST_F(XmlFileTest, FailedWriteLeavesTheEarlierFileWhole) {
  ASSERT_EQ(0, WriteValue("v.xml", "earlier"));
  const std::string earlier = ReadBytes("v.xml");
  // A file size limit makes the write itself fail half-way, even for root.
  struct rlimit limit;
  ASSERT_EQ(0, getrlimit(RLIMIT_FSIZE, &limit));
  const rlim_t previous = limit.rlim_cur;
  // By default SIGXFSZ ends the process when a write passes the limit; once it is ignored, the
  // write returns an error that the writer can report.
  void (*handler)(int) = signal(SIGXFSZ, SIG_IGN);
  // Only the soft limit is lowered, so the process may raise it again without privileges. The
  // value of 100,000 characters is far beyond 4096 bytes.
  limit.rlim_cur = 4096;
  ASSERT_EQ(0, setrlimit(RLIMIT_FSIZE, &limit));
  const long status = WriteValue("v.xml", std::string(100000, 'x'));
  // The limit holds for every file the process writes, so it is lifted before the checks below and
  // before any later test.
  limit.rlim_cur = previous;
  ASSERT_EQ(0, setrlimit(RLIMIT_FSIZE, &limit));
  signal(SIGXFSZ, handler);

  EXPECT_EQ(VEKMpeXMLParser::STATUS_IO_ERROR, status);
  EXPECT_EQ(earlier, ReadBytes("v.xml"));
  EXPECT_EQ(Names({"v.xml"}), Entries());
}

TEST_F(XmlFileTest, WriteFailsWhereNoFileCanBePlaced) {
  WriteBytes("plain", "plain");
  ASSERT_EQ(0, mkdir(PathOf("dir").c_str(), 0755));
  // The three targets have a missing parent, a parent that is a plain file, and a directory in the
  // place of the file itself.
  for (const char* name : {"absent/v.xml", "plain/v.xml", "dir"}) {
    EXPECT_GT(0, WriteValue(name, "x")) << name;
  }
  EXPECT_EQ("plain", ReadBytes("plain"));
  EXPECT_TRUE(std::filesystem::is_directory(PathOf("dir")));
  // The failed attempts must leave no temporary file either, inside the directory or beside it.
  EXPECT_TRUE(std::filesystem::is_empty(PathOf("dir")));
  EXPECT_EQ(Names({"dir", "plain"}), Entries());
}

TEST_F(XmlFileTest, WritingThroughSymbolicLinksReplacesTheirTarget) {
  // a.xml -> sub/b.xml -> ../c.xml: each link is relative to its own directory.
  ASSERT_EQ(0, mkdir(PathOf("sub").c_str(), 0755));
  ASSERT_EQ(0, WriteValue("c.xml", "earlier"));
  ASSERT_EQ(0, chmod(PathOf("c.xml").c_str(), 0640));
  ASSERT_EQ(0, symlink("sub/b.xml", PathOf("a.xml").c_str()));
  // Resolved from the scratch directory instead of from sub, "../c.xml" would point outside the
  // scratch directory.
  ASSERT_EQ(0, symlink("../c.xml", PathOf("sub/b.xml").c_str()));
  ASSERT_EQ(0, WriteValue("a.xml", "through"));
  // A writer that renamed its new file over the name it was given would turn the link into a
  // regular file.
  EXPECT_TRUE(IsLink("a.xml"));
  EXPECT_TRUE(IsLink("sub/b.xml"));
  EXPECT_EQ("through", ReadValue("c.xml"));
  EXPECT_EQ(0640u, ModeOf("c.xml"));

  // The target of a dangling link does not exist yet: the write must create d.xml and keep the
  // link.
  ASSERT_EQ(0, symlink("d.xml", PathOf("dangling.xml").c_str()));
  ASSERT_EQ(0, WriteValue("dangling.xml", "created"));
  EXPECT_TRUE(IsLink("dangling.xml"));
  EXPECT_EQ("created", ReadValue("d.xml"));
  EXPECT_EQ(Names({"a.xml", "c.xml", "d.xml", "dangling.xml", "sub"}), Entries());
}

TEST_F(XmlFileTest, MoveReplacingPutsAFileAside) {
  WriteBytes("v.xml", "unreadable");
  WriteBytes("v.xml.bad", "older");
  // The destination already exists, so this also shows that its older content gives way.
  EXPECT_EQ(Result::kOk,
            VEKMpeByteFile::MoveReplacing(TextPathOf("v.xml"), TextPathOf("v.xml.bad")));
  EXPECT_EQ("unreadable", ReadBytes("v.xml.bad"));
  EXPECT_EQ(Names({"v.xml.bad"}), Entries());
  // The source went away with the first move; this failing second call must not harm the file that
  // was put aside, as the last check confirms.
  EXPECT_EQ(Result::kNotFound,
            VEKMpeByteFile::MoveReplacing(TextPathOf("v.xml"), TextPathOf("v.xml.bad")));
  EXPECT_EQ(Result::kInvalidPath, VEKMpeByteFile::MoveReplacing("", TextPathOf("x")));
  EXPECT_EQ("unreadable", ReadBytes("v.xml.bad"));
}

}  // namespace
