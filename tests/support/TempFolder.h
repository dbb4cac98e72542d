#pragma once
// A temp folder path for the running test that parallel test processes cannot share: named by the test
// and the process, since under the sanitizers every process has the same addresses.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

namespace sf::testing
{

inline std::filesystem::path TestTempFolder(const std::string& prefix)
{
    const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
    return std::filesystem::temp_directory_path() /
           (prefix + "-" + test->test_suite_name() + "-" + test->name() + "-" + std::to_string(::getpid()));
}

} // namespace sf::testing
