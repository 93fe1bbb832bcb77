#pragma once
// A fresh folder under the system's temporary folder, removed with the fixture.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "schema/scratch.h"

namespace runner::testing {

class ScratchFolderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    scratch_ = std::make_unique<schema_test::ScratchFolder>();
    dir_ = scratch_->path();
  }
  void TearDown() override { scratch_.reset(); }

  // Writes a file below the folder, creating its parent folders.
  void writeFile(const std::string& relative, const std::string& text) {
    schema_test::WriteText(*scratch_ / relative, text);
  }

  std::unique_ptr<schema_test::ScratchFolder> scratch_;
  std::string dir_;
};

}  // namespace runner::testing
