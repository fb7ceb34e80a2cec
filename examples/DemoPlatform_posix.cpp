#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include "DemoPlatform.h"
#include "DynamicLibrary.h"

std::string DemoDefaultSettingDirectory() {
  const char* config = std::getenv("XDG_CONFIG_HOME");
  if (config != nullptr && *config == '/') return std::string(config) + "/quorlan-demo";
  const char* home = std::getenv("HOME");
  if (home != nullptr && *home != '\0') return std::string(home) + "/.config/quorlan-demo";
  return std::string();
}

void DemoSetEnvironment(const char* name, const std::string& value) {
  setenv(name, value.c_str(), 1);
}

int DemoRunAgain(int /*argc*/, char** argv) {
  // The link's target, not the link: a tool running the program (valgrind) answers the read of
  // the link with the program itself.
  std::error_code error;
  std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
  if (error) return -1;
  execv(self.c_str(), argv);
  return -1;  // only reached when exec failed
}

bool DemoLoadModule(const char* baseName, std::string& error) {
  std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe");
  std::string path = (self.parent_path() / (std::string(baseName) + ".so")).string();
  return LoadDynamicLibrary(path, &error) != nullptr;
}
