// A fixture that gives each test a fresh, empty directory and removes it afterwards, with small
// functions to write, read and list the files in it.
#ifndef QUORLAN_TESTS_XML_SCRATCH_DIRECTORY_H
#define QUORLAN_TESTS_XML_SCRATCH_DIRECTORY_H

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <set>
#include <string>

#include "NOXUnicodeString.h"

class ScratchDirectory : public ::testing::Test {
 protected:
  void SetUp() override {
    const ::testing::TestInfo* info = ::testing::UnitTest::GetInstance()->current_test_info();
    // The random part keeps concurrent runs of the suite apart.
    directory_ = std::filesystem::temp_directory_path() /
                 (std::string("quorlan_xml_") + info->test_suite_name() + "_" + info->name() + "_" +
                  std::to_string(std::random_device()()));
    std::filesystem::remove_all(directory_);
    ASSERT_TRUE(std::filesystem::create_directory(directory_));
  }
  void TearDown() override { std::filesystem::remove_all(directory_); }

  const std::filesystem::path& Directory() const { return directory_; }
  std::string PathOf(const std::string& name) const { return (directory_ / name).string(); }
  NOXUnicodeString TextPathOf(const std::string& name) const {
    const std::string path = PathOf(name);
    return NOXUnicodeString(path.c_str(), static_cast<int>(path.size()));
  }

  void WriteBytes(const std::string& name, const std::string& bytes) const {
    std::ofstream(PathOf(name), std::ios::binary) << bytes;
  }
  std::string ReadBytes(const std::string& name) const {
    std::ifstream in(PathOf(name), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  // The names in the directory, to show that nothing was left behind.
  std::set<std::string> Entries() const {
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(directory_)) {
      names.insert(entry.path().filename().string());
    }
    return names;
  }

 private:
  std::filesystem::path directory_;
};

#endif  // QUORLAN_TESTS_XML_SCRATCH_DIRECTORY_H
