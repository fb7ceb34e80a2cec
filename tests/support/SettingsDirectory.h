// A test fixture whose settings directory is a fresh temporary directory, with the development
// stage on. Both environment variables are put back, and the directory removed, afterwards.
#ifndef QUORLAN_TESTS_SETTINGS_DIRECTORY_H
#define QUORLAN_TESTS_SETTINGS_DIRECTORY_H

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <sstream>
#include <string>

#include "support/ScopedEnvironment.h"

class SettingsDirectory : public ::testing::Test {
 protected:
  void SetUp() override {
    std::random_device random;
    // Two random numbers make a clash with another test process unlikely; the remove_all below
    // clears a leftover of the same name.
    dir_ = std::filesystem::temp_directory_path() /
           ("quorlan-test-" + std::to_string(random()) + std::to_string(random()));
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
    // Set in this process's environment, so a child that inherits it uses the same directory.
    settingPath_ =
        std::make_unique<ScopedEnvironment>("NOXUserSettingPath", dir_.u8string().c_str());
    stage_ = std::make_unique<ScopedEnvironment>("NOXDevelopmentStage", "1");
  }
  void TearDown() override {
    stage_.reset();
    // The variable is put back before the directory it names is removed.
    settingPath_.reset();
    std::error_code ignored;
    // The overload with an error code does not throw, so a file that cannot be deleted does not
    // fail the test.
    std::filesystem::remove_all(dir_, ignored);
  }

  std::filesystem::path File(const char* name = "VEKUtDebugVariables.xml") const {
    return dir_ / name;
  }
  void Write(const std::string& content, const char* name = "VEKUtDebugVariables.xml") const {
    // Binary mode keeps "\n" as one byte on Windows. The temporary stream closes at the end of the
    // statement, so the content is in the file on return.
    std::ofstream(File(name), std::ios::binary) << content;
  }
  std::string Read(const char* name = "VEKUtDebugVariables.xml") const {
    std::ifstream in(File(name), std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    // A missing file gives empty text, just as an empty one does; Exists tells them apart.
    return text.str();
  }
  bool Exists(const char* name = "VEKUtDebugVariables.xml") const {
    return std::filesystem::exists(File(name));
  }
  // Whether `change` wrote the stored-value file: it is removed first.
  template <typename Change>
  bool Writes(Change change) {
    // A file left by an earlier save would count as written by `change`. Removing an absent file
    // is no error.
    std::filesystem::remove(File());
    change();
    return Exists();
  }
  void SetStage(const char* value) {
    stage_ = std::make_unique<ScopedEnvironment>("NOXDevelopmentStage", value);
  }

  std::filesystem::path dir_;

 private:
  std::unique_ptr<ScopedEnvironment> settingPath_;
  std::unique_ptr<ScopedEnvironment> stage_;
};

#endif  // QUORLAN_TESTS_SETTINGS_DIRECTORY_H
