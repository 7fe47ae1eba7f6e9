// The Qt services: the file-dialog filter conversion and the hourglass's pump.
#include <gtest/gtest.h>
#include <QApplication>
#include <QMouseEvent>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimer>

#include "platform/ui/Services.h"

namespace platform {
namespace {

// QtFileFilter turns description|pattern pairs into filters joined by ";;". A bare description
// gets its patterns appended in brackets, and several patterns split by ";" become
// space-separated. A description that already holds them is kept as is, and one with no patterns
// gives an empty filter.
TEST(ServicesTest, FileDialogFilterConversion) {
  struct Case {
    const char* filter;
    const char* qt;
  };
  const Case cases[] = {
      {"ERF files (*.erf)|*.erf|MOD files (*.mod)|*.mod", "ERF files (*.erf);;MOD files (*.mod)"},
      {"TLK file|*.tlk|All files (*.*)|*.*", "TLK file (*.tlk);;All files (*.*)"},
      {"Archives|*.erf;*.rim;*.mod", "Archives (*.erf *.rim *.mod)"},
      {"INI file (*.ini)|*.ini", "INI file (*.ini)"},
      {"", ""},
      {"Missing patterns", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.filter);
    EXPECT_EQ(c.qt, QtFileFilter(c.filter));
  }
}

TEST(ServicesTest, HourglassPumpLeavesAQueuedClickForLater) {
  InstallQtServices();
  QPushButton button(QStringLiteral("Open"));
  button.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&button));
  int clicks = 0;
  QObject::connect(&button, &QPushButton::clicked, [&clicks] { ++clicks; });
  const QPointF centre = button.rect().center();
  const QPointF global = button.mapToGlobal(centre);
  // The press and release are posted, not sent, so they wait in the queue until events are
  // processed.
  QCoreApplication::postEvent(&button, new QMouseEvent(QEvent::MouseButtonPress, centre, global,
                                                       Qt::LeftButton, Qt::LeftButton, {}));
  QCoreApplication::postEvent(&button, new QMouseEvent(QEvent::MouseButtonRelease, centre, global,
                                                       Qt::LeftButton, Qt::NoButton, {}));
  {
    // Building the hourglass pumps events, and the queued mouse events must survive that pump
    // undelivered.
    HourglassCursor hourglass;
    EXPECT_EQ(0, clicks) << "the pump took the click";
  }
  // Once the hourglass is gone, ordinary processing delivers the press and the release as exactly
  // one click.
  QApplication::processEvents();
  EXPECT_EQ(1, clicks) << "the click is delivered once the command is done";
}

// A long text makes the box narrow itself as it shows; it must still sit in the middle.
TEST(ServicesTest, LongMessageBoxIsCentredAtItsShownSize) {
  InstallQtServices();
  QRect shown;
  // ShowMessage runs a modal loop and returns only when the box closes, so this zero-delay timer
  // fires inside that loop to read the geometry and close the box.
  QTimer::singleShot(0, [&shown] {
    QWidget* box = QApplication::activeModalWidget();
    ASSERT_NE(nullptr, box);
    shown = box->geometry();
    box->close();
  });
  const std::string text(40, 'x');
  std::string longText;
  // Twelve lines of two 40-character words give the box a long text to rewrap, which narrows it
  // after it is first laid out.
  for (int i = 0; i < 12; ++i) longText += text + " " + text + "\n";
  ShowMessage(nullptr, {MessageKind::Warning, "Warning", longText, {}});
  const QPoint centre = QGuiApplication::primaryScreen()->geometry().center();
  // One pixel of slack allows for rounding when an odd width or height is halved.
  EXPECT_LE(std::abs(shown.center().x() - centre.x()), 1) << shown.x() << " " << shown.width();
  EXPECT_LE(std::abs(shown.center().y() - centre.y()), 1) << shown.y() << " " << shown.height();
}

// A box given a place stands there by its frame, as a window placed by its frame does.
TEST(ServicesTest, AMessageBoxStandsByItsFrameWherePlaced) {
  InstallQtServices();
  QWidget owner;
  owner.setGeometry(60, 40, 300, 200);
  owner.show();
  // One even and one odd pair of coordinates, so an offset of one pixel in either direction shows
  // up.
  for (const QPoint topLeft : {QPoint(124, 168), QPoint(131, 173)}) {
    QRect frame;
    QTimer::singleShot(0, [&frame] {
      QWidget* box = QApplication::activeModalWidget();
      ASSERT_NE(nullptr, box);
      frame = box->frameGeometry();
      box->close();
    });
    ShowMessage(&owner, {MessageKind::Warning, "Warning", "Placed.", topLeft});
    // The frame's corner, title bar and border included, must land on the point, not the corner of
    // the client area.
    EXPECT_EQ(topLeft, frame.topLeft());
  }
}

}  // namespace
}  // namespace platform
