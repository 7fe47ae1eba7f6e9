// The one panel of Sorlith's status bar. Its text is a sentence that may name a path;
// when the whole does not fit, the paths are shortened in their middle, so that the
// start of each and what follows them (an entry count) stay readable.
#pragma once

#include <QLabel>
#include <vector>

#include "platform/Sentence.h"

namespace sorlith {

class TStatusPanel : public QLabel {
  Q_OBJECT

 public:
  explicit TStatusPanel(QWidget* parent = nullptr);

  // text() stays the whole sentence.
  void SetSentence(const platform::Sentence& sentence);
  // What the panel shows at its present width.
  QString ShownText() const;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  struct TPart {
    QString text;
    bool path;
  };
  // The sentence shown with each path given `pathWidth` pixels at most.
  QString WithPathsWithin(int pathWidth) const;

  std::vector<TPart> FParts;
};

}  // namespace sorlith
