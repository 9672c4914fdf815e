// Every example of docs/design-file.md: a JSON block reads into a design the
// designer reads whole and writes back the same; a block marked refused is
// refused with the text in the block after it, by the reader or, where the
// file reads, by the designer's readers.
#include <gtest/gtest.h>

#include <string>

#include "keep/design_file.h"
#include "keep/doc_blocks.h"
#include "window/designer_file.h"

namespace {

using lctune::testing_docs::Block;

std::string Refusal(const std::string& text) {
  const auto r = lctune::keep::ReadDesign(text);
  if (!r.design) return r.fault.Text();
  const auto faults = lctune::window::DesignFaults(*r.design);
  return faults.empty() ? std::string("(read)") : faults.front().fault.Text();
}

TEST(DesignFileExamples, EachReadsOrIsRefusedAsThePageSays) {
  const std::vector<Block> blocks = lctune::testing_docs::FencedBlocks(LCTUNE_DESIGN_FILE_DOC);
  int read = 0, refused = 0;
  for (std::size_t i = 0; i < blocks.size(); ++i) {
    const Block& b = blocks[i];
    if (b.info == "json") {
      const auto r = lctune::keep::ReadDesign(b.text);
      ASSERT_TRUE(r.design) << b.heading << ": " << r.fault.Text();
      EXPECT_TRUE(lctune::window::DesignFaults(*r.design).empty()) << b.heading;
      EXPECT_EQ(lctune::keep::ReadDesign(lctune::keep::DesignText(*r.design)).design, r.design);
      ++read;
    } else if (b.info == "json refused") {
      ASSERT_TRUE(i + 1 < blocks.size() && blocks[i + 1].info == "text")
          << b.heading << ": no message after the refused example";
      EXPECT_EQ(Refusal(b.text) + "\n", blocks[i + 1].text) << b.heading;
      ++refused;
    } else if (b.info != "text" && b.info != "sh") {
      ADD_FAILURE() << b.heading << ": a block of " << b.info << " the test does not read";
    }
  }
  // A page whose blocks the test cannot find would pass with none.
  EXPECT_GE(read, 4);
  EXPECT_GE(refused, 6);
}

}  // namespace
