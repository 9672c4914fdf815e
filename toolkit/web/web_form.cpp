#include "toolkit/web/web_form.h"

#include <emscripten/emscripten.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <stdexcept>

#include "toolkit/web/short_date.h"
#include "toolkit/web/window_markup.h"

// The DOM side, in web_form.js and web_window.js. Controls cross as their
// index in kControls; strings as UTF-8; a returned char* was allocated with
// malloc and is the caller's to free.
extern "C" {
int lctune_web_adopt(const char* form, const char* stamp, int controls, int firstFocus,
                     const char* fontFamily, int fontPixels);
// Writes the control's text, terminated, where it fits in `capacity` bytes;
// returns its length in bytes.
int lctune_web_text(int control, char* buffer, int capacity);
void lctune_web_write(const void* writes, int count);
int lctune_web_selected_index(int control);
void lctune_web_message_box(const char* text, const char* caption, int stop);
int lctune_web_decimal_separator();
void lctune_web_move(int left, int top);
void lctune_web_set_caption(const char* caption);
char* lctune_web_short_date(int year, int month, int day);
void lctune_web_show();
void lctune_web_quit();
void lctune_web_destroy();
}

namespace lctune::toolkit::web {
namespace {

using window::ControlEntry;
using window::kControls;
using window::kForm1;

// What lctune_web_adopt returns besides the count of the controls: the
// page holds no such window, or one written by another build. A count short
// of the controls' is the index of the first the page lacks.
constexpr int kNoWindow = -1;
constexpr int kOtherBuild = -2;

// One record of lctune_web_write, as web_form.js reads it.
struct WriteRecord {
  std::int32_t control;
  std::int32_t property;  // 0 a text, 1 a colour's name
  const char* value;
};
static_assert(sizeof(WriteRecord) == 12, "web_form.js reads three 32-bit words a record");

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

// The control's index in kControls, or -1 for a name the window lacks.
int IndexOf(std::string_view control) {
  const ControlEntry* entry = window::FindControl(control);
  return entry == nullptr ? -1 : static_cast<int>(entry - kControls.data());
}

int Index(const ControlEntry& entry) {
  return static_cast<int>(&entry - kControls.data());
}

}  // namespace

WebForm::WebForm(std::optional<CalendarDate> programDate) : programDate_(programDate) {
  if (current != nullptr) throw std::logic_error("the page already holds a calculator window");
  const int controls = static_cast<int>(kControls.size());
  const int adopted =
      lctune_web_adopt(Z(kForm1.name), Z(PageStampText()), controls, Index(window::FirstFocus()),
                       Z(kForm1.fontFamily), kForm1.fontPixelHeight);
  if (adopted == controls) {
    current = this;
    return;
  }
  lctune_web_destroy();
  if (adopted == kNoWindow) {
    throw std::runtime_error("the page holds no window " + std::string(kForm1.name));
  }
  if (adopted == kOtherBuild) {
    throw std::runtime_error("the page's window was written for another build of lctune");
  }
  if (adopted < 0 || adopted > controls) throw std::logic_error("the page adopted no window");
  throw std::runtime_error("the page's window has no control " +
                           std::string(kControls[static_cast<std::size_t>(adopted)].name));
}

WebForm::~WebForm() {
  lctune_web_destroy();
  current = nullptr;
}

void WebForm::Write(std::string_view control, Property property, std::string_view value) {
  const int index = IndexOf(control);
  if (index < 0) return;  // as the page ignores a name it lacks
  for (Pending& pending : pending_) {
    if (pending.control == index && pending.property == property) {
      pending.value = value;
      return;
    }
  }
  pending_.push_back({index, property, std::string(value)});
}

void WebForm::Flush() const {
  if (pending_.empty()) return;
  std::vector<WriteRecord> records;
  records.reserve(pending_.size());
  for (const Pending& pending : pending_) {
    records.push_back(
        {pending.control, pending.property == Property::Colour ? 1 : 0, pending.value.c_str()});
  }
  lctune_web_write(records.data(), static_cast<int>(records.size()));
  pending_.clear();
  read_.clear();
}

std::string WebForm::Text(std::string_view control) const {
  const int index = IndexOf(control);
  if (index < 0) return {};
  // A text written in this command is read back as the page holds it.
  for (const Pending& pending : pending_) {
    if (pending.control == index && pending.property == Property::Text) {
      Flush();
      break;
    }
  }
  // While an event is dispatched only the program changes the page's texts.
  for (const auto& [read, text] : read_) {
    if (read == index) return text;
  }
  char buffer[128];
  const int length = lctune_web_text(index, buffer, sizeof buffer);
  std::string text;
  if (length < static_cast<int>(sizeof buffer)) {
    text.assign(buffer, static_cast<std::size_t>(length));
  } else {
    text.resize(static_cast<std::size_t>(length));
    lctune_web_text(index, text.data(), length + 1);
  }
  if (separator_) read_.emplace_back(index, text);
  return text;
}

void WebForm::SetText(std::string_view control, std::string_view text) {
  Write(control, Property::Text, text);
}

void WebForm::SetColour(std::string_view control, Colour colour) {
  // The page's style sheet colours a box by the name (WindowStyle()).
  Write(control, Property::Colour, window::ColourName(colour));
}

int WebForm::SelectedIndex(std::string_view control) const {
  const int index = IndexOf(control);
  return index < 0 ? -1 : lctune_web_selected_index(index);
}

void WebForm::ShowMessage(std::string_view text, std::string_view caption, MessageIcon icon) {
  // The box shows over the window as the command has left it so far.
  Flush();
  read_.clear();
  lctune_web_message_box(Z(text), Z(caption), icon == MessageIcon::Stop ? 1 : 0);
}

char WebForm::DecimalSeparator() const {
  if (separator_) return *separator_;
  return static_cast<char>(lctune_web_decimal_separator());
}

void WebForm::MoveTo(int left, int top) {
  lctune_web_move(left, top);
}

void WebForm::SetCaption(std::string_view caption) {
  lctune_web_set_caption(Z(caption));
}

std::optional<CalendarDate> WebForm::ExecutableDate() const {
  return programDate_;
}

std::string WebForm::ShortDate(CalendarDate date) const {
  if (char* text = lctune_web_short_date(date.year, date.month, date.day)) return Take(text);
  return FormatDate(window::ShortDatePattern({}), date);
}

void WebForm::Show() {
  Flush();
  lctune_web_show();
}

void WebForm::Quit() {
  Flush();
  lctune_web_quit();
}

void WebForm::DispatchEvent(int control, char separator) {
  if (control < 0 || control >= static_cast<int>(kControls.size())) return;
  const std::string_view handler = kControls[static_cast<std::size_t>(control)].onEvent;
  if (handler.empty()) return;
  separator_ = separator;
  Dispatch(handler);
  separator_.reset();
  Flush();
  read_.clear();
}

void WebForm::End() {
  // The handler may destroy this window; nothing of it is touched after.
  const std::function<void()> handler = std::move(onEnd_);
  if (handler) handler();
}

}  // namespace lctune::toolkit::web

// Called by the page's listeners (web_window.js), never while another call is
// suspended.
extern "C" {
EMSCRIPTEN_KEEPALIVE void lctune_web_dispatch(int control, int separator) {
  if (lctune::toolkit::web::current != nullptr) {
    lctune::toolkit::web::current->DispatchEvent(control, static_cast<char>(separator));
  }
}

EMSCRIPTEN_KEEPALIVE void lctune_web_end() {
  if (lctune::toolkit::web::current != nullptr) lctune::toolkit::web::current->End();
}
}
