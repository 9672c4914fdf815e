#include "toolkit/web/web_form.h"

#include <emscripten/emscripten.h>

#include <cstdlib>
#include <memory>
#include <stdexcept>

// The DOM side, in web_form.js. Strings cross as UTF-8; a returned char* was
// allocated with malloc and is the caller's to free.
extern "C" {
int lctune_web_form(const char* name, const char* fontFamily, int fontPixels);
int lctune_web_control(int cls, const char* name, int width, int handler);
void lctune_web_built(const char* firstFocus);
char* lctune_web_text(const char* name);
void lctune_web_set_text(const char* name, const char* text);
void lctune_web_set_colour(const char* name, const char* colour, int red, int green, int blue);
int lctune_web_selected_index(const char* name);
void lctune_web_message_box(const char* text, const char* caption, int stop);
int lctune_web_decimal_separator();
void lctune_web_move(int left, int top);
void lctune_web_set_caption(const char* caption);
int lctune_web_local_date(double ms, int* yearMonthDay);
char* lctune_web_short_date(int year, int month, int day);
void lctune_web_show();
void lctune_web_quit();
void lctune_web_destroy();
}

namespace lctune::toolkit::web {
namespace {

using window::ControlClass;
using window::ControlEntry;
using window::kForm1;

// web_form.js knows the classes by these numbers.
static_assert(static_cast<int>(ControlClass::TLabel) == 0 &&
              static_cast<int>(ControlClass::TEdit) == 1 &&
              static_cast<int>(ControlClass::TButton) == 2 &&
              static_cast<int>(ControlClass::TMemo) == 3 &&
              static_cast<int>(ControlClass::TComboBox) == 4);

// One window per page: the one the page's listeners reach.
WebForm* current = nullptr;

struct Freer {
  void operator()(char* p) const { std::free(p); }
};
using JsString = std::unique_ptr<char, Freer>;

std::string Take(char* text) {
  const JsString owned(text);
  return owned ? std::string(owned.get()) : std::string();
}

// The description's strings are views; the DOM side wants them terminated.
struct Z {
  explicit Z(std::string_view text) : value(text) {}
  operator const char*() const { return value.c_str(); }
  std::string value;
};

// The page is light whatever the system's scheme, as the window's boxes are.
constexpr window::Rgb kPageWindowColour = {255, 255, 255};

}  // namespace

WebForm::WebForm(std::optional<double> modifiedMs) : modifiedMs_(modifiedMs) {
  if (current != nullptr) throw std::logic_error("the page already holds a calculator window");
  if (lctune_web_form(Z(kForm1.name), Z(kForm1.fontFamily), kForm1.fontPixelHeight) == 0) {
    throw std::runtime_error("the page holds no window " + std::string(kForm1.name));
  }
  current = this;
  try {
    AdoptControls();
  } catch (...) {
    lctune_web_destroy();
    current = nullptr;
    throw;
  }
}

WebForm::~WebForm() {
  lctune_web_destroy();
  current = nullptr;
}

// The page carries the window's elements (window_markup.h); a page written
// for another build of the program may lack one.
void WebForm::AdoptControls() {
  for (const ControlEntry& entry : window::kControls) {
    int handler = -1;
    if (!entry.onEvent.empty()) {
      handler = static_cast<int>(handlers_.size());
      handlers_.emplace_back(entry.onEvent);
    }
    if (lctune_web_control(static_cast<int>(entry.cls), Z(entry.name), entry.width, handler) == 0) {
      throw std::runtime_error("the page's window has no control " + std::string(entry.name));
    }
  }
  lctune_web_built(Z(window::FirstFocus().name));
}

std::string WebForm::Text(std::string_view control) const {
  return Take(lctune_web_text(Z(control)));
}

void WebForm::SetText(std::string_view control, std::string_view text) {
  lctune_web_set_text(Z(control), Z(text));
}

void WebForm::SetColour(std::string_view control, Colour colour) {
  const window::Rgb rgb = window::BoxColour(colour, kPageWindowColour);
  lctune_web_set_colour(Z(control), Z(window::ColourName(colour)), rgb.red, rgb.green, rgb.blue);
}

int WebForm::SelectedIndex(std::string_view control) const {
  return lctune_web_selected_index(Z(control));
}

void WebForm::ShowMessage(std::string_view text, std::string_view caption, MessageIcon icon) {
  lctune_web_message_box(Z(text), Z(caption), icon == MessageIcon::Stop ? 1 : 0);
}

char WebForm::DecimalSeparator() const {
  return static_cast<char>(lctune_web_decimal_separator());
}

void WebForm::MoveTo(int left, int top) {
  lctune_web_move(left, top);
}

void WebForm::SetCaption(std::string_view caption) {
  lctune_web_set_caption(Z(caption));
}

std::optional<CalendarDate> WebForm::ExecutableDate() const {
  if (!modifiedMs_) return std::nullopt;
  int ymd[3] = {};
  if (lctune_web_local_date(*modifiedMs_, ymd) == 0) return std::nullopt;
  return CalendarDate{ymd[0], ymd[1], ymd[2]};
}

std::string WebForm::ShortDate(CalendarDate date) const {
  if (char* text = lctune_web_short_date(date.year, date.month, date.day)) return Take(text);
  return FormatDate(window::ShortDatePattern({}), date);
}

void WebForm::Show() {
  lctune_web_show();
}

void WebForm::Quit() {
  lctune_web_quit();
}

void WebForm::DispatchEvent(int handlerIndex) {
  if (handlerIndex < 0 || handlerIndex >= static_cast<int>(handlers_.size())) return;
  Dispatch(handlers_[static_cast<std::size_t>(handlerIndex)]);
}

void WebForm::End() {
  // The handler may destroy this window; nothing of it is touched after.
  const std::function<void()> handler = std::move(onEnd_);
  if (handler) handler();
}

std::string FormatDate(std::string_view pattern, CalendarDate date) {
  const auto number = [](int value, std::size_t digits) {
    std::string text = std::to_string(value);
    if (text.size() < digits) text.insert(0, digits - text.size(), '0');
    return text;
  };
  std::string out;
  for (std::size_t i = 0; i < pattern.size();) {
    const char c = pattern[i];
    std::size_t run = 1;
    while (i + run < pattern.size() && pattern[i + run] == c) ++run;
    if (c == 'd' && run <= 2) {
      out += number(date.day, run);
    } else if (c == 'M' && run <= 2) {
      out += number(date.month, run);
    } else if (c == 'y' && run == 2) {
      out += number(date.year % 100, 2);
    } else if (c == 'y' && run == 4) {
      out += number(date.year, 4);
    } else {
      out.append(pattern.substr(i, run));
    }
    i += run;
  }
  return out;
}

}  // namespace lctune::toolkit::web

// Called by the page's listeners (web_form.js), never while another call is
// suspended.
extern "C" {
EMSCRIPTEN_KEEPALIVE void lctune_web_dispatch(int handlerIndex) {
  if (lctune::toolkit::web::current != nullptr) {
    lctune::toolkit::web::current->DispatchEvent(handlerIndex);
  }
}

EMSCRIPTEN_KEEPALIVE void lctune_web_end() {
  if (lctune::toolkit::web::current != nullptr) lctune::toolkit::web::current->End();
}
}
