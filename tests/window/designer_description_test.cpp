// The designer's description read on its own: what every back end relies on
// when it walks the table.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "design/preferred.h"
#include "design/varicap.h"
#include "window/designer.h"
#include "window/designer_description.h"

namespace lctune::window {
namespace {

TEST(DesignerDescription, NamesEveryControlOnceAndNoneOfTheMainWindows) {
  // The set starts with the picture's name, so a control that reused it would fail the insert
  // below just as a repeated control name does.
  std::set<std::string_view> names = {kPicture.name};
  for (const ControlEntry& control : kDesignerControls) {
    EXPECT_TRUE(names.insert(control.name).second) << control.name << " twice";
    // Pointer equality shows that lookup by name hands back the very table entry, not a copy or
    // another entry of the same name.
    EXPECT_EQ(FindControl(DesignerWindow(), control.name), &control);
  }
  // Edit1 is one of the main window's boxes, so the designer's lookup must not reach it.
  EXPECT_EQ(FindControl(DesignerWindow(), "Edit1"), nullptr);
  for (const DesignerInput& input : kDesignerInputs) {
    EXPECT_NE(FindControl(DesignerWindow(), input.box), nullptr) << input.box;
    const ControlEntry* status = FindControl(DesignerWindow(), input.status);
    ASSERT_NE(status, nullptr) << input.status;
    EXPECT_EQ(status->cls, ControlClass::TLabel);
    // Each input's status label starts with no caption, so nothing shows beside a box until a
    // handler writes there.
    EXPECT_EQ(status->caption, "");
  }
  for (const DesignerFigure& figure : kDesignerFigures) {
    EXPECT_TRUE(IsReadOnly(DesignerWindow(), figure.box)) << figure.box;
  }
  for (std::string_view box : kReadOnly)
    EXPECT_NE(FindControl(DesignerWindow(), box), nullptr) << box;
  // The inductance box must stay editable, as a control check against the read-only list.
  EXPECT_FALSE(IsReadOnly(DesignerWindow(), "InductanceEdit"));
}

TEST(DesignerDescription, TabOrderRunsFromZeroWithNothingMissing) {
  std::vector<int> orders;
  for (const ControlEntry& control : kDesignerControls) {
    if (control.tabOrder >= 0) orders.push_back(control.tabOrder);
    // A negative tab order marks a control that never takes the focus, and only labels may have
    // one.
    EXPECT_EQ(control.tabOrder < 0, control.cls == ControlClass::TLabel) << control.name;
  }
  std::ranges::sort(orders);
  // After sorting, the orders must be exactly 0, 1, ..., n-1: {0, 1, 3} fails at index 2, and {0,
  // 1, 1} fails there as well.
  for (std::size_t i = 0; i < orders.size(); ++i) EXPECT_EQ(orders[i], static_cast<int>(i));
  EXPECT_EQ(DesignerWindow().tabOrder.size(), orders.size());
  EXPECT_EQ(FirstFocus(DesignerWindow()).name, "InductanceEdit");
  // The inputs come first, in the order they are listed, then the buttons.
  for (std::size_t i = 0; i + 1 < kDesignerInputs.size(); ++i) {
    EXPECT_LT(FindControl(DesignerWindow(), kDesignerInputs[i].box)->tabOrder,
              FindControl(DesignerWindow(), kDesignerInputs[i + 1].box)->tabOrder);
  }
  // Buttons follow the inputs; the step box against the fit button checks that boundary.
  EXPECT_LT(FindControl(DesignerWindow(), "StepEdit")->tabOrder,
            FindControl(DesignerWindow(), "FitButton")->tabOrder);
}

TEST(DesignerDescription, EveryHandlerItNamesIsOneTDesignerHas) {
  EXPECT_TRUE(TDesigner::Knows(kDesigner.onCreate));
  for (const ControlEntry& control : kDesignerControls) {
    // Each box redraws as it changes; each button does its one thing.
    const bool acts =
        control.cls == ControlClass::TEdit && !IsReadOnly(DesignerWindow(), control.name);
    // Editable boxes, combo boxes and buttons must each name a handler TDesigner knows; read-only
    // boxes and labels must name none.
    if (acts || control.cls == ControlClass::TComboBox || control.cls == ControlClass::TButton) {
      EXPECT_TRUE(TDesigner::Knows(control.onEvent)) << control.name << ": " << control.onEvent;
    } else {
      EXPECT_TRUE(control.onEvent.empty()) << control.name;
    }
  }
  // A handler of the main window, and the empty name, must both be unknown to the designer.
  EXPECT_FALSE(TDesigner::Knows("Button1Click"));
  EXPECT_FALSE(TDesigner::Knows(""));
}

TEST(DesignerDescription, FitsTheScreenInTheMainWindowsFont) {
  EXPECT_EQ(kDesigner.fontFamily, kForm1.fontFamily);
  EXPECT_EQ(kDesigner.fontPixelHeight, kForm1.fontPixelHeight);
  EXPECT_LE(kDesigner.startLeft + kDesigner.clientWidth, 1024);
  // On a 1024 by 768 screen, 40 pixels are left above the client area for the title bar.
  EXPECT_LE(kDesigner.startTop + kDesigner.clientHeight + 40, 768);  // a title bar's room
  EXPECT_FALSE(kDesignerModal);
  EXPECT_FALSE(kDesignerEndsProgram);
  struct Place {
    std::string_view name;
    int left, top, width, height;
  };
  std::vector<Place> places = {
      {kPicture.name, kPicture.left, kPicture.top, kPicture.width, kPicture.height}};
  for (const ControlEntry& c : kDesignerControls) {
    places.push_back({c.name, c.left, c.top, c.width, c.height});
  }
  for (const Place& p : places) {
    EXPECT_GE(p.left, 0) << p.name;
    EXPECT_GE(p.top, 0) << p.name;
    EXPECT_LE(p.left + p.width, kDesigner.clientWidth) << p.name;
    EXPECT_LE(p.top + p.height, kDesigner.clientHeight) << p.name;
  }
  // No two controls that take the focus overlap, nor one of them the picture.
  for (const Place& a : places) {
    for (const Place& b : places) {
      // Comparing names visits each unordered pair once and skips a place paired with itself.
      if (a.name >= b.name) continue;
      const ControlEntry* ca = FindControl(DesignerWindow(), a.name);
      const ControlEntry* cb = FindControl(DesignerWindow(), b.name);
      // The picture has no control entry, so its null lookup never skips it; it is only left out
      // when paired with a label.
      if ((ca && ca->tabOrder < 0) || (cb && cb->tabOrder < 0)) continue;
      const bool apart = a.left + a.width <= b.left || b.left + b.width <= a.left ||
                         a.top + a.height <= b.top || b.top + b.height <= a.top;
      EXPECT_TRUE(apart) << a.name << " overlaps " << b.name;
    }
  }
}

TEST(DesignerDescription, EveryControlThatTakesFocusHasANameAScreenReaderReads) {
  for (const ControlEntry& control : kDesignerControls) {
    if (control.tabOrder < 0) continue;
    // A button's screen reader reads its caption, so only buttons must have an empty accessible
    // name here.
    const bool readsCaption = control.cls == ControlClass::TButton;
    EXPECT_EQ(AccessibleNameOf(DesignerWindow(), control.name).empty(), readsCaption)
        << control.name;
  }
  EXPECT_EQ(AccessibleNameOf(DesignerWindow(), kPicture.name), kPicture.accessibleName);
  EXPECT_FALSE(kPicture.accessibleName.empty());
}

TEST(DesignerDescription, ListsAreTheDesignsOwn) {
  const auto samples = design::SampleVaricaps();
  // The list holds one item per sample varicap, in the same order, plus the custom entry at the
  // end.
  ASSERT_EQ(kVaricapItems.size(), samples.size() + 1);
  for (std::size_t i = 0; i < samples.size(); ++i) EXPECT_EQ(kVaricapItems[i], samples[i].name);
  EXPECT_EQ(kVaricapItems.back(), kCustomVaricap);
  for (std::string_view series : kSeriesItems) {
    ASSERT_TRUE(design::SeriesNamed(series)) << series;
    // Each series name must round-trip: looked up by name and named again, it gives the same text.
    EXPECT_EQ(design::SeriesName(*design::SeriesNamed(series)), series);
  }
  const ControlEntry& unit = *FindControl(DesignerWindow(), kDesignerUnit);
  // The unit combo lists exactly the inductance unit names, in their order.
  EXPECT_TRUE(std::ranges::equal(unit.lines, kInductanceUnitNames));
}

}  // namespace
}  // namespace lctune::window
