// Windows are placed by their frames, on their first showing as on later ones.
#include "platform/ui/WindowPlacement.h"

#include <gtest/gtest.h>

#include <QDialog>
#include <QLabel>
#include <QMainWindow>
#include <QVBoxLayout>

namespace platform {
namespace {

QMargins MarginsOf(const QWidget& window) {
  const QRect frame = window.frameGeometry();
  const QRect client = window.geometry();
  return {client.left() - frame.left(), client.top() - frame.top(), frame.right() - client.right(),
          frame.bottom() - client.bottom()};
}

class WindowPlacementTest : public testing::Test {
 protected:
  void SetUp() override {
    owner.resize(300, 200);
    owner.move(40, 30);
    owner.show();
    auto* layout = new QVBoxLayout(&dialog);
    layout->addWidget(new QLabel(QStringLiteral("a dialog of the window"), &dialog));
  }

  QMainWindow owner;
  QDialog dialog{&owner};
};

// Before the window system has framed a window, the window it belongs to stands in.
TEST_F(WindowPlacementTest, ANeverShownWindowTakesTheFrameOfItsOwner) {
  ASSERT_FALSE(MarginsOf(owner).isNull()) << "the test platform frames its windows";
  EXPECT_TRUE(MarginsOf(dialog).isNull());
  EXPECT_EQ(MarginsOf(owner), FrameMargins(dialog));
  dialog.show();
  EXPECT_EQ(MarginsOf(dialog), FrameMargins(dialog));
  QWidget alone;
  EXPECT_TRUE(FrameMargins(alone).isNull()) << "nothing to stand in";
}

// The frame stands where it was placed on the first and on a second showing, and the
// client area inside it.
TEST_F(WindowPlacementTest, TheFrameStandsWherePlacedOnEveryShowing) {
  const QPoint targets[] = {{104, 158}, {104, 158}, {7, 300}};
  for (const QPoint& target : targets) {
    PlaceFrameWhenShown(dialog, target);
    dialog.show();
    EXPECT_EQ(target, dialog.frameGeometry().topLeft());
    EXPECT_EQ(target + QPoint(MarginsOf(owner).left(), MarginsOf(owner).top()),
              dialog.geometry().topLeft());
    dialog.hide();
  }
  // A shown window is placed at once; a show of its own (restoring it) keeps it there.
  dialog.show();
  PlaceFrameWhenShown(dialog, {60, 61});
  EXPECT_EQ(QPoint(60, 61), dialog.frameGeometry().topLeft());
}

// Placing by the frame moves the window: the size it settled on stays its own, and a
// dialog whose contents grow still grows at its next showing.
TEST_F(WindowPlacementTest, PlacingLeavesTheSizeToTheWindow) {
  PlaceFrameWhenShown(dialog, {50, 50});
  dialog.show();
  const QSize first = dialog.size();
  dialog.hide();
  dialog.layout()->addWidget(
      new QLabel(QStringLiteral("a much longer line that needs more room"), &dialog));
  PlaceFrameWhenShown(dialog, {50, 50});
  dialog.show();
  EXPECT_GT(dialog.width(), first.width());
  EXPECT_EQ(QPoint(50, 50), dialog.frameGeometry().topLeft());
}

TEST_F(WindowPlacementTest, CentredByTheFrame) {
  const QRect area(0, 0, 800, 600);
  dialog.show();
  CentreFrameIn(dialog, area);
  const QPoint off = dialog.frameGeometry().center() - area.center();
  EXPECT_LE(std::abs(off.x()), 1);
  EXPECT_LE(std::abs(off.y()), 1);
}

}  // namespace
}  // namespace platform
