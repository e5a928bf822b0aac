#pragma once

#include <QWidget>

#include "run/verdict_counts.h"

namespace velkoria {

// A bar of the four verdicts side by side, each as wide as its share of the
// rows and in its colour in the grid: crimson for the conversion error, the
// same hatched for the mismatch, grey for "all but a part" and the text's
// own colour for OK, so that a glance tells how the book stands.
class VerdictBar : public QWidget {
  public:
    explicit VerdictBar(QWidget* parent);

    void SetCounts(const VerdictCounts& counts);

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    VerdictCounts counts_;
};

}  // namespace velkoria
