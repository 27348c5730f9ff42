#include "ucommon/input_dialog.h"

#include "text/bounded_string.h"
#include "ucommon/screen_frame.h"

namespace ucommon {
namespace {

using platform::key::kBackspace;
using platform::key::kEnter;
using platform::key::kEscape;
using platform::key::kTab;

constexpr int kFirstButtonColumn = 29;
constexpr int kSecondButtonColumn = 40;
constexpr int kButtonRow = 13;
constexpr std::size_t kMaxText = 255;

std::string Cut(std::string_view text) {
  return text::BoundedString<255>(text).Str();
}

bool Typeable(std::uint8_t key) {
  return (key >= '0' && key <= '9') || (key >= 'A' && key <= 'Z') || key == '-';
}

class Dialog {
 public:
  Dialog(Ui& ui, int maxLength, const DialogTexts& texts)
      : ui_(ui), screen_(ui.screen), maxLength_(maxLength), texts_(texts) {}

  std::string Run() {
    DrawBox();
    std::uint8_t key = 0;
    while (key != kEnter && key != kEscape) {
      key = screen_.WaitKey();
      if (key == 0) {
        screen_.WaitKey();  // an extended key is read whole and ignored
        continue;
      }
      if (key >= 'a' && key <= 'z') key = static_cast<std::uint8_t>(key - 'a' + 'A');
      if (Typeable(key)) {
        if (static_cast<int>(text_.size()) < maxLength_ && text_.size() < kMaxText) {
          text_ += static_cast<char>(key);
          ShowText();
        }
      } else if (key == kBackspace) {
        if (!text_.empty()) {
          text_.pop_back();
          ShowText();
        }
      } else if (key == kTab) {
        SwitchFocus();
      }
    }
    screen_.HideCursor();
    if (key == kEscape || !firstFocused_ || text_.empty()) return "?";
    std::string result = text_;
    for (char& c : result) {
      if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return result;
  }

 private:
  void DrawBox() {
    ShowStatusLine(ui_, Cut(texts_.StatusText));
    screen_.SetWindow(26, 10, 56, 15);
    screen_.SetBackColour(0);
    screen_.ClearWindow();

    SetDialogColours();
    DrawFrame(ui_, 24, 9, 54, 14);
    screen_.MoveCursor(3, 1);
    screen_.WriteText(" " + Cut(texts_.Title) + " ");
    // The prompt area is two rows high, but its second row is the input field: a prompt longer
    // than 25 characters is covered by the field.
    screen_.SetWindow(27, 10, 51, 11);
    screen_.WriteText(Cut(texts_.Text));

    screen_.SetWindow(1, 1, 80, 25);
    DrawButton(kSecondButtonColumn, texts_.SecondButton);
    SetSelectColours();
    DrawButton(kFirstButtonColumn, texts_.Button);

    EnterField();
    screen_.ClearWindow();
    screen_.ShowCursor();
  }

  void SetDialogColours() {
    screen_.SetBackColour(ui_.Colour(ColourRole::DialogBack));
    screen_.SetTextColour(ui_.Colour(ColourRole::DialogText));
  }
  void SetSelectColours() {
    screen_.SetBackColour(ui_.Colour(ColourRole::SelectBack));
    screen_.SetTextColour(ui_.Colour(ColourRole::SelectText));
  }

  // In full-screen coordinates, in the colours already set.
  void DrawButton(int column, std::string_view label) {
    screen_.MoveCursor(column, kButtonRow);
    screen_.WriteText("[ " + Cut(label) + " ]");
    screen_.WriteLineEnd();
  }

  void EnterField() { screen_.SetWindow(27, 11, 51, 11); }

  // The whole text, in the field's colours, with the cursor behind it.
  void ShowText() {
    screen_.ClearWindow();
    screen_.WriteText(text_);
  }

  // The button losing the focus is drawn first, so the field is written in the select colours
  // of the one gaining it.
  void SwitchFocus() {
    firstFocused_ = !firstFocused_;
    screen_.SetWindow(1, 1, 80, 25);
    SetDialogColours();
    if (firstFocused_) {
      DrawButton(kSecondButtonColumn, texts_.SecondButton);
      SetSelectColours();
      DrawButton(kFirstButtonColumn, texts_.Button);
    } else {
      DrawButton(kFirstButtonColumn, texts_.Button);
      SetSelectColours();
      DrawButton(kSecondButtonColumn, texts_.SecondButton);
    }
    EnterField();
    screen_.MoveCursor(static_cast<int>(text_.size()) + 1, 1);
  }

  Ui& ui_;
  Screen& screen_;
  int maxLength_;
  const DialogTexts& texts_;
  std::string text_;
  bool firstFocused_ = true;
};

}  // namespace

std::string InputDialog(Ui& ui, int maxLength, DialogTexts texts) {
  return Dialog(ui, maxLength, texts).Run();
}

}  // namespace ucommon
