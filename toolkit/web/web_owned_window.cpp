/*
 * Finds the description's entry in kPageWindows by address, not by name, and builds the window
 * over it with read-only memo layout turned on.
 */
#include "toolkit/web/web_owned_window.h"

#include <algorithm>
#include <stdexcept>
#include <string>

namespace lctune::toolkit::web {
namespace {

const PageWindow& OnPageAs(const window::WindowDescription& description) {
  const auto found =
      std::find_if(kPageWindows.begin(), kPageWindows.end(),
                   [&](const PageWindow& page) { return &page.window() == &description; });
  if (found == kPageWindows.end()) {
    throw std::runtime_error("the page holds no window " + std::string(description.form->name));
  }
  return *found;
}

}  // namespace

WebOwnedWindow::WebOwnedWindow(const window::WindowDescription& description)
    : OnPage(OnPageAs(description)) {
  // Without this call its read-only memos' texts get no layout when written.
  page_.LayOutReadOnlyMemos();
}

}  // namespace lctune::toolkit::web
