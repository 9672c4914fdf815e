/*
 * Builds the designer's page window from its entry in kPageWindows, then lays out its read-only
 * memos once it is adopted.
 */
#include "toolkit/web/web_designer.h"

#include <algorithm>

namespace lctune::toolkit::web {
namespace {

const PageWindow& DesignerOnPage() {
  return *std::find_if(kPageWindows.begin(), kPageWindows.end(), [](const PageWindow& page) {
    return page.window == window::DesignerWindow;
  });
}

}  // namespace

WebDesigner::WebDesigner() : OnPage(DesignerOnPage()) {
  page_.LayOutReadOnlyMemos();
}

}  // namespace lctune::toolkit::web
