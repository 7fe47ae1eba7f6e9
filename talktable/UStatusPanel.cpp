#include "talktable/UStatusPanel.h"

#include <QPainter>
#include <QStyle>
#include <algorithm>

#include "platform/ui/Codec.h"

namespace sorlith {

TStatusPanel::TStatusPanel(QWidget* parent) : QLabel(parent) {
  // The panel takes the room the status bar gives it, however long its text.
  setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
}

void TStatusPanel::SetSentence(const platform::Sentence& sentence) {
  FParts.clear();
  const std::string& bytes = sentence.Bytes();
  size_t position = 0;
  for (const platform::TextSpan& span : sentence.PathSpans()) {
    FParts.push_back(
        {platform::ToQt(std::string_view(bytes).substr(position, span.offset - position)), false});
    FParts.push_back(
        {platform::PathToQt(std::string_view(bytes).substr(span.offset, span.length)), true});
    position = span.offset + span.length;
  }
  FParts.push_back({platform::ToQt(std::string_view(bytes).substr(position)), false});
  setText(platform::SentenceToQt(sentence));
}

QString TStatusPanel::WithPathsWithin(int pathWidth) const {
  QString shown;
  for (const TPart& part : FParts)
    shown +=
        part.path ? fontMetrics().elidedText(part.text, Qt::ElideMiddle, pathWidth) : part.text;
  return shown;
}

QString TStatusPanel::ShownText() const {
  const QFontMetrics metrics = fontMetrics();
  const int room = contentsRect().width();
  const QString whole = text();
  if (metrics.horizontalAdvance(whole) <= room) return whole;
  int fixedWidth = 0;
  int paths = 0;
  for (const TPart& part : FParts) {
    if (part.path)
      ++paths;
    else
      fixedWidth += metrics.horizontalAdvance(part.text);
  }
  if (paths > 0) {
    // The parts measured one by one may come out a little narrower than the whole.
    for (int pathWidth = (room - fixedWidth) / paths; pathWidth > 0; pathWidth -= 2) {
      const QString shown = WithPathsWithin(pathWidth);
      if (metrics.horizontalAdvance(shown) <= room) return shown;
    }
  }
  return metrics.elidedText(whole, Qt::ElideRight, room);
}

void TStatusPanel::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  // The style takes the flags as an int; alignment flags lie in its low bits.
  const auto flags =
      static_cast<int>(QStyle::visualAlignment(layoutDirection(), alignment()).toInt());
  style()->drawItemText(&painter, contentsRect(), flags, palette(), isEnabled(), ShownText(),
                        foregroundRole());
}

}  // namespace sorlith
