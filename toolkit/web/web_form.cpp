#include "toolkit/web/web_form.h"

#include <emscripten/emscripten.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <stdexcept>

#include "toolkit/web/short_date.h"
#include "toolkit/web/web_page_calls.h"
#include "toolkit/web/web_plot_encoding.h"
#include "window/memo_layout.h"

namespace lctune::toolkit::web {
namespace {

using window::ControlEntry;

// What lctune_web_adopt returns besides the count of the controls: the
// page holds no such window, or one written by another build. A count short
// of the controls' is the index of the first the page lacks.
constexpr int kNoWindow = -1;
constexpr int kOtherBuild = -2;

// One record of lctune_web_write, as web_form.js reads it.
struct WriteRecord {
  std::int32_t control;
  std::int32_t property;  // kWriteText, kWriteColour or kWriteLayout
  const char* value;
};
constexpr std::int32_t kWriteText = 0;
constexpr std::int32_t kWriteColour = 1;  // the colour's name
// A read-only memo's layout, before its text: the tab stop in pixels, "0"
// for prose.
constexpr std::int32_t kWriteLayout = 2;
static_assert(sizeof(WriteRecord) == 12, "web_form.js reads three 32-bit words a record");

// The windows the page's listeners reach, by their index in kPageWindows.
std::array<WindowOnPage*, kPageWindows.size()> windows = {};
// The main window, which the page ends.
WebForm* mainForm = nullptr;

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

}  // namespace

WindowOnPage::WindowOnPage(const PageWindow& page, Dispatcher& owner)
    : page_(page),
      window_(page.window()),
      owner_(owner),
      index_(static_cast<int>(&page - kPageWindows.data())) {
  const std::string name(window_.form->name);
  if (windows[static_cast<std::size_t>(index_)] != nullptr) {
    throw std::logic_error("the page already holds the window " + name);
  }
  const int controls = static_cast<int>(window_.controls.size());
  const int first = static_cast<int>(&window::FirstFocus(window_) - window_.controls.data());
  const int adopted = lctune_web_adopt(index_, Z(name), Z(PageStampText()), controls, first,
                                       Z(window_.form->fontFamily), window_.form->fontPixelHeight);
  if (adopted == controls) {
    windows[static_cast<std::size_t>(index_)] = this;
    return;
  }
  lctune_web_destroy(index_);
  if (adopted == kNoWindow) throw std::runtime_error("the page holds no window " + name);
  if (adopted == kOtherBuild) {
    throw std::runtime_error("the page's window was written for another build of lctune");
  }
  if (adopted < 0 || adopted > controls) throw std::logic_error("the page adopted no window");
  throw std::runtime_error("the page's window has no control " +
                           std::string(window_.controls[static_cast<std::size_t>(adopted)].name));
}

WindowOnPage::~WindowOnPage() {
  lctune_web_destroy(index_);
  windows[static_cast<std::size_t>(index_)] = nullptr;
}

int WindowOnPage::IndexOf(std::string_view control) const {
  const ControlEntry* entry = window::FindControl(window_, control);
  return entry == nullptr ? -1 : static_cast<int>(entry - window_.controls.data());
}

void WindowOnPage::Write(std::string_view control, Property property, std::string_view value) {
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

bool WindowOnPage::IsReadOnlyMemo(int control) const {
  const ControlEntry& c = window_.controls[static_cast<std::size_t>(control)];
  return c.cls == window::ControlClass::TMemo && window::IsReadOnly(window_, c.name);
}

int WindowOnPage::TabStop(int control, std::string_view text) const {
  if (window::MemoLayoutOf(text) == window::MemoLayout::Prose) return 0;
  // Each cell a tab ends, once, all measured in one call.
  std::vector<std::string_view> cells;
  window::TableTabStop(
      text,
      [&cells](std::string_view cell) {
        cells.push_back(cell);
        return 0;
      },
      0);
  std::sort(cells.begin(), cells.end());
  cells.erase(std::unique(cells.begin(), cells.end()), cells.end());
  std::string texts;
  for (const std::string_view cell : cells) texts.append(cell).append("\n");
  std::vector<std::int32_t> widths(cells.size());
  lctune_web_measure(index_, control, texts.c_str(), static_cast<int>(cells.size()), widths.data());
  const auto width = [&cells, &widths](std::string_view cell) {
    return widths[static_cast<std::size_t>(std::lower_bound(cells.begin(), cells.end(), cell) -
                                           cells.begin())];
  };
  // The page's pixels are those of 96 dpi.
  return window::TableTabStop(text, width, window::kTableColumnGap);
}

void WindowOnPage::Flush() const {
  if (!pending_.empty()) {
    std::vector<WriteRecord> records;
    // The layouts' values, reserved so that none moves until written.
    std::vector<std::string> stops;
    stops.reserve(pending_.size());
    records.reserve(2 * pending_.size());
    for (const Pending& pending : pending_) {
      if (pending.property == Property::Colour) {
        records.push_back({pending.control, kWriteColour, pending.value.c_str()});
        continue;
      }
      if (tabStop_ != nullptr && IsReadOnlyMemo(pending.control)) {
        stops.push_back(std::to_string((this->*tabStop_)(pending.control, pending.value)));
        records.push_back({pending.control, kWriteLayout, stops.back().c_str()});
      }
      records.push_back({pending.control, kWriteText, pending.value.c_str()});
    }
    lctune_web_write(index_, records.data(), static_cast<int>(records.size()));
    pending_.clear();
    read_.clear();
  }
  if (plot_) {
    lctune_web_plot(index_, plot_->picture, plot_->numbers.data(),
                    static_cast<int>(plot_->numbers.size()), plot_->texts.c_str(),
                    plot_->alternative.c_str());
    plot_.reset();
  }
}

void WindowOnPage::FlushAll() {
  for (const WindowOnPage* window : windows) {
    if (window != nullptr) window->Flush();
  }
}

std::string WindowOnPage::Text(std::string_view control) const {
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
  const int length = lctune_web_text(index_, index, buffer, sizeof buffer);
  std::string text;
  if (length < static_cast<int>(sizeof buffer)) {
    text.assign(buffer, static_cast<std::size_t>(length));
  } else {
    text.resize(static_cast<std::size_t>(length));
    lctune_web_text(index_, index, text.data(), length + 1);
  }
  if (separator_) read_.emplace_back(index, text);
  return text;
}

void WindowOnPage::SetText(std::string_view control, std::string_view text) {
  Write(control, Property::Text, text);
}

void WindowOnPage::SetColour(std::string_view control, Colour colour) {
  // The page's style sheet colours a box by the name (WindowStyle()).
  Write(control, Property::Colour, window::ColourName(colour));
}

int WindowOnPage::SelectedIndex(std::string_view control) const {
  const int index = IndexOf(control);
  return index < 0 ? -1 : lctune_web_selected_index(index_, index);
}

void WindowOnPage::ShowMessage(std::string_view text, std::string_view caption, MessageIcon icon) {
  // The box shows over the windows as the command has left them so far.
  FlushAll();
  read_.clear();
  lctune_web_message_box(index_, Z(text), Z(caption), icon == MessageIcon::Stop ? 1 : 0);
}

char WindowOnPage::DecimalSeparator() const {
  if (separator_) return *separator_;
  return static_cast<char>(lctune_web_decimal_separator());
}

void WindowOnPage::SetPlot(std::string_view picture, const window::Chart& plot,
                           std::string_view alternative) {
  int index = -1;
  for (const window::PaintBoxEntry& p : window_.pictures) {
    if (p.name == picture) index = static_cast<int>(&p - window_.pictures.data());
  }
  if (index < 0) return;
  // Only the last drawing of a command reaches the page.
  PendingPlot pending{index, {}, {}, std::string(alternative)};
  EncodePlot(plot, pending.numbers, pending.texts);
  plot_ = std::move(pending);
}

void ShowMessageOver(const PageWindow& page, std::string_view text, std::string_view caption,
                     MessageIcon icon) {
  WindowOnPage::FlushAll();
  lctune_web_message_box(static_cast<int>(&page - kPageWindows.data()), Z(text), Z(caption),
                         icon == MessageIcon::Stop ? 1 : 0);
}

bool WindowOnPage::CopyToClipboard(std::string_view text) {
  FlushAll();
  read_.clear();
  return lctune_web_copy(Z(text)) != 0;
}

void WindowOnPage::Show() {
  FlushAll();
  lctune_web_show(index_);
}

bool WindowOnPage::IsShown() const {
  return lctune_web_is_shown(index_) != 0;
}

void WindowOnPage::Run(std::string_view handler, char separator) {
  if (handler.empty()) return;
  separator_ = separator;
  owner_.Dispatch(handler);
  separator_.reset();
  FlushAll();
  read_.clear();
}

void WindowOnPage::DispatchEvent(int control, char separator) {
  if (control < 0 || control >= static_cast<int>(window_.controls.size())) return;
  Run(window_.controls[static_cast<std::size_t>(control)].onEvent, separator);
}

void WindowOnPage::DispatchCommand(int command, char separator) {
  if (command < 0 || command >= static_cast<int>(page_.commands.size())) return;
  Run(page_.commands[static_cast<std::size_t>(command)].handler, separator);
}

WebForm::WebForm(std::optional<CalendarDate> programDate)
    : OnPage(kPageWindows.front()), programDate_(programDate) {
  mainForm = this;
}

WebForm::~WebForm() {
  mainForm = nullptr;
}

void WebForm::MoveTo(int left, int top) {
  lctune_web_move(page_.Index(), left, top);
}

void WebForm::SetCaption(std::string_view caption) {
  lctune_web_set_caption(page_.Index(), Z(caption));
}

std::optional<CalendarDate> WebForm::ExecutableDate() const {
  return programDate_;
}

std::string WebForm::ShortDate(CalendarDate date) const {
  if (char* text = lctune_web_short_date(date.year, date.month, date.day)) return Take(text);
  return FormatDate(window::ShortDatePattern({}), date);
}

void WebForm::Quit() {
  WindowOnPage::FlushAll();
  lctune_web_quit(page_.Index());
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
EMSCRIPTEN_KEEPALIVE void lctune_web_dispatch(int window, int control, int separator) {
  using lctune::toolkit::web::windows;
  if (window >= 0 && window < static_cast<int>(windows.size()) && windows[window] != nullptr) {
    windows[window]->DispatchEvent(control, static_cast<char>(separator));
  }
}

EMSCRIPTEN_KEEPALIVE void lctune_web_end() {
  if (lctune::toolkit::web::mainForm != nullptr) lctune::toolkit::web::mainForm->End();
}

EMSCRIPTEN_KEEPALIVE void lctune_web_command(int window, int command, int separator) {
  using lctune::toolkit::web::windows;
  if (window >= 0 && window < static_cast<int>(windows.size()) && windows[window] != nullptr) {
    windows[window]->DispatchCommand(command, static_cast<char>(separator));
  }
}
}
