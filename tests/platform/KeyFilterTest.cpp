// Every way text is pasted into a filtered field goes through the field's paste rule:
// the paste keys, the context menu's Paste, a middle click's selection and a drop.
#include "platform/ui/KeyFilter.h"

#include <gtest/gtest.h>

#include <QLineEdit>

#include "tests/support/FakeServices.h"
#include "tests/support/Widgets.h"

namespace platform {
namespace {

using testing_support::PressKey;

// The field takes digits typed and pasted whole numbers, as an interval field does.
class PastedTextTest : public testing::Test {
 protected:
  void SetUp() override {
    InstallKeyFilter(
        field, [](const QKeyEvent& key) { return ClassifyKey(key) == TypedKey::Digit; },
        WholeNumberPaste);
    field.show();
  }
  std::string Text() const { return field.text().toStdString(); }

  testing_support::ScopedFakeServices services;
  QLineEdit field;
};

struct PasteWay {
  const char* name;
  // Pastes `text` into `field` this way.
  std::function<void(testing_support::FakeClipboard&, QLineEdit&, const QString&)> paste;
};

const PasteWay kPasteWays[] = {
    {"Ctrl+V",
     [](auto& clipboard, QLineEdit& field, const QString& text) {
       clipboard.SetText(text.toStdString());
       PressKey(field, Qt::Key_V, Qt::ControlModifier);
     }},
    {"Shift+Insert",
     [](auto& clipboard, QLineEdit& field, const QString& text) {
       clipboard.SetText(text.toStdString());
       PressKey(field, Qt::Key_Insert, Qt::ShiftModifier);
     }},
    {"context menu",
     [](auto& clipboard, QLineEdit& field, const QString& text) {
       clipboard.SetText(text.toStdString());
       testing_support::PasteFromContextMenu(field);
     }},
    {"middle click",
     [](auto& clipboard, QLineEdit& field, const QString& text) {
       clipboard.SetSelectionText(text);
       testing_support::MiddleClickPaste(field);
     }},
    {"drop",
     [](auto&, QLineEdit& field, const QString& text) { testing_support::DropText(field, text); }},
};

TEST_F(PastedTextTest, EveryWayOfPastingFollowsTheRule) {
  for (const PasteWay& way : kPasteWays) {
    SCOPED_TRACE(way.name);
    field.setText(QStringLiteral("7"));
    field.selectAll();
    const int beeps = services.beep.Count();
    way.paste(services.clipboard, field, QStringLiteral("139124Yes"));
    EXPECT_EQ("7", Text()) << "refused";
    EXPECT_EQ(beeps + 1, services.beep.Count());
    field.clear();
    way.paste(services.clipboard, field, QStringLiteral("-120"));
    EXPECT_EQ("-120", Text()) << "a whole number is taken";
    EXPECT_EQ(beeps + 1, services.beep.Count());
  }
}

TEST_F(PastedTextTest, ARuleMayChangeWhatIsPasted) {
  QLineEdit upper;
  GuardPastes(upper, [](const QString& pasted) { return std::optional(pasted.toUpper()); });
  upper.show();
  for (const PasteWay& way : kPasteWays) {
    SCOPED_TRACE(way.name);
    upper.clear();
    way.paste(services.clipboard, upper, QStringLiteral("2damemory"));
    EXPECT_EQ("2DAMEMORY", upper.text().toStdString());
  }
  EXPECT_EQ(0, services.beep.Count());
}

// Without a selection (a window system that keeps none) a middle click pastes nothing.
TEST_F(PastedTextTest, NoSelectionPastesNothing) {
  field.setText(QStringLiteral("7"));
  services.clipboard.SetSelectionText(std::nullopt);
  testing_support::MiddleClickPaste(field);
  EXPECT_EQ("7", Text());
  EXPECT_EQ(0, services.beep.Count());
}

}  // namespace
}  // namespace platform
