/*
 * Builds the error box's text and the application's title from the executable path. It shows the
 * box only after the arithmetic environment is reset.
 */
#include "app/error_box.h"

#include <cctype>

#include "core/fpenv.h"

namespace lctune::app {

std::string ErrorBoxText(std::string_view message) {
  std::string text(message);
  // The byte is compared as unsigned, so a UTF-8 byte above 127 also gets a stop. A trailing ' '
  // or ')' sorts before '.' and gets none.
  if (!text.empty() && static_cast<unsigned char>(text.back()) > '.') text += '.';
  return text;
}

std::string ApplicationTitle(std::string_view executablePath) {
  const auto slash = executablePath.find_last_of("/\\");
  std::string_view name =
      slash == std::string_view::npos ? executablePath : executablePath.substr(slash + 1);
  // With no '.', find returns npos and the whole name is kept.
  name = name.substr(0, name.find('.'));
  std::string title(name);
  for (std::size_t i = 1; i < title.size(); ++i) {
    title[i] = static_cast<char>(std::tolower(static_cast<unsigned char>(title[i])));
  }
  return title;
}

void ShowErrorBox(window::Controls& form, std::string_view title, std::string_view message) {
  core::SetArithmeticEnvironment();
  form.ShowMessage(ErrorBoxText(message), title, window::MessageIcon::Stop);
}

}  // namespace lctune::app
