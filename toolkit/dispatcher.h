// The one place per back end where a control's event reaches its handler,
// and where whatever the handler throws is caught and reported, so that the
// event loop goes on.
#pragma once

#include <exception>
#include <functional>
#include <string_view>
#include <utility>

namespace lctune::toolkit {

class Dispatcher {
 public:
  using Handler = std::function<void(std::string_view handler)>;
  using ErrorReporter = std::function<void(std::string_view message)>;

  void SetHandler(Handler handler) { handler_ = std::move(handler); }
  void SetErrorReporter(ErrorReporter reporter) { reporter_ = std::move(reporter); }

  // Runs a handler by name; an error it raises is reported and dispatch goes on.
  void Dispatch(std::string_view handler) {
    if (!handler_) return;
    try {
      handler_(handler);
    } catch (const std::exception& e) {
      if (reporter_) reporter_(e.what());
    } catch (...) {
      if (reporter_) reporter_("Unknown error");
    }
  }

 private:
  Handler handler_;
  ErrorReporter reporter_;
};

}  // namespace lctune::toolkit
