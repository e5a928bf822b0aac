#pragma once

#include <QLabel>

namespace velkoria {

// A label that stands for a link: the Tab key reaches it, and while the
// keyboard has brought the focus to it, it wears the style's focus frame.
// What a click or a key on it does is its window's concern.
class LinkLabel : public QLabel {
  public:
    LinkLabel(const QString& text, QWidget* parent);

  protected:
    void paintEvent(QPaintEvent* event) override;
};

}  // namespace velkoria
