// Random command sessions against the real Qt window on the offscreen
// platform: typing into boxes, the calculation buttons, unit picks and typed
// units, Clear. After every step the window must be as the commands promise:
// which boxes are aqua, yellow or plain, which texts changed, what LastCalc
// holds, the factor matching the unit shown, and no inf or nan anywhere.
// Message boxes are recorded instead of shown, so that a session never waits.
#include <QApplication>
#include <QComboBox>
#include <QImage>
#include <QLineEdit>
#include <QPushButton>

#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <regex>
#include <string>
#include <vector>

#include "app/calculator_app.h"
#include "core/fpenv.h"
#include "toolkit/qt/qt_form.h"

namespace {

using lctune::window::CalcKind;
using lctune::window::MessageIcon;

// One recorded call of ShowMessage, kept so a check can read its caption, text and icon after the
// action.
struct Message {
  std::string text, caption;
  MessageIcon icon;
};

// Press and UnitChange clear messages before acting, so after an action it holds only that
// action's messages.
class RecordingForm : public lctune::toolkit::qt::QtForm {
 public:
  using QtForm::QtForm;
  void ShowMessage(std::string_view text, std::string_view caption, MessageIcon icon) override {
    messages.push_back({std::string(text), std::string(caption), icon});
  }
  std::vector<Message> messages;
};

// required, results and readOrder use box numbers 1 to 6, with index 0 unused; e.g. Button2 needs
// boxes 1, 4 and 6 filled, writes box 3, and may quote the earlier text of boxes 1, 4 or 6 in a
// conversion error.
struct Command {
  const char* button;
  CalcKind kind;
  std::array<bool, 7> required;  // by box number, 1 to 6
  std::array<bool, 7> results;
  std::vector<int> readOrder;
};

// The four calculations as the user sees them.
const std::array<Command, 4> kCommands = {{
    {"Button1",
     CalcKind::CalcFrequencies,
     {0, 1, 1, 1, 1, 0, 0},
     {0, 0, 0, 0, 0, 1, 1},
     {1, 2, 3, 4}},
    {"Button2", CalcKind::CalcStrayC, {0, 1, 0, 0, 1, 0, 1}, {0, 0, 1, 0, 0, 0, 0}, {1, 4, 6}},
    {"Button4", CalcKind::CalcCaps, {0, 1, 1, 0, 0, 1, 1}, {0, 0, 0, 1, 1, 0, 0}, {1, 5, 6, 2}},
    {"Button5", CalcKind::CalcInductance, {0, 0, 1, 0, 1, 0, 1}, {0, 1, 0, 0, 0, 0, 0}, {6, 2, 4}},
}};

// A result has either exactly three decimals after '.' or ',', as "-0,125", or a digit 1 to 9 with
// an optional fraction not ending in 0 and a non-negative E exponent, as "1.5E12".
const std::regex kResultText(R"(-?[0-9]+[.,][0-9]{3}|-?[1-9]([.,][0-9]*[1-9])?E[0-9]+)");

void Fail(const std::string& why) {
  std::fprintf(stderr, "session invariant broken: %s\n", why.c_str());
  std::abort();
}

class Session {
 public:
  QLineEdit* Edit(int n) {
    return qobject_cast<QLineEdit*>(form_.Control("Edit" + std::to_string(n)));
  }
  QComboBox* Units() { return qobject_cast<QComboBox*>(form_.Control("ComboBox1")); }

  void Type(int box, const std::string& text) { Edit(box)->setText(QString::fromStdString(text)); }

  void Press(const Command& command) {
    // The snapshot has to precede the click, since CheckCommand judges the outcome against the
    // texts and LastCalc from before it.
    const Snapshot before = Take();
    form_.messages.clear();
    qobject_cast<QPushButton*>(form_.Control(command.button))->click();
    CheckCommand(command, before);
  }

  // Each box painted in its colour, above its text and inside its frame.
  void CheckPainted() {
    // Each box's rendering is sampled at the middle column, three pixels down, and its colour
    // letter must equal the one its palette gives.
    for (int n = 1; n <= 6; ++n) {
      const QImage image = Edit(n)->grab().toImage();
      if (Letter(image.pixelColor(image.width() / 2, 3)) != Colour(n)) {
        Fail("Edit" + std::to_string(n) + " painted in another colour than it was given");
      }
    }
  }

