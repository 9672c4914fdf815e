// What a driver saw after a step, checked against the table the same way in
// every C++ driver.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "scenarios/scenarios.h"

namespace lctune::scenarios {

struct ShownBox {
  std::string title, text;
  bool stopIcon;
  std::string colours;  // the six boxes' while it showed
};

struct Observed {
  std::vector<ShownBox> boxes;  // shown during the step
  std::string texts, colours, unit;
};

// `applicationTitle` stands where the table says kApplicationTitle.
inline void ExpectStep(const Step& step, int number, const Observed& seen,
                       std::string_view applicationTitle) {
  const std::string where = "step " + std::to_string(number);
  if (step.box.title.empty()) {
    EXPECT_TRUE(seen.boxes.empty())
        << where << ": a box showed: " << (seen.boxes.empty() ? "" : seen.boxes[0].text);
  } else if (seen.boxes.size() != 1) {
    ADD_FAILURE() << where << ": " << seen.boxes.size() << " boxes showed, want one";
  } else {
    const ShownBox& box = seen.boxes[0];
    const std::string_view title =
        step.box.title == kApplicationTitle ? applicationTitle : step.box.title;
    EXPECT_EQ(box.title, title) << where;
    EXPECT_EQ(box.text, step.box.text) << where;
    EXPECT_EQ(box.stopIcon, step.box.stopIcon) << where << ": the stop icon";
    EXPECT_EQ(box.colours, step.box.colours) << where << ": colours while it showed";
  }
  if (!step.texts.empty()) {
    EXPECT_EQ(seen.texts, step.texts) << where;
  }
  if (!step.colours.empty()) {
    EXPECT_EQ(seen.colours, step.colours) << where;
  }
  if (!step.unit.empty()) {
    EXPECT_EQ(seen.unit, step.unit) << where;
  }
}

}  // namespace lctune::scenarios
