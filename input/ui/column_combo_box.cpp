/*
 * A combo box whose look and enabling are switched together, with a delegate that draws the items
 * of its open list. The colour lives in the widget's own palette: SetNormal writes it and the
 * delegate reads it back through FontColour at each paint, so the two cannot drift apart.
 */
#include "input/ui/column_combo_box.h"

#include <QApplication>
#include <QPainter>
#include <QStyledItemDelegate>

namespace velkoria {
namespace {

constexpr int kItemHeight = 14;
constexpr int kTextIndent = 2;

// The grey of a switched-off list (red 160, green 160, blue 164).
const QColor kMediumGrey(160, 160, 164);

// Items drawn as plain text, slightly indented, in the list's font colour.
class PlainItemDelegate : public QStyledItemDelegate {
  public:
    explicit PlainItemDelegate(ColumnComboBox* list) : QStyledItemDelegate(list), list_(list) {}

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        const bool selected = option.state & QStyle::State_Selected;
        painter->fillRect(option.rect,
                          option.palette.brush(selected ? QPalette::Highlight : QPalette::Base));
        // The list's colour holds for the selected item too; only the background tells it apart.
        painter->setPen(list_->FontColour());
        painter->setFont(list_->font());
        painter->drawText(option.rect.adjusted(kTextIndent, 0, 0, 0),
                          Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                          index.data(Qt::DisplayRole).toString());
    }

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        return {QStyledItemDelegate::sizeHint(option, index).width(), kItemHeight};
    }

  private:
    ColumnComboBox* list_;
};

}  // namespace

ColumnComboBox::ColumnComboBox(QWidget* parent) : QComboBox(parent) {
    // The view does not own its delegate. The list is the delegate's parent, so both go together
    // and list_ stays valid.
    setItemDelegate(new PlainItemDelegate(this));
    ResetList();
    SetNormal(false);
}

void ColumnComboBox::SetNormal(bool normal) {
    const QColor colour =
        normal ? QApplication::palette().color(QPalette::Active, QPalette::WindowText)
               : kMediumGrey;
    QPalette look = palette();
    // Disabling moves the widget to the Disabled group, so a colour set for Active alone would not
    // show.
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        look.setColor(group, QPalette::Text, colour);
        look.setColor(group, QPalette::ButtonText, colour);
    }
    setPalette(look);
    setEnabled(normal);
}

QColor ColumnComboBox::FontColour() const {
    return palette().color(QPalette::Active, QPalette::ButtonText);
}

void ColumnComboBox::ResetList() {
    clear();
    addItem(QStringLiteral("［未選択］"));
    // Sends no activated signal, which Qt keeps for the user's own choice.
    setCurrentIndex(0);
}

}  // namespace velkoria