  void Clear() {
    // Button6 must leave every box empty and in the application's plain base colour.
    qobject_cast<QPushButton*>(form_.Control("Button6"))->click();
    for (int n = 1; n <= 6; ++n) {
      if (!Edit(n)->text().isEmpty() || Colour(n) != 'W') Fail("Clear left a box");
    }
  }

  void UnitChange(int pick, const std::string* typed) {
    const Snapshot before = Take();
    form_.messages.clear();
    QComboBox* units = Units();
    if (typed == nullptr) {
      units->setCurrentIndex(pick);
      // setCurrentIndex alone does not emit activated, so the signal a user's pick would send is
      // emitted by hand; typed text likewise needs textEdited emitted.
      emit units->activated(pick);
    } else {
      const QString text = QString::fromStdString(*typed);
      units->lineEdit()->setText(text);
      emit units->lineEdit()->textEdited(text);
    }
    // The factor follows the unit shown: a text naming an item, else the item.
    int unit = -1;
    // The shown text is trimmed and lowercased before matching item texts, so " nh " matches an
    // item whose lowercase text is "nh"; with duplicates the last match wins, and with none the
    // current index decides.
    const QString shown = units->currentText().trimmed().toLower();
    for (int i = 0; i < units->count(); ++i) {
      if (shown == units->itemText(i).toLower()) unit = i;
    }
    if (unit < 0) unit = units->currentIndex();
    // Index 0 gives 1/1000, index 2 gives 1000 and any other index 1.
    const double factor = unit == 0 ? 1.0 / 1000 : unit == 2 ? 1000.0 : 1.0;
    if (form1_.Calc().InductanceFactor() != factor) Fail("factor does not match the unit shown");
    // A unit change must leave the last calculation's boxes as that command promises, judged
    // against the snapshot from before the change; with no calculation yet, no message may appear.
    for (const Command& command : kCommands) {
      if (command.kind == before.last) CheckCommand(command, before);
    }
    if (before.last == CalcKind::CalcNone && !form_.messages.empty()) Fail("message with no calc");
  }

 private:
  struct Snapshot {
    // Indexed by box number 1 to 6; index 0 stays empty.
    std::array<std::string, 7> texts;
    CalcKind last;
  };

  Snapshot Take() {
    Snapshot s;
    for (int n = 1; n <= 6; ++n)
      s.texts[static_cast<std::size_t>(n)] = Edit(n)->text().toStdString();
    s.last = form1_.Calc().LastCalc();
    return s;
  }

  // The colour each step gives a box. That it is the colour painted is
  // checked once a session: painting every box at every step would slow the
  // sessions down several times over.
  char Colour(int n) { return Letter(Edit(n)->palette().color(QPalette::Base)); }
  // Any colour other than aqua, yellow or the application's base colour becomes '?', which no
  // expectation accepts, so it always fails a colour check.
  static char Letter(const QColor& c) {
    if (c == QColor(0, 255, 255)) return 'A';
    if (c == QColor(255, 255, 0)) return 'Y';
    if (c == QApplication::palette().color(QPalette::Base)) return 'W';
    return '?';
  }

  // Three outcomes are told apart in order: a required box empty beforehand, a message shown, or
  // success.
  void CheckCommand(const Command& command, const Snapshot& before) {
    const Snapshot after = Take();
    bool anyEmpty = false;
    for (int n = 1; n <= 6; ++n) anyEmpty |= command.required[n] && before.texts[n].empty();
    const auto& messages = form_.messages;
    if (messages.size() > 1) Fail("more than one message");
    for (int n = 1; n <= 6; ++n) {
      // A box may hold "inf" or "nan" only if it held the same text before the action.
      if (after.texts[n].find("inf") != std::string::npos ||
          after.texts[n].find("nan") != std::string::npos) {
        if (after.texts[n] != before.texts[n]) Fail("inf or nan written");
      }
    }
    if (anyEmpty) {
      if (messages.empty() || messages[0].caption != "Data Error") Fail("no Data Error");
      for (int n = 1; n <= 6; ++n) {
        if (Colour(n) != 'W') Fail("colour after Data Error");
      }
      if (after.texts != before.texts || after.last != before.last) Fail("Data Error changed");
      return;
    }
    if (!messages.empty()) {
      const Message& m = messages[0];
      if (m.icon != MessageIcon::Stop) Fail("error without the stop icon");
      // An accepted error text is one of the three arithmetic messages or a conversion message
      // quoting the earlier text of a box the command reads.
      bool known = m.text == "Floating point division by zero." ||
                   m.text == "Invalid floating point operation." ||
                   m.text == "Floating point overflow.";
      for (int n : command.readOrder) {
        known |= m.text == "'" + before.texts[n] + "' is not a valid floating point value.";
      }
      if (!known) Fail("unexpected error text: " + m.text);
      for (int n = 1; n <= 6; ++n) {
        if (Colour(n) != (command.required[n] ? 'A' : 'W')) Fail("colour after an error");
        // Only CalcCaps may empty boxes 3 and 4 on failure; any other change to a box fails.
        const bool emptied = command.kind == CalcKind::CalcCaps && (n == 3 || n == 4);
        if (after.texts[n] != before.texts[n] && !(emptied && after.texts[n].empty())) {
          Fail("a box changed by a failed command");
        }
      }
      if (after.last != before.last) Fail("LastCalc changed by a failed command");
      return;
    }
    for (int n = 1; n <= 6; ++n) {
      // A result box must be yellow, else a required box aqua, else plain.
      const char want = command.results[n] ? 'Y' : command.required[n] ? 'A' : 'W';
      if (Colour(n) != want) Fail("colour after success");
      if (command.results[n]) {
        if (!std::regex_match(after.texts[n], kResultText)) Fail("result text " + after.texts[n]);
      } else if (after.texts[n] != before.texts[n]) {
        Fail("a box that is not a result changed");
      }
    }
    if (after.last != command.kind) Fail("LastCalc not set");
  }

  lctune::app::CalculatorApp<RecordingForm> app_{"lctune", QStringLiteral("/nonexistent")};
  // Members are initialised in declaration order, so app_ exists before these references to its
  // forms are bound.
  RecordingForm& form_ = app_.Form();
  lctune::window::TForm1& form1_ = app_.Form1();
};

class Bytes {
 public:
  Bytes(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
  bool More() const { return at_ < size_; }
  // Past the end of the input, Next returns 0, so Text then yields an empty string.
  int Next() { return at_ < size_ ? data_[at_++] : 0; }
  std::string Text() {
    static constexpr char kAlphabet[] = "0123456789.,eE+- x";
    std::string s;
    // The length is Next() modulo 10, so 0 to 9 characters, each drawn from the 18 alphabet
    // characters (the terminating NUL excluded): bytes 3, 0, 10, 17 give "0.x".
    for (int n = Next() % 10; n > 0; --n) s += kAlphabet[Next() % (sizeof kAlphabet - 1)];
    return s;
  }

 private:
  const std::uint8_t* data_;
  std::size_t size_;
  std::size_t at_ = 0;
};

}  // namespace

// steps counts session steps over all inputs and is printed at exit.
unsigned long long steps = 0;

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  std::atexit([] { std::fprintf(stderr, "session steps: %llu\n", steps); });
  // The platform must be set before the QApplication is created for the offscreen platform to be
  // used.
  qputenv("QT_QPA_PLATFORM", "offscreen");
  lctune::core::SetArithmeticEnvironment();
  // Never destroyed: a static QApplication would outlive Qt's own globals.
  new QApplication(*argc, *argv);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // Every input starts a new Session with its own application window, so no state carries over
  // between inputs.
  Session session;
  Bytes bytes(data, size);
  for (int step = 0; bytes.More() && step < 64; ++step, ++steps) {
    // The step byte modulo 8 picks the action: 0 types into a box, 1 to 4 press a calculation
    // (half the choices), 5 picks a unit, 6 types a unit and 7 clears.
    switch (bytes.Next() % 8) {
      case 0: {
        const int box = bytes.Next() % 6 + 1;
        session.Type(box, bytes.Text());
        break;
      }
      case 1:
      case 2:
      case 3:
      case 4:
        session.Press(kCommands[static_cast<std::size_t>(bytes.Next() % 4)]);
        break;
      case 5:
        session.UnitChange(bytes.Next() % 3, nullptr);
        break;
      case 6: {
        static const std::array<std::string, 6> kTyped = {"mH", " nh ", "UH", "m", "", "henry"};
        session.UnitChange(0, &kTyped[static_cast<std::size_t>(bytes.Next() % 6)]);
        break;
      }
      default:
        session.Clear();
        break;
    }
  }
  // The painted colours are checked once, at the end of the session.
  session.CheckPainted();
  return 0;
}
